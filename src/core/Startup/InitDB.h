#pragma once
#include <memory>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LootDB;

// The component of the "initDB" asset: its copy indexes the loot database and stays for the
// whole run.
class InitDB : public engine::Behaviour {
public:
    LootDB* DB = nullptr;
    // The database the asset's builder made for this copy; DB points at it.
    std::unique_ptr<LootDB> _ownedDB;

    InitDB();
    ~InitDB() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvern
