/*
 * Hands out the loot box of a result screen and, when no slot is free, offers to open one for a
 * rewarded advertisement. TryShowlootboxIcon either fills an empty slot and saves it, or shows the
 * offer and starts EnablePoll. EnablePoll and DisablePoll then take turns locking and unlocking
 * the button until _isPanelActive is cleared. The advertisement's callback opens a box and closes
 * the panel. The animator scales the icon and shine in, then switches itself off.
 */
#include "economy/LootboxDispenser.h"

#include "core/Game.h"
#include "core/MainMenu.h"
#include "core/Tween/TTween.h"
#include "economy/LootContainer.h"
#include "economy/slots/BoxOpening.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/LevelController.h"
#include "platform/ITolvernAD.h"
#include "platform/ITolvernAnalytics.h"
#include "platform/QNSDKManager.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

bool DeviceOnline() { return engine::Reachability::Get() != engine::NetworkReachability::NotReachable; }

// Without an advertisement service the answer is false, so the button stays locked.
bool RewardReady() { return Game::Ad && Game::Ad->IsRewardReady(); }
}  // namespace

void LootboxDispenser::Awake() {
    // The scene enables it when the result screen shows.
    SetEnabled(false);
}

LootboxSlotsController* LootboxDispenser::SlotsController() const {
    MainMenu* menu = MainMenu::Instance();
    return menu ? menu->LootboxSlotsController : nullptr;
}

bool LootboxDispenser::IsCanAddLootbox() const {
    return _levelController && _levelController->IsTutorialDone() &&
           Saves::PlayerPrefsExtension::GetInt(TutorialNumberKey, 0) > 0;
}

// Gives the first empty slot, or -1 when there is none or no slots controller exists; callers must
// check for -1 before using it as an index.
int LootboxDispenser::GetIdOfEmptySlot() const {
    LootboxSlotsController* slots = SlotsController();
    if (!slots) return -1;
    for (int i = 0; i < slots->SlotCounts(); ++i)
        if (LootBoxUIView* view = slots->GetLootboxUIViewByIndex(i); view && view->IsEmpty) return i;
    return -1;
}

void LootboxDispenser::AddLootBox(int lootboxIndex) {
    if (_lootBoxScene) _lootBoxScene->SetActive(true);
    const int slot = GetIdOfEmptySlot();
    if (slot == -1) return;
    // The controller is not null here, because GetIdOfEmptySlot returns -1 without one.
    SlotsController()->AddLootboxToSlot(slot, lootboxIndex, false);
    // Saved after the box is in the slot, so that the record can include it.
    Saves::LootboxTimeLoader::SaveLootbox(slot);
}

bool LootboxDispenser::TryShowlootboxIcon(int lootboxIndex) {
    engine::Debug::Log("TryShowlootboxIcon");
    if (!IsCanAddLootbox()) return false;
    OnShowLootBox.Invoke();
    LootboxSlotsController* slots = SlotsController();
    LootboxSO* kind = slots ? slots->GetLootboxesSO(lootboxIndex) : nullptr;
    if (!HasEmptySlot()) {
        if (kind) _boxSprite = kind->_disabledlootbox;
        SwitchButtons(true);
        // Must be set before the panel is polled: EnablePoll ends at its first check when the flag
        // is false.
        _isPanelActive = true;
        StartCoroutine(EnablePoll());
        return true;
    }
    AddLootBox(lootboxIndex);
    // Without a connection the box is still added and the result is still true; just the sprite
    // and the buttons are left as they were.
    if (Saves::GameTime::IsConnectedToInternet) {
        if (kind) _boxSprite = kind->_lootboxSprite;
        SwitchButtons(false);
    }
    return true;
}

void LootboxDispenser::OnPanelClose() {
    _isPanelActive = false;
    SwitchButtons(false);
    OnHideLootBox.Invoke();
}

void LootboxDispenser::OnADSButtonClick() {
    // Asked again at the click, because DisablePoll watches the connection and not the
    // advertisement.
    if (!RewardReady()) return;
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!shell) return;
    // The callback may run after this component is destroyed. The handle then gives null and the
    // callback does nothing, where a captured this would dangle.
    engine::Handle<LootboxDispenser> self(this);
    shell->ShowReward(
        "lootbox Open",
        [self] {
            if (LootboxDispenser* d = self.Get()) d->OpenLootboxWithADS(true);
        },
        [] { engine::Debug::Log("用户取消了激励"); });
}

