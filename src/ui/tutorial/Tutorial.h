#pragma once
// The menu tutorial framework: the step base (TutorialBase) that highlights a control on the
// tutorial panel and points the hand at it, the sequencer (TutorialProvider) that keeps which
// step is current and how many were finished in the preferences store, decides when the next
// one shows (with start delays) and ends steps, and the panel (TutorialView).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animation;
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Tolvern {

class SoundHolder;
class TutorialProvider;

enum class TutorialEndMode : int { OnProvider = 0, OnTimer = 1, OnButton = 2, OnCustomEvent = 3 };

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool IsEnded() const = 0;
    virtual void IsEnded(bool value) = 0;
    virtual bool IsLoadedSynchonously() const = 0;
    virtual void IsLoadedSynchonously(bool value) = 0;
    virtual void Begin() = 0;
    virtual void Finish() = 0;
};

// What blocks and unblocks the menu's controls while a step moves its highlight (the menu
// tutorials' coordinator, on the provider's object, implements it).
class IMenuInputBlocker {
public:
    virtual ~IMenuInputBlocker() = default;
    virtual void DisableButtonInteraction() = 0;
    virtual void EnableButtonInteraction() = 0;
};

class HandAnimationEvent : public engine::Behaviour {
public:
    engine::Image* _handImage = nullptr;
    const engine::Sprite* _handClickSprite = nullptr;
    const engine::Sprite* _releaseClickSprite = nullptr;
    const engine::Sprite* _shownSprite = nullptr;
    void OnHandClick() { _shownSprite = _handClickSprite; }
    void OnHandRelease() { _shownSprite = _releaseClickSprite; }
};

class TutorialView : public engine::Behaviour {
public:
    engine::Animation* _tutorialAnimation = nullptr;
    engine::Transform* _highlightCanvasSocket = nullptr;
    engine::GameObject* _backPanel = nullptr;
    engine::GameObject* _hand = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::GraphicRaycaster* _graphicRaycaster = nullptr;

    engine::GameObject* Hand() const { return _hand; }
    engine::Transform* HightLightCanvasSocket() const { return _highlightCanvasSocket; }

    void SetCanvasEnabled(bool enabled);
    bool CanvasEnabled() const;
    void ShowTutorial();
    void CloseTutorial();
    void EnableTutorialWithoutBackPanel();
    void DisableTutorialPanel();
    void ShowTutorialShopHand();
    void StopTutorialShopHand();
    // The hand's own looping clip.
    engine::Animation* HandAnimation() const;
};

class TutorialBase : public engine::Behaviour, public ITutorial {
public:
    // The step's public settings, part of its saved key (the same for every step class).
    static constexpr int PublicSettingsCount = 9;
    static constexpr float InputBlockSeconds = 2;
    static constexpr float HighlightDelaySeconds = 0.6f;

    SoundHolder* _sounds = nullptr;
    bool _isEndedView = false;
    ::Tolvern::TutorialProvider* TutorialProvider = nullptr;
    TutorialView* _tutorialView = nullptr;
    TutorialEndMode EndMode = TutorialEndMode::OnProvider;
    float Timer = 0;
    engine::Button* ButtonToEndTutorial = nullptr;
    engine::SceneEvent<> FinishCustomEvent;
    bool DisableShowingInTheNextScene = false;
    engine::SceneEvent<> OnStartEvent;
    engine::SceneEvent<> OnFinishEvent;
    float TimeToStartTutorial = 0;
    int HashCode = 0;
    engine::Transform* _savedSocket = nullptr;
    engine::Vector3 _savedLocalPosition{0, 0, 0};
    bool _isEnded = false;
    bool _isLoadedSynchonously = false;
    engine::Vector3 _handSavePosition{0, 0, 0};
    engine::Transform* _savedSocked = nullptr;
    engine::Vector3 _handPostion{0, 0, 0};

