#pragma once
// The input panel: the move and aim joysticks and the swim button, with their hints.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class TavrButton;
class TavrJoystick;

class PlayerInputData : public engine::Behaviour {
public:
    // --- scene values
    TavrJoystick* _moveJoystick = nullptr;
    TavrJoystick* _rotateJoystick = nullptr;
    TavrButton* _swimButton = nullptr;
    engine::GameObject* _moveHint = nullptr;
    engine::GameObject* _rotateHint = nullptr;
    engine::GameObject* _swimHint = nullptr;

    void Awake() override;
    void Update() override;

    // The joystick's direction only, length 1 (zero when it rests).
    engine::Vector2 MoveValue() const;
    engine::Vector2 RotateValue() const;
    bool IsMove() const;
    bool IsRotate() const;
    bool IsSwim() const;

    void OnClickFight(std::function<void()> callback);
    void EnableMoveHint(bool enable);
    void EnableRotateHint(bool enable);
    void EnableSwimHint(bool enable);
    void EnabaleInput();
    void DisableInput();
    void ToDefault();

private:
    bool _isMoveHintEnable = false;
    bool _isRotateHintEnable = false;
    bool _isSwimHintEnable = false;
};

}  // namespace Tolvern
