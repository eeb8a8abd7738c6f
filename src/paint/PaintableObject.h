#pragma once
// A paintable surface of a level, beside its renderer and its PaintableRenderer. Paint hits
// reach it through the virtual Draw operations; the walkable and the non-walkable kinds decide
// what a hit does (PaintablePlatform, PaintableEnvironment).
#include <array>

#include "characters/IDamageable.h"
#include "core/Team.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Behaviour.h"
#include "paint/IPoisonRenderer.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace Tolvern {

namespace Paint {
class PaintableRenderer;
}

class PaintableObject : public engine::Behaviour, public IPoisonRenderer, public IDamageable {
public:
    using WeaponProps = Weapon::WeaponProps;

    // --- scene values
    int _nearLayer = 0;  // layers searched for neighbouring paintables by PaintSplash

    // Raised by CacheObject; the component cache keeps the paintables from it.
    static inline engine::StaticEvent<PaintableObject*> OnAdded;

    // The paintable renderer's renderer; null when it is not a mesh renderer.
    engine::MeshRenderer* GetRenderer() override;
    // Paintables take no damage: always throws NotImplementedException.
    void DoDamage(ICharacter* attacker, float damage) override;

    // Finds the renderer and the paintable renderer of the same object, takes the world bounds
    // once and initialises the paint textures' owner.
    virtual void Init();
    virtual void CacheObject();
    virtual void DrawLine(const WeaponProps& stats, Team team, engine::Vector3 startPos, engine::Vector3 endPos,
                          float radius) {}
    virtual void DrawCircle(const WeaponProps& stats, Team team, engine::Vector3 position,
                            engine::Vector3 previousPosition, float radius) {}
    virtual void DrawWave(engine::Vector3 position, engine::Vector3 previousPosition, float radius) {}
    // Paints the other paintables whose colliders overlap the sphere at the raw hit position (at
    // most what fits in a 3-collider buffer, this object's own collider included).
    virtual void PaintSplash(const WeaponProps& stats, Team team, engine::Vector3 position,
                             engine::Vector3 previousPosition, float radius);

    void CreateTextures();
    void DestroyTextures();
    // The point of the cached bounds closest to `position`, lifted 0.01 along world up so the
    // stamp lies on the surface rather than in it.
    engine::Vector3 GetPointOnObject(engine::Vector3 position) const;

    const engine::Bounds& Bounds() const { return _bounds; }
    Paint::PaintableRenderer* PaintableRenderer() const { return _paintableRenderer; }

private:
    engine::Renderer* _renderer = nullptr;
    engine::Bounds _bounds;
    Paint::PaintableRenderer* _paintableRenderer = nullptr;
    std::array<engine::Collider*, 3> _nearColliders{};
};

}  // namespace Tolvern
