/*
 * Plays the break of a box into flying fragments. ShowDestory restarts a shared clock, hands out
 * lifetimes, switches the object on and pushes the bodies outwards. Update then advances that
 * clock and passes it to the parts, which shrink and switch themselves off; when none is left
 * alive, the done event goes out and the object hides.
 */
#include "match/RBBrokenBox.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void RBBrokenBoxPart::Awake() {
    _transform = transform();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void RBBrokenBoxPart::SetLifeTime(float lifeTime) {
    _lifeTime = lifeTime;
    _isAlive = true;
}

void RBBrokenBoxPart::UpdatePart(float time) {
    if (!_isAlive) return;
    if (time >= _lifeTime) {
        _isAlive = false;
        gameObject()->SetActive(false);
        return;
    }
    // With a lifetime of 1.5 and a shrink of 0.15 the scale is untouched until 1.35; at 1.38 a
    // fifth of the shrink has passed and the scale is 0.8.
    const float shrinkStart = _lifeTime - _scaleDuration;
    if (time < shrinkStart) return;
    const float shrunk = _scaleDuration > 0 ? std::clamp((time - shrinkStart) / _scaleDuration, 0.0f, 1.0f) : 1.0f;
    _transform->SetLocalScale(engine::Vector3::one * (1 - shrunk));
}

void RBBrokenBox::Awake() {
    for (RBBrokenBoxPart* part : _parts)
        if (part) part->gameObject()->SetActive(true);
}

void RBBrokenBox::ReserveWorldEntries() {
    for (RBBrokenBoxPart* part : _parts)
        if (engine::Collider* collider = part ? part->GetComponent<engine::Collider>() : nullptr)
            collider->ReserveWorldEntry();
}

void RBBrokenBox::ShowDestory() {
    _time = 0;
    // A base of 1.5 and a range of 0.3 give 1.2 to 1.8 seconds. The call also marks the part
    // alive, without which Update would count it as gone.
    for (RBBrokenBoxPart* part : _parts)
        if (part) part->SetLifeTime(_partLIfeTime + engine::Random::Range(-_partLifeTimeRange, _partLifeTimeRange));
    gameObject()->SetActive(true);
    const engine::Vector3 centre = transform()->position();
    for (RBBrokenBoxPart* part : _parts) {
        // The body is the one the part's Awake stored, so this loop comes after the activation; a
        // part without a body gets no push.
        engine::Rigidbody* body = part ? part->Rigidbody() : nullptr;
        if (!body) continue;
        body->velocity = engine::Vector3::zero;
        body->angularVelocity = engine::Vector3::zero;
        body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius);
    }
}

void RBBrokenBox::Update() {
    _time += engine::Time::deltaTime();
    bool anyAlive = false;
    for (RBBrokenBoxPart* part : _parts) {
        if (!part) continue;
        part->UpdatePart(_time);
        anyAlive = anyAlive || part->IsAlive();
    }
    // An empty part list gets past this on the first update.
    if (anyAlive) return;
    _onBrakingDone.Raise();
    gameObject()->SetActive(false);
}

}  // namespace Tolvern
