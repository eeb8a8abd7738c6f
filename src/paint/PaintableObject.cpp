/*
 * Holds what the kinds of paintable surface share: component lookup, cached bounds, texture
 * lifetime and the spread of a splash. Init has to run first, because GetRenderer and the texture
 * calls throw without the paintable renderer and GetPointOnObject reads the stored bounds.
 * CacheObject announces the object, which is how PaintSplash can later find it in the component
 * cache as a neighbour of another surface.
 */
#include "paint/PaintableObject.h"

#include "core/Game.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "match/IComponentsCache.h"
#include "paint/PaintableRenderer.h"

namespace Tolvern {

engine::MeshRenderer* PaintableObject::GetRenderer() {
    if (!_paintableRenderer) throw engine::NullReferenceException();
    return dynamic_cast<engine::MeshRenderer*>(_paintableRenderer->GetRenderer());
}

void PaintableObject::DoDamage(ICharacter*, float) { throw engine::NotImplementedException(); }

void PaintableObject::Init() {
    _renderer = GetComponent<engine::Renderer>();
    if (!_renderer) throw engine::NullReferenceException();
    // A snapshot: moving the object later leaves GetPointOnObject answering for the old place
    // until Init runs again.
    _bounds = _renderer->bounds();
    _paintableRenderer = GetComponent<Paint::PaintableRenderer>();
    if (!_paintableRenderer) throw engine::NullReferenceException();
    _paintableRenderer->Init();
}

void PaintableObject::CacheObject() { OnAdded.Raise(this); }

void PaintableObject::PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position,
                                  engine::Vector3 previousPosition, float radius) {
    // Neighbours get DrawCircle, not PaintSplash, so a splash spreads one step and cannot recurse.
    int found = engine::Physics::OverlapSphereNonAlloc(position, radius, _nearColliders, _nearLayer);
    IComponentsCache& cache = Game::Cache();
    for (int i = 0; i < found; ++i) {
        engine::GameObject* other = _nearColliders[i]->gameObject();
        if (other == gameObject()) continue;
        // A collider on the neighbour layers that no paintable registered has nothing to paint.
        if (PaintableObject* paintable = cache.Paintables().Get(other))
            paintable->DrawCircle(stats, team, position, previousPosition, radius);
    }
}

void PaintableObject::CreateTextures() {
    if (!_paintableRenderer) throw engine::NullReferenceException();
    _paintableRenderer->CreateTextures();
}

void PaintableObject::DestroyTextures() {
    if (!_paintableRenderer) throw engine::NullReferenceException();
    _paintableRenderer->DestroyTextures();
}

engine::Vector3 PaintableObject::GetPointOnObject(engine::Vector3 position) const {
    // With bounds from (16, 0, 0) to (32, 0, 16), the position (10, 3, 5) gives (16, 0, 5), lifted
    // to (16, 0.01, 5).
    return _bounds.ClosestPoint(position) + engine::Vector3::up * 0.01f;
}

}  // namespace Tolvern
