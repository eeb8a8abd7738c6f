/*
 * Runs a loot box from activation to break. OnEnable refills the health and announces the box,
 * DoDamage passes gun damage to the health component, and the hit that empties it leads to
 * BoxDestroyed, which swaps the looks and raises the events. The broken box's callback later
 * deactivates the whole object.
 */
#include "match/RBBox.h"

#include "characters/IArmedCharacter.h"
#include "economy/GunSO.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "match/RBBoxFlasher.h"
#include "match/RBBoxHealth.h"
#include "match/RBBrokenBox.h"
#include "weapons/Weapon.h"

namespace Tolvern {

void RBBox::OnEnable() {
    if (_rBBoxHealth) _rBBoxHealth->SetFull();
    if (_rBBrokenBox) {
        _rBBrokenBox->ReserveWorldEntries();  // once; later calls find the entries made
        // The callback holds a handle instead of this, so it does nothing if the box is destroyed
        // before the parts are done.
        const engine::Handle<engine::GameObject> root(gameObject());
        _rBBrokenBox->_onBrakingDone.Set([root] {
            if (engine::GameObject* go = root.Get()) go->SetActive(false);
        });
    }
    OnLootboxAdded.Raise(this);
}

void RBBox::DoDamage(ICharacter* attacker, float) {
    if (!_rBBoxHealth || !_rBBoxHealth->IsAlive()) return;
    if (_rBBoxFlasher) _rBBoxFlasher->Flash(false);
    // Stored before the gun checks, so an unarmed attacker is recorded too, and before
    // BoxDestroyed, so that listeners to the break can read it.
    _killer = dynamic_cast<ITargetable*>(attacker);
    auto* armed = dynamic_cast<IArmedCharacter*>(attacker);
    if (!armed) return;
    Weapon::Weapon* gun = armed->Weapon();
    if (!gun || !gun->Stats) return;
    // With 100 health and a base damage of 40, hits leave 60, 20 and 0; the third breaks the box.
    if (!_rBBoxHealth->DecreaseHealth(static_cast<float>(gun->Stats->DefaultDamage))) BoxDestroyed();
}

void RBBox::BoxDestroyed() {
    if (_shineVFX) _shineVFX->SetActive(false);
    if (_boom) _boom->Play();
    if (_fullBox) _fullBox->SetActive(false);
    if (_brokenBox) _brokenBox->SetActive(true);
    if (_rBBrokenBox) _rBBrokenBox->ShowDestory();
    OnDestroed.Raise(this);
    OnLootboxDestroyed.Raise(this);
}

engine::Vector3 RBBox::DropPoint() const {
    return _startDropPoint ? _startDropPoint->position() : transform()->position();
}

engine::Vector3 RBBox::GetTargetPosition() {
    return transform()->position();
}

engine::MeshRenderer* RBBox::GetRenderer() {
    return _fullBox ? _fullBox->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace Tolvern
