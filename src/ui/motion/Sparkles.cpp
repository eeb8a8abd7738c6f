/*
 * Wraps the direct children of an object as items, then ages, scales, colours and moves them frame
 * by frame. Both effects collect their items in Awake and do nothing in Update until
 * StartAnimation sets the running flag. The spray ends as a whole and stops itself, while the
 * streaks restart item by item and keep running. Items are held by value but point at scene
 * objects they do not own, so those children must outlive the effect's updates.
 */
#include "ui/motion/Sparkles.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using engine::Random;
using engine::Vector2;
using engine::Vector3;

void ParticleItem::SetSize(float s) {
    const float v = s * _size;
    Item->transform()->SetLocalScale({v, v, v});
}

void ParticleItem::SetColor(engine::Color c) {
    if (Image) Image->color = c;
}

void ParticleItem::SetRotate(float speed) {
    engine::Transform* t = Item->transform();
    Vector3 e = t->localEulerAngles();
    // The turn per frame grows with the item's age, so the spin speeds up: at 90 and an age
    // running from 0 to 1 in one second it adds up to about 45 degrees.
    e.z += AnimationTime * engine::Time::deltaTime() * speed;
    t->SetLocalEulerAngles(e);
}

void ParticleItem::Move(float gravity) {
    // The fall is kept in _vectorMove and so builds up from call to call, until
    // SetRandomDirectionMove replaces the vector.
    _vectorMove = _vectorMove - Vector3::up * gravity;
    engine::Transform* t = Item->transform();
    t->SetLocalPosition(t->localPosition() + _vectorMove * _speedMove);
}

void ParticleItem::MoveForward() {
    engine::Transform* t = Item->transform();
    t->SetPosition(t->position() + t->right() * (engine::Time::deltaTime() * _speedMove));
}

void ParticleItem::SetRandomPosition(float minR, float maxR) {
    Vector2 dir = Random::insideUnitCircle();
    // A draw almost at the centre has no usable direction; it becomes zero, which puts the item at
    // the centre whatever the radius.
    dir = dir.magnitude() > 1e-5f ? dir.normalized() : Vector2(0, 0);
    const float r = Random::Range(minR, maxR);
    SetLocalPosition({dir.x * r, dir.y * r, 0});
}

void ParticleItem::SetRandomRotate(float r) {
    SetLocalRotationZ(Random::Range(-r, r));
}

void ParticleItem::SetRandomDirectionMove(float min, float max) {
    const Vector2 p = Random::insideUnitCircle();
    // The lower half of the disc is mirrored upwards. The vector is not normalized, so its length,
    // up to 1, also varies the pace.
    _vectorMove = {p.x, p.y < 0 ? -p.y : p.y, 0};
    _speedMove = Random::Range(min, max);
}

void ParticleItem::SetRandomSizeDelta(float x, float y) {
    const int dx = Random::Range(-10, 50);
    const int dy = Random::Range(-5, 5);
    // The drawn size is kept because AddToWidth uses it as its base.
    _sizeDelta = {x + static_cast<float>(dx), y + static_cast<float>(dy)};
    if (auto* rect = Item->GetComponent<engine::RectTransform>()) rect->sizeDelta = _sizeDelta;
}

void ParticleItem::AddToWidth(float v) {
    // Adds to the stored size, not to the rectangle's current one, so calling it every frame does
    // not pile up.
    if (auto* rect = Item->GetComponent<engine::RectTransform>()) rect->sizeDelta = {_sizeDelta.x, _sizeDelta.y + v};
}

void ParticleItem::SetSpeed(float min, float max) {
    _speedMove = Random::Range(min, max);
}

void ParticleItem::SetRandomSize(float min, float max) {
    _size = Random::Range(min, max);
}

void ParticleItem::OnAnimationFinish(float minR, float maxR, float rotate, bool loop) {
    SetRandomPosition(minR, maxR);
    SetRandomRotate(rotate);
    if (loop) AnimationTime = 0;
}

