#pragma once
// A small ordered callback list for engine notifications (scene loaded, unloaded, ...). A
// raise walks a snapshot, so handlers may add or remove handlers (themselves included).
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SceneEvent {
public:
    using Fn = std::function<void(Args...)>;
    int Add(Fn fn) {
        entries_.push_back({++nextToken_, std::move(fn)});
        return nextToken_;
    }
    void Remove(int token) {
        std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
    }
    void Raise(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            bool stillThere = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.token == e.token; });
            if (stillThere) e.fn(args...);
        }
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        int token;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int nextToken_ = 0;
};

}  // namespace engine
