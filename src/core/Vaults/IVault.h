/*
 * Sets out the abstract operations that Vault and Vault2 implement, so callers can hold a registry
 * without knowing its container; the two templates share a name and differ by namespace and
 * parameter count.
 */
#pragma once
// The two registry interfaces: keyed (Common::IVault<TKey, TVal>) and listed (IVault<T>).
#include <functional>

#include "engine/collections/ReadOnlyList.h"

namespace Common {

template <typename TKey, typename TVal>
class IVault {
public:
    virtual ~IVault() = default;
    virtual void Add(const TKey& key, TVal item) = 0;
    virtual void Remove(const TKey& key) = 0;
    // Returned by value, which lets Vault answer an absent key with a value-initialised TVal.
    virtual TVal Get(const TKey& key) const = 0;
    virtual void ForEach(const std::function<void(const TKey&, const TVal&)>& action) const = 0;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
};

}  // namespace Common

namespace Tolvern {

template <typename T>
class IVault {
public:
    virtual ~IVault() = default;
    virtual int Count() const = 0;
    virtual engine::ReadOnlyList<T> Items() const = 0;
    virtual void Add(T item) = 0;
    virtual void Remove(const T& item) = 0;
    virtual void Clear() = 0;
};

}  // namespace Tolvern
