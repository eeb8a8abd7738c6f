/*
 * Supplies the bot template's holster hook when weapon content exists; otherwise the options go
 * back with their defaults.
 */
#include "scenes/MatchGuns.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/WeaponContent.h"
#include "weapons/PoolGunsHolster.h"

namespace Tolvern::Scenes {

BotTemplateOptions MainSceneBotOptions() {
    BotTemplateOptions options;
    WeaponContent* content = WeaponContent::Current();
    if (!content) return options;
    options.addHolster = [content](engine::GameObject* root) -> engine::Object* {
        auto* go = engine::GameObject::Create("GunHolster");
        go->transform()->SetParent(root->transform(), false);
        auto* holster = go->AddComponent<Weapon::PoolGunsHolster>();
        // The holster keeps a pointer into the captured content, so that content must outlive the
        // hook and its holsters.
        holster->_guns = &content->Holster();
        holster->HandPivot = go->transform();
        return holster;
    };
    return options;
}

}  // namespace Tolvern::Scenes
