/*
 * Wraps a std::vector together with a change counter. The mutating methods of List alter the
 * vector and then advance version_, while an Iterator copies that counter when it is made and
 * compares it on every dereference and increment, which is how a range-for notices a change. Index
 * arguments are checked before the vector is touched, so a rejected call leaves both contents and
 * counter as they were. The free functions at the end give plain ranges and vectors the same
 * stable ordering and index errors, without any enumeration guard.
 */
#pragma once
// Growable array with the runtime list's contract: checked indices (ArgumentOutOfRangeException),
// Remove takes the first occurrence, Sort is stable, and changing the list while enumerating it
// throws InvalidOperationException on the next step. Loops that remove while walking iterate
// over a copy (ToVector()).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/collections/Enumeration.h"

namespace engine {

// Members are instantiated on use, so T needs == just for Remove, IndexOf, Contains and list
// comparison, < just for Sort without arguments, and a default constructor just for Find.
template <typename T>
class List {
public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    // Writing through the returned reference does not advance version_, so running enumerations
    // continue; Set is the form that counts as a change. Later growth or removal can leave the
    // reference dangling, as with any vector element.
    T& operator[](int i) {
        CheckIndex(i, Count());
        return items_[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const {
        CheckIndex(i, Count());
        return items_[static_cast<size_t>(i)];
    }
    // Assigning an element through the indexer counts as a change, as in the runtime.
    void Set(int i, T v) {
        CheckIndex(i, Count());
        items_[static_cast<size_t>(i)] = std::move(v);
        ++version_;
    }

    void Add(T v) {
        items_.push_back(std::move(v));
        ++version_;
    }
    // The counter advances once for the whole range, and does so even when the range is empty.
    template <typename Range>
    void AddRange(const Range& r) {
        for (const auto& v : r) items_.push_back(v);
        ++version_;
    }
    // index may equal Count (append).
    void Insert(int i, T v) {
        // The limit is exclusive, so Count() + 1 admits the append position: with three items,
        // index 3 passes and 4 throws.
        CheckIndex(i, Count() + 1);
        items_.insert(items_.begin() + i, std::move(v));
        ++version_;
    }
    // Removes the first occurrence; false when absent.
    bool Remove(const T& v) {
        auto it = std::find(items_.begin(), items_.end(), v);
        // An absent value leaves the counter alone, so a failed Remove does not end a running
        // enumeration.
        if (it == items_.end()) return false;
        items_.erase(it);
        ++version_;
        return true;
    }
    void RemoveAt(int i) {
        CheckIndex(i, Count());
        items_.erase(items_.begin() + i);
        ++version_;
    }
    void RemoveRange(int index, int count) {
        // An empty range at the very end is accepted: with three items, index 3 and count 0 pass
        // and erase nothing, though the counter still moves.
        if (index < 0 || count < 0 || index + count > Count())
            throw ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        items_.erase(items_.begin() + index, items_.begin() + index + count);
        ++version_;
    }
    template <typename Pred>
    int RemoveAll(Pred pred) {
        // Moves the kept items to the front in their old order and returns where the rejected ones
        // begin. Removing even numbers from 1, 2, 3, 4 puts 1, 3 first, so two items lie from
        // there to the end and are erased.
        auto it = std::stable_partition(items_.begin(), items_.end(), [&](const T& v) { return !pred(v); });
        int removed = static_cast<int>(items_.end() - it);
        items_.erase(it, items_.end());
        // Advances even when nothing matched, so calling RemoveAll during an enumeration ends it
        // in either case.
        ++version_;
        return removed;
    }
    void Clear() {
        items_.clear();
        ++version_;
    }

    // Gives the first match by ==, or -1 when there is none; Contains relies on that negative
    // result.
    int IndexOf(const T& v) const {
        auto it = std::find(items_.begin(), items_.end(), v);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool Contains(const T& v) const { return IndexOf(v) >= 0; }
    template <typename Pred>
    int FindIndex(Pred pred) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (pred(items_[i])) return static_cast<int>(i);
        return -1;
    }
    template <typename Pred>
    bool Exists(Pred pred) const {
        return FindIndex(pred) >= 0;
    }
    // First match, or T{} (null for pointers).
    template <typename Pred>
    T Find(Pred pred) const {
        // A stored element equal to T{} looks the same as no match in the result; callers that
        // must tell them apart can use FindIndex or Exists.
        int i = FindIndex(pred);
        return i < 0 ? T{} : items_[static_cast<size_t>(i)];
    }

    // Stable: equal elements keep their order.
    void Sort() { Sort(std::less<T>()); }
    // less must be a strict weak ordering, answering false for equal elements, as std::stable_sort
    // requires.
    template <typename Less>
    void Sort(Less less) {
        std::stable_sort(items_.begin(), items_.end(), less);
        ++version_;
    }
    void Reverse() {
        std::reverse(items_.begin(), items_.end());
        ++version_;
    }

    // Returns a reference to the live storage; a copy comes into being when the caller initialises
    // a vector by value from it.
    const std::vector<T>& ToVector() const { return items_; }
    // Changes made through this reference bypass version_, so iterators over the list will not
    // notice them.
    std::vector<T>& Raw() { return items_; }

    // Position plus the counter value seen at creation. L is List or const List, which lets one
    // template serve both iterator kinds. The list is held by pointer and must outlive the
    // iterator.
    template <typename L, typename E>
    class Iterator {
    public:
        Iterator(L* l, size_t i) : l_(l), i_(i), version_(l->version_) {}
        E& operator*() const {
            collections_detail::CheckVersion(version_, l_->version_);
            return l_->items_[i_];
        }
        E* operator->() const { return &**this; }
        Iterator& operator++() {
            // Checking before the move catches a change made while the last element was being
            // visited; otherwise the loop could simply end without an exception.
            collections_detail::CheckVersion(version_, l_->version_);
            ++i_;
            // Stepping past the last item turns the position into the end marker, so it stays at
            // the end even if the list grows afterwards.
            if (i_ >= l_->items_.size()) i_ = SIZE_MAX;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return Norm() != o.Norm(); }
        bool operator==(const Iterator& o) const { return Norm() == o.Norm(); }

    private:
        // Maps any position at or beyond the current size to the end marker. For an empty list
        // begin() holds 0, which becomes SIZE_MAX and equals end(), so the loop body never runs.
        size_t Norm() const { return i_ >= l_->items_.size() ? SIZE_MAX : i_; }
        L* l_;
        size_t i_;
        uint64_t version_;
    };
    using iterator = Iterator<List, T>;
    using const_iterator = Iterator<const List, const T>;
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, SIZE_MAX); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, SIZE_MAX); }

