/*
 * Combines two joysticks and a swim button into one panel that the game polls for direction and
 * state. Awake leaves it inactive, so EnabaleInput has to run before it can be used; switching on
 * and switching off both put the controls back at rest.
 */
#include "characters/Input/PlayerInputData.h"

#include "characters/TavrJoystick.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

using engine::Vector2;

namespace {
void Show(engine::GameObject* hint, bool show) {
    if (hint && hint->activeSelf() != show) hint->SetActive(show);
}
}  // namespace

void PlayerInputData::Awake() {
    // The sticks are initialised first, since DisableInput already resets them.
    if (_moveJoystick) _moveJoystick->Init();
    if (_rotateJoystick) _rotateJoystick->Init();
    DisableInput();
}

void PlayerInputData::Update() {
    if (_isMoveHintEnable) Show(_moveHint, !IsMove());
    if (_isRotateHintEnable) Show(_rotateHint, !IsRotate());
    if (_isSwimHintEnable) Show(_swimHint, !IsSwim());
}

// How far the stick is pushed is lost: (0.3, 0) becomes (1, 0).
Vector2 PlayerInputData::MoveValue() const { return _moveJoystick ? _moveJoystick->Movement.normalized() : Vector2(); }
Vector2 PlayerInputData::RotateValue() const {
    return _rotateJoystick ? _rotateJoystick->Movement.normalized() : Vector2();
}
bool PlayerInputData::IsMove() const { return _moveJoystick && _moveJoystick->IsMove; }
bool PlayerInputData::IsRotate() const { return _rotateJoystick && _rotateJoystick->IsMove; }
bool PlayerInputData::IsSwim() const { return _swimButton && _swimButton->IsTouch; }

void PlayerInputData::OnClickFight(std::function<void()> callback) {
    // DisableInput drops the callback, so it has to be registered again afterwards.
    if (_rotateJoystick) _rotateJoystick->OnClick(std::move(callback));
}

void PlayerInputData::EnableMoveHint(bool enable) {
    // Turning on waits for the next Update; turning off hides at once, as Update then leaves the
    // hint alone.
    _isMoveHintEnable = enable;
    if (!enable) Show(_moveHint, false);
}
void PlayerInputData::EnableRotateHint(bool enable) {
    _isRotateHintEnable = enable;
    if (!enable) Show(_rotateHint, false);
}
void PlayerInputData::EnableSwimHint(bool enable) {
    _isSwimHintEnable = enable;
    if (!enable) Show(_swimHint, false);
}

void PlayerInputData::EnabaleInput() {
    gameObject()->SetActive(true);
    // Resting places have to be known before ToDefault sends the controls there.
    if (_moveJoystick) _moveJoystick->CheckPositions();
    if (_rotateJoystick) _rotateJoystick->CheckPositions();
    ToDefault();
}

void PlayerInputData::DisableInput() {
    gameObject()->SetActive(false);
    if (_rotateJoystick) _rotateJoystick->DisableClick();
    ToDefault();
}

void PlayerInputData::ToDefault() {
    if (_moveJoystick) _moveJoystick->ToDefault();
    if (_rotateJoystick) _rotateJoystick->ToDefault();
    if (_swimButton) _swimButton->ToDefault();
}

}  // namespace Tolvern
