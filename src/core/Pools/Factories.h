#pragma once
// The two factory bases: a scene component that makes a T, and a plain builder of a T.
#include "engine/scene/Behaviour.h"

template <class T>
class FactoryMethod : public engine::Behaviour {
public:
    virtual T Instantiate() = 0;
};

template <class T>
class Builder {
public:
    virtual ~Builder() = default;
    virtual T builder() = 0;
};
