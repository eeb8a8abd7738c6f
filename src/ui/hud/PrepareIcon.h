#pragma once
// The waiting indicator: "waiting for players" with dots that come and go and a circle that
// turns clockwise once a second, on scaled time.
#include <array>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class PrepareIcon : public engine::Behaviour {
public:
    static constexpr const char* _waitingTextKeyName = "gamescreen.waiting_for_player_connection";
    static constexpr std::array<const char*, 4> _waitingTexts{"", ".", "..", "..."};

    // --- scene values
    engine::Text* _waiting = nullptr;
    engine::Transform* _circleTransform = nullptr;
    float _changeTextFrequency = 0.3f;
    float _rotationSpeed = 1;  // turns per second

    int TextIndex() const { return _textIndex; }
    void Step(float delta);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetText();
    int _textIndex = 0;
    float _changeTextTime = 0;
    float _rotaionTime = 0;
};

}  // namespace Tolvern
