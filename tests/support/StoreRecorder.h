#pragma once
// Records every state the preferences store passes through: after each commit that reached the
// file, the whole store as a kill at that moment would leave it. Steps of a scripted run are
// marked, so that each recorded state belongs to the step that wrote it. A recorded state can
// be written back into the (empty) store to start the game on it.
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"

namespace engine::testing {

struct StoredValue {
    std::string key;
    PlayerPrefs::ValueType type = PlayerPrefs::ValueType::None;
    int i = 0;
    float f = 0;
    std::string s;
    bool operator==(const StoredValue&) const = default;
};
using StoreState = std::vector<StoredValue>;

inline StoreState ReadStore() {
    StoreState state;
    for (const std::string& key : PlayerPrefs::Keys()) {
        StoredValue v;
        v.key = key;
        v.type = PlayerPrefs::TypeOf(key);
        if (v.type == PlayerPrefs::ValueType::Int) v.i = PlayerPrefs::GetInt(key);
        if (v.type == PlayerPrefs::ValueType::Float) v.f = PlayerPrefs::GetFloat(key);
        if (v.type == PlayerPrefs::ValueType::String) v.s = PlayerPrefs::GetString(key);
        state.push_back(std::move(v));
    }
    return state;
}

// Replaces everything in the store by `state`.
inline void WriteStore(const StoreState& state) {
    PlayerPrefs::DeleteAll();
    for (const StoredValue& v : state) {
        if (v.type == PlayerPrefs::ValueType::Int) PlayerPrefs::SetInt(v.key, v.i);
        if (v.type == PlayerPrefs::ValueType::Float) PlayerPrefs::SetFloat(v.key, v.f);
        if (v.type == PlayerPrefs::ValueType::String) PlayerPrefs::SetString(v.key, v.s);
    }
}

class StoreRecorder {
public:
    struct Commit {
        int step = 0;
        StoreState state;
    };
    StoreRecorder() {
        PlayerPrefs::SetCommitObserver([this] { commits_.push_back({step_, ReadStore()}); });
    }
    ~StoreRecorder() { Stop(); }
    StoreRecorder(const StoreRecorder&) = delete;
    StoreRecorder& operator=(const StoreRecorder&) = delete;

    // Commits from now on belong to step `step`.
    void Step(int step) { step_ = step; }
    void Stop() { PlayerPrefs::SetCommitObserver({}); }
    const std::vector<Commit>& commits() const { return commits_; }

private:
    int step_ = 0;
    std::vector<Commit> commits_;
};

}  // namespace engine::testing