void ParticleItem::SetLocalPosition(Vector3 p) {
    Item->transform()->SetLocalPosition(p);
}

void ParticleItem::SetLocalRotationZ(float z) {
    Item->transform()->SetLocalEulerAngles({0, 0, z});
}

std::vector<ParticleItem> MakeParticleItems(engine::GameObject* owner) {
    std::vector<ParticleItem> items;
    engine::Transform* t = owner->transform();
    items.reserve(static_cast<size_t>(t->childCount()));
    for (int k = 0; k < t->childCount(); ++k) {
        ParticleItem item;
        item.Item = t->GetChild(k)->gameObject();
        // SetColor checks this pointer, so a child without an image can still be moved and scaled.
        item.Image = item.Item->GetComponent<engine::Image>();
        items.push_back(item);
    }
    return items;
}

void KnobParticles::Awake() {
    _items = MakeParticleItems(gameObject());
    for (ParticleItem& item : _items) ResetItem(item);
}

void KnobParticles::ResetItem(ParticleItem& item) const {
    // The rotation is left alone here; Update zeroes it when a life ends, so a restart in
    // mid-flight keeps the current angle.
    item.SetLocalPosition({0, 0, 0});
    item.AnimationTime = 0;
    item.SetRandomDirectionMove(_minSpeedMove, _maxSpeedMove);
}

void KnobParticles::StartAnimation() {
    // Without the flag, a call during a flight changes nothing and the items fly on.
    if (_isResetAnimation)
        for (ParticleItem& item : _items) ResetItem(item);
    _running = true;
}

void KnobParticles::Update() {
    if (!_running) return;
    const float dt = engine::Time::deltaTime();
    size_t finished = 0;
    for (ParticleItem& item : _items) {
        item.AnimationTime += dt * _speed;
        const float life = item.AnimationTime / _lifeTime;
        item.SetSize(_sizeByLifeTime.Evaluate(life) * _sizeValue);
        item.SetColor(_colorByLifeTime.Evaluate(life));
        item.SetRotate(_rotateSpeed);
        item.Move(_gravity);
        if (item.AnimationTime >= _lifeTime) {
            item.SetLocalPosition({0, 0, 0});
            item.SetLocalRotationZ(0);
            ++finished;
        }
    }
    // Every item lives the same time, so they all end in the same frame.
    if (finished == _items.size()) {
        // Also draws the directions and speeds for the next start.
        for (ParticleItem& item : _items) ResetItem(item);
        _running = false;
    }
}

void ShineMoveParticles::Awake() {
    _items = MakeParticleItems(gameObject());
    for (size_t k = 0; k < _items.size(); ++k) {
        // With a life of 1, the first three items begin at ages 0, 0.4 and 0.8. Their _sizeDelta
        // is still zero, so they have no width until their first life ends.
        _items[k].AnimationTime = 0.4f * static_cast<float>(k);
        _items[k].SetSpeed(_minSpeedMove, _maxSpeedMove);
    }
}

void ShineMoveParticles::Update() {
    if (!_running) return;
    const float dt = engine::Time::deltaTime();
    for (ParticleItem& item : _items) {
        item.AnimationTime += dt * _speed;
        const float life = item.AnimationTime / _lifeTime;
        item.SetSize(_sizeByLifeTime.Evaluate(life) * _sizeValue);
        item.AddToWidth(_widthByLifeTime.Evaluate(life));
        item.SetColor(_colorByLifeTime.Evaluate(life));
        item.MoveForward();
        if (item.AnimationTime >= _lifeTime) {
            item.SetLocalPosition({0, 0, 0});
            // A range of -180 to 180 covers every heading, and MoveForward follows the new one
            // from the next frame.
            item.SetRandomRotate(180);
            item.AnimationTime = 0;
            item.SetRandomSizeDelta(270, 30);
            item.SetSpeed(_minSpeedMove, _maxSpeedMove);
        }
    }
}

}  // namespace Tolvern
