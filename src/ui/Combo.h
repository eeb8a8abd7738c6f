#pragma once
// The kill combo of the local player: from the second kill within the combo window a double,
// triple, ultra or rampage text with its skulls; the banner fades as the window drains and the
// streak ends when it is empty. Scaled time.
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Tolvern {

class SkullAppear;

class Combo : public engine::Behaviour {
public:
    static constexpr const char* KillNameKey = "gameplay_kills_combo_";
    static constexpr const char* kTextAppear = "TextAppear";
    static constexpr std::array<std::array<const char*, 2>, 4> _killText{
        {{"DOUBLE", "KILL!"}, {"TRIPLE", "KILL!"}, {"ULTRA", "KILL!"}, {"RAMPAGE", ""}}};

    // --- scene values (each optional)
    SkullAppear* _skullAppear = nullptr;
    float _speedToHide = 1;
    float _startTimePartToHide = 0.6f;
    float _finishTimePartToHide = 0.1f;
    engine::Image* _splash1 = nullptr;
    engine::Image* _splash2 = nullptr;
    std::array<engine::Image*, 4> _skulls{};
    engine::Text* _localizationText = nullptr;
    engine::Text* _countKill_T = nullptr;
    engine::Text* _kill_T = nullptr;
    engine::Text* _godLike_T = nullptr;
    float _comboTime = 1;

    // The player made a kill.
    void Kill();
    // The player died or left: the streak, its banner and its window routine end.
    void ClearCombo();
    bool IsStartCombo() const { return !_isFirstKill; }
    void SkullShake();

    // Kills in the running streak; 0 after ClearCombo.
    int ComboCount() const { return _killCount; }
    int ComboNumber() const { return _comboNumber; }
    bool IsActive() const { return _isActive; }
    float Window() const { return _actualComboTime; }
    float Alpha() const { return _alpha; }
    // How often the text clip was started.
    int TextAppearPlays() const { return _textAppearPlays; }
    void Step(float delta);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCombo(int n);
    void SetAlpha(float alpha);
    static void SetScale(engine::Text* text, float s);
    float _actualComboTime = 1;
    bool _isFirstKill = true;
    int _comboNumber = 0;
    int _killCount = 0;
    bool _isActive = false;
    bool _waitFrame = false;  // the routine waits one frame before it drains
    float _alpha = 0;
    int _textAppearPlays = 0;
};

}  // namespace Tolvern
