#pragma once
// A weapon stat row's bar: a fill of the current level and a lighter fill of the next, over a
// back fill, filling in laps of colour (every width is clamp01(fraction) x the full width).
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "ui/kit/AnimationKinds.h"

namespace engine {
class RectTransform;
class Image;
}  // namespace engine

namespace Tolvern {
class GunSO;
}

namespace Tolvern::Helper {

class Progressbar : public engine::Behaviour {
public:
    engine::RectTransform* _backFill = nullptr;
    engine::RectTransform* _progressImage = nullptr;
    engine::RectTransform* _nextLevelProgressImage = nullptr;
    std::vector<engine::Color> _fillColor;  // one per lap
    GunSO* _gunSO = nullptr;
    engine::Color _colorAlpha{1, 1, 1, 0};
    int _colorIndex = 0;
    std::unique_ptr<ProgressFilling> _progressFillingAnimation;
    float _emptyProgressbarSize = 0;
    float _filledProgressbarSize = 0;
    float _progressionValue = 0;
    float _progressionAdd = 0;
    bool _isOpen = false;
    float _savedValue = 0;
    // The developer key M (a test step each press) works only where the scene turns it on,
    // which it does in builds with the developer cheats only.
    bool _developerKeys = false;

    void Init(float progressionAdd);
    void SetActualLevelFillImageProgress(float value);
    void SetNextLevelFillImageProgress(float value);
    void OnSetLoot(GunSO* gun, int group, bool isOpen, bool isStaticStats);
    void SetProgressValueWithAnimation(float value);
    void ColorSwitch(bool isStaticStats);

    void Update() override;
    void OnDestroy() override;

private:
    void SetWidth(engine::RectTransform* fill, float fraction);
    void Animate(float value);
};

}  // namespace Tolvern::Helper
