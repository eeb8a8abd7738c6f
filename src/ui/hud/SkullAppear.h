#pragma once
// The skull icons of a kill combo: a layout of up to five skulls flies out from the centre
// with their sounds one after another; later displays of a streak upgrade the skull picture.
#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Tolvern {

class SkullAppear : public engine::Behaviour {
public:
    static constexpr int kRows = 10;
    static constexpr int kSlots = 6;
    static constexpr float kUnit = 55;
    static constexpr float kSoundGap = 0.06f;
    struct Row {
        int skulls;
        float endScale;
        std::array<engine::Vector2, kSlots> positions;
    };
    static const std::array<Row, kRows>& Rows();

    // --- scene values
    std::vector<const engine::Sprite*> _skullsType;  // pictures, upgraded along a streak
    std::vector<engine::Transform*> _rectTransforms;  // slots
    std::vector<engine::AudioSource*> _sounds;       // one per slot (optional)
    std::vector<engine::Image*> _skullImages;        // the slots' images
    float _speed = 4;
    float _shakeSpeed = 2;
    engine::Transform* _slotParent = nullptr;  // its right direction swings the shake

    void Show(int comboNumber);
    void StartSkullShakeAnimation() { _shakeTime = 0, _isShaking = true; }

    int ActiveSkulls() const;
    int SkullTypeIndex() const { return _skullTypeIndex; }
    const engine::Sprite* ShownPicture(size_t slot) const { return slot < _shown.size() ? _shown[slot] : nullptr; }
    void Step(float delta);

protected:
    void Awake() override;
    void Update() override { Step(engine_deltaTime()); }
    void FixedUpdate() override;

private:
    static float engine_deltaTime();
    void SetPicture(int index);
    engine::Vector2 Position(int slot) const;
    int _killNumber = 0;
    int _allClick = 0;
    int _skullTypeIndex = 0;
    float _time = 0;
    float _shakeTime = 0;
    bool _isAnimating = false;
    bool _isShaking = false;
    int _soundsLeft = 0;  // sources still to play
    float _soundTime = 0;
    std::vector<const engine::Sprite*> _shown;
};

}  // namespace Tolvern
