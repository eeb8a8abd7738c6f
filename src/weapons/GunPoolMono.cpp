/*
 * Makes the guns of one template for the pool base class, inactive and parented to the pool. Awake
 * checks the template before the base starts, and ItemFactory hands over to Instantiate, which
 * gives null once a template has been refused.
 */
#include "weapons/GunPoolMono.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"

namespace Tolvern::Weapon {

void GunPoolMono::Awake() {
    if (!_gunTemplate) {
        engine::Debug::LogError("GunPoolMono " + gameObject()->name() + ": no gun template \"" +
                                _gunTemplate.name() + "\"");
        // Must be zero before the base Awake, so nothing is pre-made from a missing template.
        _prefabricateAmount = 0;
    }
    BasePoolMono<Weapon>::Awake();
}

Weapon* GunPoolMono::Instantiate() {
    if (_refused) return nullptr;
    engine::GameObject* go = engine::Instantiate(_gunTemplate, transform());
    if (!go) return nullptr;
    go->SetActive(false);
    Weapon* gun = go->GetComponent<Weapon>();
    if (!gun) engine::Debug::LogError("Gun template \"" + _gunTemplate.name() + "\" has no Weapon");
    const char* missing = gun ? gun->MissingPart() : nullptr;
    if (missing) {
        // One error for the template: it makes no gun from now on, and holders keep the pistol.
        engine::Debug::LogError("Gun template \"" + _gunTemplate.name() + "\" has no " + missing +
                                ": no gun of it is handed out");
        _refused = true;
        engine::Object::Destroy(go);
        return nullptr;
    }
    return gun;
}

Weapon* GunPoolMono::ItemFactory() {
    return Instantiate();
}

}  // namespace Tolvern::Weapon
