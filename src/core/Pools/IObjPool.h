/*
 * Declares the contract the pools share: Get lends an item, Put takes it back.
 */
#pragma once

namespace Common {

template <class T>
class IObjPool {
public:
    virtual ~IObjPool() = default;
    virtual T Get() = 0;
    virtual void Put(T item) = 0;
};

}  // namespace Common
