#pragma once
// The menu tutorials' coordinator, on the same object as the tutorial sequencer: it blocks and
// unblocks the menu's input while a step moves its highlight (every block lifts itself after
// 2 s), decides after a start whether the chain resumes and where, and starts it again after a
// won match.
//
// The chain it expects in the sequencer, by index (see MenuTutorials.h for each step's
// controls): 0 hero way's first reward, 1 pistol upgrade, 2 the quick box's timer, 3 the quick
// box's opening, 4 the bazooka, 5 the health upgrade, 6 the cloth box in the main shop.
#include <vector>

#include "engine/events/HandlerId.h"
#include "engine/scene/Behaviour.h"
#include "ui/tutorial/Tutorial.h"

namespace engine {
class Button;
class EventSystem;
}  // namespace engine

namespace Tolvern {

class ClothLootboxUpgradeTutorial;
class HeroWayFirstLootboxTutorial;
class LootboxSlot;
class LootboxSlotsController;
class LootSO;
class PistolUpgradeTutorial;

class TutorialManager : public engine::Behaviour, public IMenuInputBlocker {
public:
    // The three steps' own saved flags (0 or 1).
    static constexpr const char* ShortLootBoxTimerTutorialKey = "ShortLootBoxTimerTutorial";
    static constexpr const char* LootboxOpenTutorialKey = "LootboxOpenTutorial";
    static constexpr const char* BazookaSelectedTutorialKey = "BazookaSelectedTutorial";
    // How many gun boxes were ever opened (kept by the boxes).
    static constexpr const char* LootboxOpennedCountKey = "LootboxOpennedCount";
    static constexpr float BlockSeconds = 2;

    // ---- scene references
    HeroWayFirstLootboxTutorial* _lootboxTutorial = nullptr;  // step 0
    PistolUpgradeTutorial* _pistolTutorial = nullptr;         // step 1
    LootSO* _healthLootSO = nullptr;
    ClothLootboxUpgradeTutorial* _clothLootboxUpgradeTutorial = nullptr;  // step 6
    LootboxSlot* _firstShortLootboxSlot = nullptr;
    LootboxSlotsController* _lootboxSlotsController = nullptr;
    std::vector<engine::Button*> _buttonInteractible;
    TutorialProvider* _tutorialProvider = nullptr;  // taken from this object when created
    engine::EventSystem* _eventSystem = nullptr;    // found when created and again when missing
    bool _isTutorialActive = false;

    // The sequencer's current step (the post-match dispenser adds boxes only above 0).
    int TutorialIndex() const;

    void DisableButtonInteraction() override;
    void EnableButtonInteraction() override;
    void DisableButtonsWithDelay(float seconds);
    // After a won match, back in the menu.
    void StartTutorials();
    void StartTutorial();
    void LoadTutorial();
    bool IsNeedToShowTutorialWhenLoad();
    void StartLootboxTutorial();
    void CheckLootboxTutorialWhenPistolWasUpgradet();

    // A step's first highlight is up: a start-up block held for it is lifted.
    void OnStepShown();

    static int Flag(const char* key);
    static void SetFlag(const char* key, int value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void FindEventSystem();
    bool IsPistolUpgraded() const;
    void MarkBoxStepsDone();
    engine::EventToken _dataInitialized = 0;
    bool _subscribed = false;
    bool _holdUntilShown = false;
};

}  // namespace Tolvern
