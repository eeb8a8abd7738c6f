/*
 * Four pools behind IObjPool that differ in what an empty Get and a surplus Put do. StackPool,
 * FixedPool and FlexiblePool hand out the item stored last and forget it; ListPool walks forward
 * through a list that keeps what it made. The three that accept a Put do not look for duplicates,
 * so an item returned twice can be stored twice.
 */
#pragma once
// Pools the library keeps beside the ones the game uses.
#include <functional>
#include <stack>
#include <vector>

#include "core/Pools/IObjPool.h"
#include "engine/core/Exceptions.h"

// Has no factory: the prefill and an empty Get both give T(), which is 0 for int and null for a
// pointer, so users of pointer items must expect null.
template <class T>
class StackPool : public Common::IObjPool<T> {
public:
    explicit StackPool(int initialCapacity) {
        for (int i = 0; i < initialCapacity; ++i) _items.push(T());
    }
    T Get() override {
        if (_items.empty()) return T();
        T t = _items.top();
        _items.pop();
        return t;
    }
    void Put(T item) override { _items.push(item); }

private:
    std::stack<T> _items;
};

// At most maxCapacity stored items; a Put beyond that drops the item.
template <class T>
class FixedPool : public Common::IObjPool<T> {
public:
    FixedPool(int maxCapacity, std::function<T()> factory) : _factory(std::move(factory)) {
        for (int i = 0; i < maxCapacity; ++i) _items.push_back(_factory());
        _capacity = maxCapacity;
    }
    T Get() override {
        if (_items.empty()) return _factory();
        T t = _items.back();
        _items.pop_back();
        return t;
    }
    void Put(T item) override {
        // Items made by an empty Get count too: with capacity 2, three Gets and three Puts drop
        // the third item. Dropping a raw pointer does not delete its object.
        if (static_cast<int>(_items.size()) < _capacity) _items.push_back(item);
    }

private:
    // Called again whenever the store is empty, so what it captures must outlive the pool.
    std::function<T()> _factory;
    std::vector<T> _items;
    int _capacity = 0;
};

// Grows when every place is filled.
template <class T>
class FlexiblePool : public Common::IObjPool<T> {
public:
    FlexiblePool(int initialCapacity, std::function<T()> factory) : _factory(std::move(factory)) {
        for (int i = 0; i < initialCapacity; ++i) _items.push_back(_factory());
    }
    T Get() override {
        if (_items.empty()) return _factory();
        T t = _items.back();
        _items.pop_back();
        return t;
    }
    void Put(T item) override { _items.push_back(item); }

private:
    std::function<T()> _factory;
    std::vector<T> _items;
};

// Hands out its items in order, appending new ones once all are out; returning is unsupported.
template <class T>
class ListPool : public Common::IObjPool<T> {
public:
    ListPool(int initialCapacity, std::function<T()> factory) : _factory(std::move(factory)) {
        for (int i = 0; i < initialCapacity; ++i) _items.push_back(_factory());
    }
    T Get() override {
        // With one prefilled item the first Get returns index 0; the second finds _next equal to
        // the size, 1, and appends first.
        if (_next >= _items.size()) _items.push_back(_factory());
        return _items[_next++];
    }
    void Put(T) override { throw engine::NotImplementedException(); }

private:
    std::function<T()> _factory;
    std::vector<T> _items;
    size_t _next = 0;
};