    // Compares contents in order; the change counters play no part, so lists with different
    // histories can be equal.
    friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

private:
    static void CheckIndex(int i, int limit) {
        if (i < 0 || i >= limit)
            throw ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.\n"
                "Parameter name: index");
    }

    std::vector<T> items_;
    uint64_t version_ = 0;
};

// Stable ordering of any range by a key, ascending or descending, as a new vector.
template <typename Range, typename KeyFn>
auto OrderBy(const Range& items, KeyFn key) {
    using T = std::decay_t<decltype(*std::begin(items))>;
    std::vector<T> out(std::begin(items), std::end(items));
    // key runs for both sides of each comparison, so it should be cheap and give the same answer
    // for the same item throughout the sort.
    std::stable_sort(out.begin(), out.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
    return out;
}
template <typename Range, typename KeyFn>
auto OrderByDescending(const Range& items, KeyFn key) {
    using T = std::decay_t<decltype(*std::begin(items))>;
    std::vector<T> out(std::begin(items), std::end(items));
    // Swapping the operands, rather than reversing an ascending result, keeps ties in input order:
    // a=1, b=2, c=1 becomes b, a, c, where a reversal would give b, c, a.
    std::stable_sort(out.begin(), out.end(), [&](const T& a, const T& b) { return key(b) < key(a); });
    return out;
}
// Stable sort of a std::vector in place.
template <typename T, typename Less = std::less<T>>
void StableSort(std::vector<T>& v, Less less = Less()) {
    std::stable_sort(v.begin(), v.end(), less);
}
// Removes the first element equal to value; false when absent.
template <typename T>
bool RemoveFirst(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}
// Checked element access for plain vectors (a pick from an empty list throws).
template <typename T>
T& ElementAt(std::vector<T>& v, int i) {
    // The sign is tested before the cast because a negative int would turn into a huge size_t.
    // With an empty vector every index fails here.
    if (i < 0 || static_cast<size_t>(i) >= v.size())
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.\n"
            "Parameter name: index");
    return v[static_cast<size_t>(i)];
}
template <typename T>
const T& ElementAt(const std::vector<T>& v, int i) {
    // The cast lets both overloads share one check; the other overload does not modify the vector,
    // and the result is const again on return.
    return ElementAt(const_cast<std::vector<T>&>(v), i);
}

}  // namespace engine
