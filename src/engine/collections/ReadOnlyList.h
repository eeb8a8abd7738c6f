#pragma once
// Read-only window onto a List: it holds no copy, so later changes to the list show through.
#include "engine/collections/List.h"

namespace engine {

template <typename T>
class ReadOnlyList {
public:
    explicit ReadOnlyList(const List<T>& list) : list_(&list) {}
    int Count() const { return list_->Count(); }
    // Throws ArgumentOutOfRangeException outside 0 .. Count - 1.
    const T& operator[](int i) const { return (*list_)[i]; }
    bool Contains(const T& v) const { return list_->Contains(v); }
    int IndexOf(const T& v) const { return list_->IndexOf(v); }
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }

private:
    const List<T>* list_;
};

}  // namespace engine
