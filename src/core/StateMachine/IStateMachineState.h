#pragma once
#include <string>

#include "engine/scene/TypeRegistry.h"

class IStateMachineState {
public:
    virtual ~IStateMachineState() = default;
    virtual void Enter() = 0;
    // Every frame while current and the machine is active, before LogicUpdate.
    virtual void HandleInput() = 0;
    virtual void LogicUpdate() = 0;
    // Declared for a fixed-step update; nothing calls it.
    virtual void PhysicsUpdate() = 0;
    virtual void Exit() = 0;
    // Text form kept by the machines for inspection: the full type name unless overridden.
    virtual std::string ToString() const { return engine::TypeRegistry::Of(typeid(*this)).fullName; }
    // ToString made once per state: the machines copy it on every change, and copying into the
    // text they keep reuses its storage where a fresh string would be allocated each time.
    const std::string& Name() const {
        if (!named_) {
            name_ = ToString();
            named_ = true;
        }
        return name_;
    }

private:
    mutable std::string name_;
    mutable bool named_ = false;
};
