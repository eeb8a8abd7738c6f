/*
 * Builds the menu's loot-box slots with their shared info panel, timers and restore from the
 * saves, and adds the box offer to the match result screen. BuildLootboxSlots makes the box kinds
 * first, then the reward counter, the panel and the three slots, and last the controller that is
 * given them all, since each step stores pointers to what came before. Clicks go from a button
 * straight to a method of its slot, panel or dispenser, while GameTime's static events drive the
 * restore. BindPostMatchOffer works on its own: it fills a dispenser's fields with newly made
 * objects and ties its events to them. Listeners on static events and button clicks hold handles,
 * so they do nothing once their target is gone.
 */
#include "scenes/LootboxSlotsScene.h"

#include <string>

#include "economy/LootboxDispenser.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "scenes/SceneWiring.h"
#include "scenes/SoundBank.h"
#include "ui/WinController.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Child;

namespace {

// Both anchors sit at the parent's bottom centre, so position is measured from there and sizeDelta
// is the full size. With position {-300, 300}, the rect lies 300 left of the centre line and 300
// above the bottom edge.
GameObject* Rect(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return go;
}

// The Image gives the button a graphic that taps can hit; BindPostMatchOffer also fetches it again
// with GetComponent.
engine::Button* Button(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Rect(parent, name, position, size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// The object comes back inactive, but callers still add components and children to it and keep
// pointers to them.
GameObject* Hidden(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    go->SetActive(false);
    return go;
}

// The click captures a handle and not the raw target, so a click that arrives after the target is
// destroyed finds null and is dropped.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*method)()) {
    engine::Handle<T> handle(target);
    button->onClick.AddPersistent(handle, std::function<void()>([handle, method] {
                                      if (T* t = handle.Get()) (t->*method)();
                                  }));
}

// Makes the one panel that every slot and its timer share. The counter must exist already, because
// the advertisement button's RewardButton keeps a pointer to it.
LootBoxInfoPanel* BuildPanel(GameObject* menu, RewardShowCounter* counter) {
    GameObject* root = Child(menu, "LootBoxInfoPanel");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 5;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // A match of 1 scales by height alone: a screen 1440 high gives 1440 / 1080 = 1.33 whatever
    // its width, so the vertical layout always fits.
    scaler->matchWidthOrHeight = 1;
    auto* raycaster = root->AddComponent<engine::GraphicRaycaster>();
    auto* panel = root->AddComponent<LootBoxInfoPanel>();
    panel->_sounds = SoundBank::Current();
    panel->_canvas = canvas;
    panel->_graphicRaycaster = raycaster;
    // The panel starts closed by turning off drawing and tap detection only. The object itself
    // stays active, and so do the components on it.
    canvas->SetEnabled(false);
    raycaster->SetEnabled(false);

    engine::Button* start = Button(root, "StartTimerButton", {-300, 300}, {360, 140});
    panel->_startTimerButton = start->gameObject();
    panel->_startButton = start;
    panel->_startText = Child(start->gameObject(), "Text");
    panel->_startText->AddComponent<engine::Text>()->SetText("Start");
    engine::Button* ready = Button(root, "ReadyButton", {300, 300}, {360, 140});
    panel->_readyButton = ready->gameObject();
    // Zero scale hides this button while it stays active, unlike the parts made with Hidden;
    // activating it is not enough to show it, its scale has to grow.
    ready->transform()->SetLocalScale({0, 0, 0});
    OnClick(ready, panel, &LootBoxInfoPanel::OnOpenButtonClick);
    engine::Button* ads = Button(root, "ADSButton", {0, 520}, {360, 140});
    panel->_ADSButton = ads;
    // One animator serves both the panel and the RewardButton below, so both act on the same
    // state.
    panel->_ADSButtonAnimator = ads->gameObject()->AddComponent<SlotAnimator>();
    auto* reward = ads->gameObject()->AddComponent<RewardButton>();
    reward->_rewardShowCounter = counter;
    reward->_button = ads;
    reward->_revardCount = Child(ads->gameObject(), "Count")->AddComponent<engine::Text>();
    reward->_slotAnimator = panel->_ADSButtonAnimator;
    engine::Button* close = Button(root, "CloseButton", {700, 900}, {120, 120});
    OnClick(close, panel, &LootBoxInfoPanel::OnButtonClose);
    panel->_timeStartInfo = Child(root, "TimeStartInfo")->AddComponent<engine::Text>();
    panel->_timerPanel = Hidden(root, "TimerPanel");
    // The text sits on the hidden object itself, so it appears and disappears with the timer
    // panel.
    panel->_timer = panel->_timerPanel->AddComponent<engine::Text>();
    panel->_noInternetPanel = Hidden(root, "NoInternet");
    panel->_lootBoxImage = Child(root, "Box")->AddComponent<engine::Image>();
    GameObject* gems = Child(root, "GemsButton");
    auto* gemsButton = gems->AddComponent<GemsButton>();
    gemsButton->_lootboxInfoPanel = panel;
    gemsButton->_priceText = gems->AddComponent<engine::Text>();
    return panel;
}

}  // namespace

// All three objects must be non-null, as they are used unchecked. The returned parts are plain
// pointers to components owned by their game objects.
LootboxSlotsParts BuildLootboxSlots(GameObject* menu, GameObject* menuCanvas, GameObject* controllers) {
    LootboxSlotsParts parts;
    auto* kinds = controllers->AddComponent<LootboxKinds>();
    const char* sprites[3] = {"GunLootbox", "ClothLootbox", "LargeLootbox"};
    for (int i = 0; i < 3; ++i) {
        // The index, picture and disabled picture must stay in step: i = 1 gives item index 1,
        // "ClothLootbox" and "ClothLootboxDisabled".
        kinds->regular[i]._lootboxItemIndex = i;
        kinds->regular[i]._lootboxTimeToOpen = PersonalLootboxTimer::kRegularSeconds;
        kinds->regular[i]._lootboxSprite = sprites[i];
        kinds->regular[i]._disabledlootbox = std::string(sprites[i]) + "Disabled";
    }
    // The short box is the gun box again, with the same index and pictures as regular[0]; only its
    // opening time differs.
    kinds->shortBox._lootboxItemIndex = 0;
    kinds->shortBox._lootboxTimeToOpen = PersonalLootboxTimer::kShortSeconds;
    kinds->shortBox._lootboxSprite = sprites[0];
    kinds->shortBox._disabledlootbox = std::string(sprites[0]) + "Disabled";

    // The counter lives on an object that stays active, so its countdown runs during matches.
    parts.counter = controllers->AddComponent<RewardShowCounter>();
    parts.panel = BuildPanel(menu, parts.counter);

    GameObject* row = Child(menuCanvas, "LootboxSlots");
    row->AddComponent<engine::RectTransform>();
    std::vector<LootboxSlot*> slots;
    // The slots' centres lie at x = -450, 0 and 450; at a width of 320 that leaves a gap of 130
    // between neighbours.
    for (int i = 0; i < 3; ++i) {
        // Below the hero way's strip at the top and above the cloth-box button in the middle.
        GameObject* holder = Rect(row, ("Slot" + std::to_string(i)).c_str(), {-450.0f + 450.0f * i, 230}, {320, 220});
        GameObject* box = Child(holder, "Box");
        auto* rect = box->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {320, 220};
        box->AddComponent<engine::Image>();
        auto* button = box->AddComponent<engine::Button>();
        auto* view = box->AddComponent<LootBoxUIView>();
        view->_button = button;
        view->_slotAnimator = box->AddComponent<SlotAnimator>();
        view->_empty = Child(box, "Empty");
        view->_box = Hidden(box, "Picture");
        view->_boxImage = view->_box->AddComponent<engine::Image>();
        // The picture lies over the button's own image, so it is kept out of the raycast and taps
        // land on the button.
        view->_boxImage->raycastTarget = false;
        view->_timer = Hidden(box, "Timer");
        view->_noInternetConnectionInfo = Hidden(box, "NoConnection");
        view->_startTimerButton = Hidden(box, "StartTimer");
        view->_ADSOpenButton = Hidden(box, "OpenForADS");
        view->_openButton = Hidden(box, "Open");
        view->_loadingImage = Hidden(box, "Loading");
        view->_lootTimeText = Child(box, "OpenTime")->AddComponent<engine::Text>();
        auto* timer = box->AddComponent<PersonalLootboxTimer>();
        timer->_lootBoxInfoPanel = parts.panel;
        // The text goes on the view's Timer object, so the view's fields must be filled before
        // this line.
        timer->_timerText = view->_timer->AddComponent<engine::Text>();
        auto* slot = box->AddComponent<LootboxSlot>();
        slot->_lootBoxInfoPanel = parts.panel;
        slot->_rewardShowCounter = parts.counter;
        // The click is bound below, but the slot does not react to it until interactable is turned
        // on.
        button->interactable = false;
        OnClick(button, slot, &LootboxSlot::OnLootboxClick);
        // A watched slot advertisement takes one of the counter's advertisement slots.
        Wiring::Bind<RewardShowCounter>(slot->OnAdvertisementWatched, parts.counter,
                                        [](RewardShowCounter* c) {
                                            // When the counter allows no more rewards, the event
                                            // leaves it unchanged.
                                            if (c->IsCanWatchReward()) c->OnRewardWatched();
                                        });
        slots.push_back(slot);
    }
    // The controller after its slots: it takes them when it is created.
    parts.slots = menu->AddComponent<LootboxSlotsController>();
    // Init runs by hand at the end of this block, after the slots, the regular kinds and the short
    // kind are all in place.
    parts.slots->_lootBoxes = slots;
    // The loop must go by reference: the controller keeps the addresses of the elements inside the
    // LootboxKinds component, and a copy would leave it pointing at a dead local. That component
    // therefore has to live as long as the controller.
    for (LootboxSO& kind : kinds->regular) parts.slots->_lootboxesSO.push_back(&kind);
    parts.slots->_shortLootbox = &kinds->shortBox;
    parts.slots->Init();
    controllers->AddComponent<LootboxTimersTicker>()->_lootboxSlotsController = parts.slots;

    // The restore: the saved records come back when the saves load; the online restore runs
    // when the clock has the server time, the offline one when it has none.
    auto* loader = controllers->AddComponent<Saves::LootboxTimeLoader>();
    loader->_lootboxSlotsController = parts.slots;
    // GameTime's events are static and can outlive this menu, hence handles. Each is tested
    // separately, so losing one object does not stop the other's call.
    engine::Handle<Saves::LootboxTimeLoader> handle(loader);
    engine::Handle<RewardShowCounter> counter(parts.counter);
    Saves::GameTime::OnInternetEnable.Add([handle, counter](const std::string& time) {
        if (Saves::LootboxTimeLoader* l = handle.Get()) l->LoadLootboxTime();
        if (RewardShowCounter* c = counter.Get()) c->OnInternetEnable(time);
    });
    Saves::GameTime::OnInternetDisable.Add([handle] {
        if (Saves::LootboxTimeLoader* l = handle.Get()) l->OnDisable_Lootbox();
    });
    // Online, but the time service did not answer: the boxes come back as offline, so none
    // shows as an empty slot a new box could take.
    Saves::GameTime::OnDataInitialized.Add([handle] {
        // Only connected without server time goes on from here. With IsEnterWithInternet true the
        // online restore does the work, and with no connection the OnInternetDisable listener
        // does.
        if (Saves::GameTime::IsEnterWithInternet || !Saves::GameTime::IsConnectedToInternet) return;
        Saves::LootboxTimeLoader* l = handle.Get();
        if (!l) return;
        engine::Debug::LogWarning("The time service did not answer: the loot-box timers wait for the server time");
        l->OnDisable_Lootbox();
    });
    return parts;
}

// With no result window, no dispenser or no "Canvas" child it returns before creating anything,
// and the result screen simply has no offer.
void BindPostMatchOffer(WinController* result, LootboxDispenser* dispenser) {
    // The result window itself hands a won match's box to the dispenser.
    if (!result) return;
    engine::Transform* canvas = result->transform()->Find("Canvas");
    if (!dispenser || !canvas) return;
    // The box offer on the result screen: the box in its socket, and the two choices shown
    // when every slot is full.
    GameObject* socket = Rect(canvas->gameObject(), "BoxOffer", {0, 620}, {247.89f, 152});
    auto* sizer = socket->AddComponent<LootBoxSocketSizeSetter>();
    sizer->_rectTransform = socket->GetComponent<engine::RectTransform>();
    GameObject* shine = Child(socket, "Shine");
    GameObject* icon = Child(socket, "Box");
    dispenser->_boxImage = icon->AddComponent<engine::Image>();
    dispenser->_boxImage->raycastTarget = false;
    // The dispenser and its animator share the same shine and icon objects, so a change made by
    // one shows in the other.
    dispenser->_lootBoxShine = shine->transform();
    auto* animator = socket->AddComponent<LootboxDispenserAnimator>();
    animator->_lootBoxIcon = icon->transform();
    animator->_lootBoxShine = shine->transform();
    dispenser->_textMeshPro = Hidden(socket, "Caption");
    dispenser->_textMeshPro->AddComponent<engine::Text>()->SetText("result.all_slots_full");
    engine::Button* ads = Button(canvas->gameObject(), "OpenForADSButton", {-300, 380}, {360, 140});
    dispenser->_adsButton = ads->gameObject();
    dispenser->_ADSButtonImage = ads->GetComponent<engine::Image>();
    dispenser->_ADSButtonText = Child(ads->gameObject(), "Text")->AddComponent<engine::Text>();
    // As a child of the button, the loading mark is hidden whenever the button is, whatever its
    // own state.
    dispenser->_loadImage = Hidden(ads->gameObject(), "Loading");
    OnClick(ads, dispenser, &LootboxDispenser::OnADSButtonClick);
    engine::Button* looseIt = Button(canvas->gameObject(), "LooseItButton", {300, 380}, {360, 140});
    dispenser->_looseItButton = looseIt->gameObject();
    OnClick(looseIt, dispenser, &LootboxDispenser::OnPanelClose);
    // Both choices are built active and turned off last, so the screen opens without them.
    ads->gameObject()->SetActive(false);
    looseIt->gameObject()->SetActive(false);
    Wiring::Bind<LootBoxSocketSizeSetter, bool>(dispenser->OnSwitchButtons, sizer,
                                                 [](LootBoxSocketSizeSetter* s, bool shown) { s->UpdateSize(shown); });
    Wiring::Bind<LootboxDispenserAnimator>(dispenser->OnShowLootBox, animator,
                                           [](LootboxDispenserAnimator* a) { a->SetEnabled(true); });
    // The screen's leaving closes the offer.
    engine::Handle<LootboxDispenser> handle(dispenser);
    // Leaving runs the same OnPanelClose as the LooseIt button, so after a press of that button it
    // is called a second time and must tolerate that.
    WinController::OnExitMatchEndScene.Add([handle] {
        if (LootboxDispenser* d = handle.Get()) d->OnPanelClose();
    });
}

}  // namespace Tolvern::Scenes
