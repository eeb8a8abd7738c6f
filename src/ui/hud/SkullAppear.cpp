/*
 * Show picks a layout row from the combo number, switches on as many slots as the row has skulls
 * and arms the animation and the sounds. Step then moves the slots from the centre to their places
 * while they shrink to the row's end scale, and plays the sounds at fixed gaps. FixedUpdate runs a
 * separate sideways shake around the same places. All of them read the row through _killNumber,
 * which Show sets.
 */
#include "ui/hud/SkullAppear.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Tolvern {

namespace {
// Entry i must equal the skulls field of Rows()[i]: the number of skulls is read from here and
// their positions from there.
constexpr std::array<int, SkullAppear::kRows> kActiveSkullCount{1, 2, 3, 4, 5, 1, 2, 3, 4, 1};
}

// Positions are in units of kUnit, so {1.1, -0.75} becomes (60.5, -41.25). Each row has room for
// kSlots positions, and those after its skulls are left at their defaults.
const std::array<SkullAppear::Row, SkullAppear::kRows>& SkullAppear::Rows() {
    static constexpr std::array<Row, kRows> rows{{
        {1, 1.8f, {{{0, 0}}}},
        {2, 1.1f, {{{0, -1}, {0, 1}}}},
        {3, 1.0f, {{{-0.9f, -0.75f}, {1.1f, -0.75f}, {0.1f, 0.9f}}}},
        {4, 1.0f, {{{-0.85f, -0.85f}, {0.85f, -0.85f}, {-0.85f, 0.95f}, {0.85f, 0.95f}}}},
        {5, 1.0f, {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}}}},
        {1, 1.8f, {{{0, 0}}}},
        {2, 1.1f, {{{0, 1}, {0, -1}}}},
        {3, 1.0f, {{{-0.9f, -0.75f}, {1.1f, -0.75f}, {0.1f, 0.9f}}}},
        {4, 1.0f, {{{-0.85f, -0.85f}, {0.85f, -0.85f}, {-0.85f, 0.95f}, {0.85f, 0.95f}}}},
        {1, 2.3f, {{{0, 0}}}},
    }};
    return rows;
}

// Defined here so that the inline Update in the header does not need the time header.
float SkullAppear::engine_deltaTime() { return engine::Time::deltaTime(); }

void SkullAppear::Awake() {
    _shown.assign(_skullImages.size(), nullptr);
    SetPicture(0);
}

// An index past the list gives a null picture. _shown mirrors the choice per slot, including slots
// without an image.
void SkullAppear::SetPicture(int index) {
    const engine::Sprite* picture =
        index < static_cast<int>(_skullsType.size()) ? _skullsType[static_cast<size_t>(index)] : nullptr;
    _shown.assign(_skullImages.size(), picture);
    for (engine::Image* image : _skullImages)
        if (image) image->sprite = picture;
}

int SkullAppear::ActiveSkulls() const { return kActiveSkullCount[static_cast<size_t>(_killNumber)]; }

engine::Vector2 SkullAppear::Position(int slot) const {
    return Rows()[static_cast<size_t>(_killNumber)].positions[static_cast<size_t>(slot)] * kUnit;
}

void SkullAppear::Show(int n) {
    if (n == 0) {
        _allClick = 0;
        _skullTypeIndex = 0;
        SetPicture(0);
    }
    // Combo 0 uses row 1 with two skulls, combo 1 row 2 with three, and from combo 3 on it stays
    // at row 4 with five.
    _killNumber = std::min(n + 1, 4);
    _allClick += 1;
    // _allClick counts displays since the last combo 0, so the picture changes at the fifth and
    // sixth display if a further one exists.
    if ((_allClick == 5 || _allClick == 6) && _skullTypeIndex + 1 < static_cast<int>(_skullsType.size()))
        SetPicture(++_skullTypeIndex);
    for (size_t i = 0; i < _rectTransforms.size(); ++i)
        if (_rectTransforms[i]) _rectTransforms[i]->gameObject()->SetActive(static_cast<int>(i) < ActiveSkulls());
    _soundsLeft = std::min(ActiveSkulls(), static_cast<int>(_sounds.size()));
    _soundTime = 0;
    _time = 0;
    _isAnimating = true;
}

void SkullAppear::Step(float delta) {
    if (_soundsLeft > 0) {
        _soundTime -= delta;
        // A long frame catches up: after Show a delta of 0.13 plays three sounds and leaves 0.05
        // to wait for the next.
        while (_soundsLeft > 0 && _soundTime <= 0) {
            // The total less those left is the next index: with five sounds and three left it is
            // 2.
            const size_t next = static_cast<size_t>(std::min(ActiveSkulls(), static_cast<int>(_sounds.size())) - _soundsLeft);
            if (_sounds[next]) _sounds[next]->Play();
            --_soundsLeft;
            _soundTime += kSoundGap;
        }
    }
    if (!_isAnimating) return;
    _time += delta * _speed;
    const float c = engine::Mathf::Clamp01(_time);
    const float endScale = Rows()[static_cast<size_t>(_killNumber)].endScale;
    for (int i = 0; i < ActiveSkulls() && i < static_cast<int>(_rectTransforms.size()); ++i) {
        engine::Transform* slot = _rectTransforms[static_cast<size_t>(i)];
        if (!slot) continue;
        const engine::Vector2 p = Position(i) * c;
        slot->SetLocalPosition({p.x, p.y, 0});
        // Scale goes from 3 to the row's end: for 1.1 it is 2.05 halfway. The clamped c makes the
        // last frame land on the final values.
        const float s = 3 + (endScale - 3) * c;
        slot->SetLocalScale({s, s, 0});
    }
    if (_time >= 1) {
        _isAnimating = false;
        _time = 0;
    }
}

void SkullAppear::FixedUpdate() {
    if (!_isShaking) return;
    _shakeTime += engine::Time::deltaTime() * _shakeSpeed;
    const int slots = static_cast<int>(_rectTransforms.size());
    const engine::Vector3 right = _slotParent ? _slotParent->right() : engine::Vector3(1, 0, 0);
    for (int i = 0; i < slots; ++i) {
        engine::Transform* slot = _rectTransforms[static_cast<size_t>(i)];
        if (!slot) continue;
        // Earlier slots have more taken off, so they start later and swing less: with five slots
        // the first peaks at 0.4, or 100 units, and the last at 0.88, or 220. In the second half
        // the sine is negative and clamps to 0, which rests the slots in their places.
        const float b = engine::Mathf::Clamp01(std::sin(engine::Mathf::PI * _shakeTime) - 0.12f * static_cast<float>(slots - i));
        const engine::Vector2 p = Position(i);
        slot->SetLocalPosition(engine::Vector3(p.x, p.y, 0) + right * (b * 250));
    }
    if (_shakeTime >= 2) {
        _isShaking = false;
        _shakeTime = 0;
    }
}

}  // namespace Tolvern
