/*
 * Indexes the loot database when the component wakes and keeps its object alive across scene
 * changes.
 */
#include "core/Startup/InitDB.h"

#include "economy/LootDB.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

// Constructor and destructor are defined here because the header only forward-declares LootDB, and
// unique_ptr needs the full type to delete it.
InitDB::InitDB() = default;
InitDB::~InitDB() = default;

void InitDB::Awake() {
    if (DB) DB->CollectById();
    engine::Object::DontDestroyOnLoad(gameObject());
}

void InitDB::OnDestroy() {
    engine::Debug::Log("InitDb被摧毁");
}

}  // namespace Tolvern
