#pragma once
// The kill feed's rows and their name plates. A row counts down its life, waits at its hide
// time until the feed lets it go, then fades out and hands itself back.
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "core/Team.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvern {

class ICharacter;
class Character;

class ISetTextAndTeam {
public:
    virtual ~ISetTextAndTeam() = default;
    virtual void SetTextAndTeam(const std::string& name, Team team) = 0;
};

// A rich-text plate: a skull sprite before the name, the team's colour, the background fitted
// to the rendered text.
class KillInfoDeadTMP : public engine::Behaviour, public ISetTextAndTeam {
public:
    static constexpr const char* _skulImg = "<sprite index=0>";
    engine::RectTransform* _deadBackground = nullptr;
    engine::Text* _deadName = nullptr;
    engine::Image* _deadImage = nullptr;
    void SetTextAndTeam(const std::string& name, Team team) override;

private:
    std::string _text;  // the plate's text, built in kept storage
};

// A plain-text plate: the name; the background fits the label on the next frame.
class KillInfoDeadText : public engine::Behaviour, public ISetTextAndTeam {
public:
    engine::RectTransform* _deadBackground = nullptr;
    engine::Text* _deadName = nullptr;
    engine::RectTransform* _deadRect = nullptr;
    engine::Image* _deadImage = nullptr;
    bool _hasIcon = false;
    void SetTextAndTeam(const std::string& name, Team team) override;

protected:
    void Update() override;

private:
    bool _todo = false;
};

class KillInfo : public engine::Behaviour {
public:
    static constexpr float kRowHeight = 18;

    ISetTextAndTeam* _victimCharacter = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    float _lifeTime = 3;
    float _hideDuration = 0.5f;
    float _hideTime = 0.5f;

    virtual void Init(std::function<void(KillInfo*)> onHide) { _onHide = std::move(onHide); }
    virtual void Show(Character* killer, ICharacter* dead);
    // The feed lets the row go once its time is down.
    virtual void Hide() { _canHide = true; }
    virtual void SetHeight(float height);
    float Time() const { return _time; }
    bool CanHide() const { return _canHide; }
    void Step(float delta);

protected:
    void Update() override;

    float _time = 0;
    bool _canHide = false;
    std::function<void(KillInfo*)> _onHide;
};

class CharacterKillInfo : public KillInfo {
public:
    ISetTextAndTeam* _killerCharacter = nullptr;
    void Show(Character* killer, ICharacter* dead) override;
};

class TurretKillInfo : public KillInfo {};

}  // namespace Tolvern