void LootboxDispenser::OpenLootboxWithADS(bool isADSShownFully) {
    if (!isADSShownFully) return;
    if (!SlotBoxOpening::CanOpenBox(0)) {
        // The offer stays up: the watched advertisement is not spent on a box that did not open.
        SlotBoxOpening::OpenBoxByIndex(0);  // logs the refusal
        return;
    }
    if (_lootBoxScene) _lootBoxScene->SetActive(true);
    if (_onOpenedNow) _onOpenedNow();
    if (Game::Analytics) Game::Analytics->LootBoxUnlocked("lootbox_open_by_add_win_window", "win_window");
    SlotBoxOpening::OpenBoxByIndex(0);
    // Closing comes last. It clears _isPanelActive, and the running poll ends at its next fixed
    // step.
    OnPanelClose();
}

void LootboxDispenser::SwitchButtons(bool state) {
    Show(_textMeshPro, state);
    Show(_adsButton, state);
    Show(_looseItButton, state);
    OnSwitchButtons.Invoke(state);
}

// Locks the button and waits until the device is online and an advertisement is ready. It then
// starts DisablePoll and ends, so one of the two polls runs at a time.
engine::IEnumerator LootboxDispenser::EnablePoll() {
    _isADSLoading = true;
    if (engine::Button* b = _adsButton ? _adsButton->GetComponent<engine::Button>() : nullptr) b->interactable = false;
    if (_ADSButtonText) _ADSButtonText->color = kGrey;
    if (_ADSButtonImage) _ADSButtonImage->color = kGrey;
    Show(_loadImage, true);
    for (;;) {
        // Yields before the first check, so the locked look stays for at least one fixed step even
        // when an advertisement is ready already.
        co_yield engine::WaitForFixedUpdate{};
        if (!_isPanelActive) co_return;
        if (DeviceOnline() && RewardReady()) {
            StartCoroutine(DisablePoll());
            co_return;
        }
    }
}

// The other half of the pair: unlocks the button and watches for a lost connection, which hands
// control back to EnablePoll.
engine::IEnumerator LootboxDispenser::DisablePoll() {
    _isADSLoading = false;
    if (engine::Button* b = _adsButton ? _adsButton->GetComponent<engine::Button>() : nullptr) b->interactable = true;
    if (_ADSButtonText) _ADSButtonText->color = kWhite;
    if (_ADSButtonImage) _ADSButtonImage->color = kWhite;
    Show(_loadImage, false);
    for (;;) {
        co_yield engine::WaitForFixedUpdate{};
        if (!_isPanelActive) co_return;
        if (!DeviceOnline()) {
            StartCoroutine(EnablePoll());
            co_return;
        }
    }
}

void LootboxDispenser::Update() {
    // Turns by one degree per frame and not per second, so the speed follows the frame rate.
    if (_lootBoxShine) _lootBoxShine->SetLocalRotation(_lootBoxShine->localRotation() * engine::Quaternion::Euler(0, 0, -1));
    // Advances three units per second and restarts at 2, a cycle of about two thirds of a second.
    _animationTime += engine::Time::deltaTime() * 3;
    if (_animationTime >= 2) _animationTime = 0;
    if (_isADSLoading && _loadImage) {
        engine::Transform* t = _loadImage->transform();
        t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, 3));
    }
}

void LootboxDispenserAnimator::OnEnable() {
    // Scaled to zero here so that neither image shows at full size before the first Update.
    // _lerpTime is not touched, as Update resets it at the end of a run.
    if (_lootBoxIcon) _lootBoxIcon->SetLocalScale({0, 0, 0});
    if (_lootBoxShine) _lootBoxShine->SetLocalScale({0, 0, 0});
    _isShowAnimation = true;
}

void LootboxDispenserAnimator::Update() {
    _lerpTime += engine::Time::deltaTime() * _animationSpeed;
    const float shine = TavrinTween::TTween::OutBack(_lerpTime, 3);
    // An elastic curve can swing below zero, which would mirror the icon, so the scale stops at 0.
    const float icon = std::max(TavrinTween::TTween::OutElastic(_lerpTime, _lootAmplitude, 1), 0.0f);
    if (_lootBoxShine) _lootBoxShine->SetLocalScale({shine, shine, shine});
    if (_lootBoxIcon) _lootBoxIcon->SetLocalScale({icon, icon, icon});
    if (_lerpTime < 1) return;
    // Reset for the next run before the component disables itself; enabling it again plays the
    // animation from the start.
    _lerpTime = 0;
    _isShowAnimation = false;
    SetEnabled(false);
    // Ends the icon at exactly full size, since the last frame can overshoot _lerpTime 1 and the
    // curve need not give 1 there.
    if (_lootBoxIcon) _lootBoxIcon->SetLocalScale({1, 1, 1});
}

void LootBoxSocketSizeSetter::UpdateSize(bool hasButtons) {
    if (_rectTransform) _rectTransform->sizeDelta = {kWidth, hasButtons ? kHeightWithButtons : kDefaultHeight};
}

}  // namespace Tolvern
