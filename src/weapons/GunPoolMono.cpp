#include "weapons/GunPoolMono.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"

namespace Tolvern::Weapon {

void GunPoolMono::Awake() {
    if (!_gunTemplate) {
        engine::Debug::LogError("GunPoolMono " + gameObject()->name() + ": no gun template \"" +
                                _gunTemplate.name() + "\"");
        _prefabricateAmount = 0;
    }
    BasePoolMono<Weapon>::Awake();
}

Weapon* GunPoolMono::Instantiate() {
    engine::GameObject* go = engine::Instantiate(_gunTemplate, transform());
    if (!go) return nullptr;
    go->SetActive(false);
    Weapon* gun = go->GetComponent<Weapon>();
    if (!gun) engine::Debug::LogError("Gun template \"" + _gunTemplate.name() + "\" has no Weapon");
    return gun;
}

Weapon* GunPoolMono::ItemFactory() {
    return Instantiate();
}

}  // namespace Tolvern::Weapon
