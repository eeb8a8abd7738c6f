#pragma once
// The cloud copy of the preferences: three independent maps by value type. Map order is the
// order of insertion, with a removed entry's place taken by the next insertion, so the
// serialised text has the same member order as the original program's.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tolvern::Saves {

template <typename T>
class CloudMap {
public:
    const T* Find(const std::string& key) const {
        for (const auto& e : slots_)
            if (e && e->first == key) return &e->second;
        return nullptr;
    }
    void Set(const std::string& key, T value) {
        for (auto& e : slots_)
            if (e && e->first == key) {
                e->second = std::move(value);
                return;
            }
        if (!free_.empty()) {
            slots_[free_.back()] = std::make_pair(key, std::move(value));
            free_.pop_back();
        } else {
            slots_.emplace_back(std::make_pair(key, std::move(value)));
        }
    }
    bool Remove(const std::string& key) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] && slots_[i]->first == key) {
                slots_[i].reset();
                free_.push_back(i);
                return true;
            }
        return false;
    }
    void Clear() {
        slots_.clear();
        free_.clear();
    }
    template <typename F>
    void ForEach(F f) const {
        for (const auto& e : slots_)
            if (e) f(e->first, e->second);
    }
    size_t Count() const { return slots_.size() - free_.size(); }

private:
    std::vector<std::optional<std::pair<std::string, T>>> slots_;
    std::vector<size_t> free_;
};

class CloudDataJson {
public:
    CloudMap<std::string> RemoteStringData;
    CloudMap<int> RemoteInitData;
    CloudMap<float> RemoteFloatData;

    bool HasKey(const std::string& key) const;
    int GetIntData(const std::string& key, int defaultValue) const;
    std::string GetStringData(const std::string& key, const std::string& defaultValue) const;
    float GetFloatData(const std::string& key, float defaultValue) const;
    void SetIntData(const std::string& key, int value) { RemoteInitData.Set(key, value); }
    void SetStringData(const std::string& key, const std::string& value) { RemoteStringData.Set(key, value); }
    void SetFloatData(const std::string& key, float value) { RemoteFloatData.Set(key, value); }
    // Removes the key from the first map holding it, in the order string, integer, float.
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // {"RemoteStringData":{..},"RemoteInitData":{..},"RemoteFloatData":{..}}
    std::string ToJson() const;
    // The copy a text describes; an empty text or "null" gives an empty copy, text that is not
    // such a document gives nothing.
    static std::optional<CloudDataJson> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace Tolvern::Saves
