#pragma once
// One record of the save facade: a save object reached by name (Save::Shop::Money) whose object
// is made when the game starts and owned by the game state, so the engine's reset frees it and
// the next start makes a fresh one. Every call forwards to the current object; before the game
// starts there is none (InvalidOperationException).
#include <memory>
#include <utility>

#include "engine/core/Exceptions.h"
#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

template <class T>
class SaveSlot final : public ISaveObject<T> {
public:
    void Save(T value) override { Object().Save(std::move(value)); }
    T Load() override { return Object().Load(); }
    void ClearSaveData() override { Object().ClearSaveData(); }
    bool IsSaveExist() override { return Object().IsSaveExist(); }

    ISaveObject<T>& Object() const {
        if (!object_) throw engine::InvalidOperationException("The save objects are made when the game starts.");
        return *object_;
    }
    bool Made() const { return object_ != nullptr; }
    // For the facade's start-up and reset.
    void Bind(ISaveObject<T>* object) { object_ = object; }

private:
    ISaveObject<T>* object_ = nullptr;
};

}  // namespace Tolvern::Saves
