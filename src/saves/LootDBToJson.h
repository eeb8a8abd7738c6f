#pragma once
// Keeps the loot database document in step with the loots: applies it when created (before
// the ordinary components of its scene), and writes it together with the older loot record on
// every loot change.
#include <memory>
#include <string>

#include "core/ExecutionOrderAttribute.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "saves/DB_ToFrom_JsonFileContainers.h"

namespace Tolvern {
class LootDB;
}

namespace Tolvern::Saves {

class LootDBToJson : public engine::Behaviour {
public:
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};

    // Scene values.
    std::string _lootFileName = "LootDB_V?";
    ::Tolvern::LootDB* _lootDB = nullptr;

    std::unique_ptr<DB_ToFrom_JsonFileContainers> DBToJson;

    std::string lootPath() const;

    void Awake() override;
    void OnDestroy() override;
    void LoadSave();
    void SaveLootToFile(LootSO* loot);
    // Writes the document and the older record now.
    void SaveNow();

private:
    // A document that cannot be read is kept aside and the older record is used instead, so
    // the loots still get their progress and later changes are still saved.
    bool TryLoadDocument();

    engine::EventToken _onChanged{};
    bool _subscribed = false;
    bool _savePending = false;  // a write waits for the end of the store batch
};

}  // namespace Tolvern::Saves
