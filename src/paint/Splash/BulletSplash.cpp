/*
 * Two splashes that end by their own clock rather than by what they show: OnEnable refills the
 * lifetime, and Update counts it down and then raises the done event. Replaying one therefore
 * needs it deactivated and activated again in between.
 */
#include "paint/Splash/BulletSplash.h"

#include <algorithm>

#include "core/Colors/ColorHolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/MeshAnimator.h"

namespace Tolvern {

void BulletSplash::SetPosition(engine::Vector3 position) { transform()->SetPosition(position); }

void BulletSplash::SetColor(Team team) {
    const Pour& c = ColorHolder::RandomizedTeam(team, false).PourSplash;
    if (_meshChanger) _meshChanger->SetColorPropertyBlock(c.Color, c.GlowColor, c.GlowPower);
}

void BulletSplash::Play() {
    if (_meshAnimator) _meshAnimator->Play(true);
}

void BulletSplash::Update() {
    _time = std::max(_time - engine::Time::deltaTime(), 0.0f);
    // The clamp above makes this exact comparison work. With a 0.5 s lifetime and 0.125 s frames,
    // the fourth update lands on 0.
    if (_time == 0) Disable();
}

void DeathParticle::OnEnable() { lifeTimer.Reset(_lifeTime); }

void DeathParticle::SetPosition(engine::Vector3 position) { transform()->SetPosition(position); }

void DeathParticle::SetColor(Team team) { SetColor(ColorHolder::RandomizedTeam(team, false).PourSplash.Color); }

void DeathParticle::SetColor(engine::Color color) {
    if (_colorParticle) _colorParticle->main.startColor = color;
}

void DeathParticle::Update() {
    if (lifeTimer.Countdown()) Disable();
}

}  // namespace Tolvern
