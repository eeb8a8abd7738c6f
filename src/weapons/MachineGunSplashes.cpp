/*
 * Chooses which muzzle splash plays next: in row order on a timer while firing, or one at random
 * for each shot. Null entries in either row are passed over.
 */
#include "weapons/MachineGunSplashes.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "paint/Splash/MeshAnimator.h"

void MachineGunSplashes::Awake() {
    for (Tolvern::MeshAnimator* s : _splashes)
        if (s) s->Init();
    _index = 0;
    _count = static_cast<int>(_splashes.size());
}

void MachineGunSplashes::SetTeam(Tolvern::Team team) {
    for (Tolvern::MeshAnimator* s : _splashes)
        if (s) s->SetColor(team);
}

void MachineGunSplashes::Play() {
    _isShoot = true;
    _count = static_cast<int>(_splashes.size());
    // The index is left alone, so a new burst carries on along the row; its first splash comes one
    // full _frequency later.
    _time = 0;
}

void MachineGunSplashes::Update() {
    if (!_isShoot || _count == 0) return;
    _time = std::min(_time + engine::Time::deltaTime(), _frequency);
    if (_time != _frequency) return;
    _time = 0;
    // Play counts the row again, so an index kept from a longer row may lie past the end.
    if (_index >= _count) _index = 0;
    if (Tolvern::MeshAnimator* s = _splashes[static_cast<size_t>(_index)]) s->Play(true);
    _index = _index + 1 >= _count ? 0 : _index + 1;
}

void ShotGunSplashes::Init() {
    _count = static_cast<int>(_splashes.size());
    for (Tolvern::MeshAnimator* s : _splashes)
        if (s) s->Init();
}

void ShotGunSplashes::SetTeam(Tolvern::Team team) {
    for (Tolvern::MeshAnimator* s : _splashes)
        if (s) s->SetColor(team);
}

void ShotGunSplashes::Play() {
    // The count is 0 until Init has run, so an earlier shot plays nothing.
    if (_count == 0) return;
    if (Tolvern::MeshAnimator* s = _splashes[static_cast<size_t>(engine::Random::Range(0, _count))]) s->Play(true);
}