    // The class name with its namespace, part of the saved key ("PistolUpgradeTutorial").
    virtual std::string ClassName() const = 0;
    std::string ShowedBeforeKey() const;
    int IsTutorialShowedBefore() const;
    void IsTutorialShowedBefore(int value);

    bool IsLoadedSynchonously() const override { return _isLoadedSynchonously; }
    void IsLoadedSynchonously(bool value) override { _isLoadedSynchonously = value; }
    bool IsEnded() const override { return _isEnded; }
    void IsEnded(bool value) override { _isEnded = value; }
    virtual bool IsCanShow() const { return true; }
    virtual void OnTutorialStageFinish();

    void SetItemToTutorialPanel(engine::Transform* item);
    void NextTutorial(engine::Transform* holder, engine::Vector3 handOffset);
    void NextTutorialWithoutSocked(engine::Transform* item, engine::Vector3 handOffset);
    void NextTutorialWithSockedDelay(engine::Transform* holder, engine::Vector3 handOffset,
                                     float delay = HighlightDelaySeconds);
    void NextTutorialWithoutSockedDelay(engine::Transform* item, engine::Vector3 handOffset);
    void JustShowDarkPanel(engine::Transform* holder);
    void SetHandPosition(engine::Vector3 offset);
    void SetHandPositionWithoutHightLightCanvas(engine::Vector3 worldPosition);
    void SetHandDefaultRotate();
    void SetHandRotated();
    void OnTutorialPanelClose();
    void OnTutorialPanelClose(engine::Transform* parent);
    void OnMainTaskResolved();
    void CallTutorialProviderEndTutorial();

    // The provider's ending hooks (the end handler and its removal).
    void EndHandler();
    void AddEndingSubscriptions();
    void RemoveEndingSubscriptions();

protected:
    void BlockInput();
    void UnblockInput();

private:
    void AfterInvoke();
    void AfterInvokeWithoutSocked();
    void PlayTutorialSound();
    engine::EventToken _endToken{};
    engine::EventToken _buttonToken{};
    engine::Button* _subscribedButton = nullptr;
    bool _endSubscribed = false;
};

class TutorialProvider : public engine::Behaviour {
public:
    static constexpr const char* TutorialNumberKey = "TutorialNumber";
    static constexpr const char* TutorialFinishedNumberKey = "TutorialFinishedNumber";

    bool _showTutorialsInStart = false;
    bool _showTutorialsOneAfterOne = false;
    int _tutorialNumber = 0;
    int _tutorialFinishNumber = 0;
    // The preferences generation the two numbers above were read at (none yet).
    uint64_t _numbersGeneration = UINT64_MAX;
    std::vector<TutorialBase*> Tutorials;
    std::vector<TutorialBase*> SynchronousTutorials;
    TutorialBase* CurrentTutorial = nullptr;
    std::vector<TutorialBase*> CurrentSynchronousTutorials;

    int CurrentTutorialNumber() const;
    void CurrentTutorialNumber(int value);
    int TutorialFinishedNumber() const;
    void TutorialFinishedNumber(int value);

    // A saved number outside the list is read as the first step not yet shown (warned).
    void InitializeTutorial();
    void ShowTutorial();
    engine::Task<> ShowTutorialAsync();
    void StartNextIteration();
    void PickFirstTutorial();
    void MoveNext();
    void ShowTutorialByIndex(int index);
    void EndTutorial();
    void EndTutorialWithoutMoveNext();
    void MarkTutorialPermanentStateAsEnded(int stepNumber);
    void MarkCurrentTutorialPermanentStateAsEnded();
    void ResetAllTutorialBehaviours();
    void ResetAllTutorialsBehaviourAndStartNewIteration();
    void ShowTutorialsSynchronously(const std::vector<int>& indices);
    void EndTutorialsSynchronously();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void EndCurrent();
    void CreateStepObject();
    void StartLifetime(TutorialBase* step);
    engine::Task<> TimerRoutine(float timer);
    int LastIndex() const { return static_cast<int>(Tutorials.size()) - 1; }
};

}  // namespace Tolvern
