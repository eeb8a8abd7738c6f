/*
 * Exercises box opening and closing, the cloth button and the box scene's parts with components
 * built in a test world. The first fixture wires three boxes, a menu panel and a button group into
 * a container and counts the static open and close events; the cloth fixture builds on it and adds
 * the button with its view and progress bar. The last group needs no container and tests lighting,
 * the flip-book and the camera pose alone. Frames are stepped by hand where work is deferred past
 * the current call.
 */
#include "economy/boxes/BoxContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/boxes/BoxSceneProps.h"
#include "economy/boxes/BoxTestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "economy/LootboxSlotsController.h"
#include "platform/Analitycs.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class Boxes : public testing::BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        gun = MakeBox<GunLootbox>(0);
        cloth = MakeBox<SkinLootbox>(1);
        large = MakeBox<LargeLootbox>(2);
        container = GameObject::Create("BoxContainer")->AddComponent<BoxContainer>();
        // The order matters, since the position in this list is the index the openings below use.
        container->_lootBoxes = {gun, cloth, large};
        container->_wallet = wallet;
        container->_lootboxAnalytic = analytic;
        menuPanel = GameObject::Create("MenuPanel");
        buttons = GameObject::Create("BoxButtons");
        container->_mainManuPanels = {menuPanel};
        container->_avaliableLootBoxButtonGroup = buttons;
        opens = closes = 0;
        BoxContainer::OnLootBoxOpen.Add([this] { ++opens; });
        BoxContainer::OnLootBoxClose.Add([this] { ++closes; });
        // Gives the container's Start time to get past its wait for the first frame and fill the
        // closed-loot dictionaries before a test opens anything.
        StepFrames(3);
    }
    GunLootbox* gun = nullptr;
    SkinLootbox* cloth = nullptr;
    LargeLootbox* large = nullptr;
    BoxContainer* container = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* buttons = nullptr;
    int opens = 0, closes = 0;
};

TEST_F(Boxes, OpeningShowsTheBoxHidesTheMenuAndASecondOpeningWaitsForTheClose) {
    container->OpenBoxByIndex(2, false, false);
    EXPECT_TRUE(large->gameObject()->activeSelf());
    EXPECT_FALSE(menuPanel->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(container->GetLootContainer(2), large->_lootContainer);
    EXPECT_EQ(container->GetLootContainer(3), nullptr);

    // Refused while shown: nothing is granted for a box the player does not see.
    const int gunOpens = analytic->OrangeLootboxData.OpenCount;
    container->OpenBoxByIndex(0, false, false);
    EXPECT_TRUE(logs().Contains("A loot box is already open: box 0 is not opened until it closes"));
    EXPECT_EQ(analytic->OrangeLootboxData.OpenCount, gunOpens);
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    EXPECT_EQ(opens, 1);

    // The box generates its contents after the opening call has returned, so it gets some frames
    // before it is closed.
    StepFrames(10);
    container->CloseLootBox();
    EXPECT_FALSE(large->gameObject()->activeSelf());
    EXPECT_TRUE(menuPanel->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_EQ(closes, 1);
    container->OpenBoxByIndex(0, false, false);
    // The refused attempt left the count alone, so one real opening makes it exactly gunOpens + 1.
    // The count rises inside the call, with no frame stepped in between.
    EXPECT_EQ(analytic->OrangeLootboxData.OpenCount, gunOpens + 1);
    container->OpenBoxByIndex(7, false, false);  // shown: refused before the index is looked at
    container->CloseLootBox();
    // With nothing shown, the same call now gets as far as the index check and logs the other
    // message.
    container->OpenBoxByIndex(7, false, false);
    EXPECT_TRUE(logs().Contains("No loot box with index 7"));
}

// Records each state passed to ChangeOtherStates, so a test can check both the value and the
// number of calls. It returns no timer, so no slot is saved through it.
class RecordingSlots : public LootboxSlotsController {
public:
    std::vector<int> rule;
    int SlotCounts() const override { return 3; }
    PersonalLootboxTimer* GetPersonalLootboxTimer(int) override { return nullptr; }
    void ChangeOtherStates(int state) override { rule.push_back(state); }
};

// Every opening re-applies the slots' one-timer rule as after an emptied slot, and the observer
// forwards the container's events to its scene-wired ones.
TEST_F(Boxes, AnOpeningTellsTheSlotsAndTheObserver) {
    RecordingSlots slots;
    container->_lootboxSlotsController = &slots;
    auto* observer = GameObject::Create("Observer")->AddComponent<BoxContainerObserver>();
    int seenOpen = 0, seenClose = 0;
    observer->_onLootBoxOpen.AddListener([&] { ++seenOpen; });
    observer->_onLootBoxClose.AddListener([&] { ++seenClose; });
    container->OnOpenBoxByLiitleLootboxButtonClick(-1, 0, false, false);
    EXPECT_EQ(slots.rule, std::vector<int>{BoxContainer::EmptySlotStateIndex});
    container->CloseLootBox();
    // Disabling removes both listeners, so the opening that follows is not forwarded and both
    // counts stay at 1.
    observer->SetEnabled(false);
    container->OpenBoxByIndex(1, false, false);
    EXPECT_EQ(seenOpen, 1);
    EXPECT_EQ(seenClose, 1);
    // slots lives on this test's stack, so the container must let go of it before the test ends.
    container->_lootboxSlotsController = nullptr;
}

TEST_F(Boxes, ClosingBeforeAnyOpeningResetsTheLargeBox) {
    // No opening has set _lootBox, so CloseLootBox falls back to index 2; the cleared mark shows
    // that the reset reached the loots listed in that box.
    large->_lootsToGet = {Loot("RollerLootSO")};
    Loot("RollerLootSO")->_isMarkAsUsed = true;
    container->CloseLootBox();
    EXPECT_FALSE(Loot("RollerLootSO")->_isMarkAsUsed);
    EXPECT_EQ(container->_lootBox, large);
}

// A box scene opened and closed many times leaves nothing behind.
TEST_F(Boxes, OpeningAndClosingAHundredTimesLeavesNoObjectOrSubscription) {
    auto count = [] { return engine::FindObjectsOfType<engine::GameObject>(true).size(); };
    // One full cycle runs before the baseline is taken, so objects created once on first use are
    // not mistaken for a leak.
    container->OpenBoxByIndex(0, false, false);
    StepFrames(5);
    container->CloseLootBox();
    StepFrames(2);
    const size_t objects = count();
    const int upgradeListeners = static_cast<int>(Loot("PistolLootSO")->OnUpgrade.HasListeners());
    for (int i = 0; i < 100; ++i) {
        // The remainder goes through the boxes in turn: box 0 opens 34 times, boxes 1 and 2 open
        // 33 times each. A refused opening would leave the total of 101 short.
        container->OpenBoxByIndex(i % 3, false, false);
        StepFrames(8);
        container->CloseLootBox();
    }
    StepFrames(2);
    EXPECT_EQ(count(), objects);
    EXPECT_EQ(static_cast<int>(Loot("PistolLootSO")->OnUpgrade.HasListeners()), upgradeListeners);
    EXPECT_EQ(opens, 101);
    EXPECT_EQ(closes, 101);
}

// Adds the cloth button to the container world. Only the token item and the container are assigned
// to it; Awake has to find the view, the animation and the button on the same object.
class ClothButton : public Boxes {
protected:
    void SetUp() override {
        Boxes::SetUp();
        GameObject* go = GameObject::Create("ClothLootboxButton");
        // Kept inactive until everything is wired, because OnEnable already asks the container
        // whether a skin is left.
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        view = go->AddComponent<ClothLootboxView>();
        view->_comingSoonText = GameObject::Create("ComingSoon");
        view->_lootboxCount = GameObject::Create("Count")->AddComponent<engine::Text>();
        GameObject* bar = GameObject::Create("Bar");
        progress = bar->AddComponent<ProgressbarView>();
        progress->_lootboxAnimation = bar->AddComponent<engine::Animation>();
        progress->_lootboxAnimation->AddClip(*content->Clip("ClothLootboxReady"));
        progress->_lootboxAnimation->AddClip(*content->Clip("ClothLootboxIdle"));
        progress->_progressImage = bar->AddComponent<engine::Image>();
        progress->_progressSlide = bar->AddComponent<engine::RectTransform>();
        // Anchors at the parent's edges and a zero size delta put both offsets at 0, so the right
        // offset checked later is the inset alone.
        progress->_progressSlide->anchorMin = {0, 0};
        progress->_progressSlide->anchorMax = {1, 1};
        progress->_progressSlide->sizeDelta = {0, 0};
        view->_progressbarView = progress;
        animation = go->AddComponent<engine::Animation>();
        animation->AddClip(*content->Clip("ClothLootboxNotEnough"));
        cloth_ = go->AddComponent<ClothLootboxButton>();
        cloth_->_clothLootboxSO = static_cast<MultiplyLootSO*>(content->ClothToken());
        cloth_->_boxContainer = container;
        go->SetActive(true);
        StepFrames(3);
    }
    // Sets the total to n by adding the difference, which is negative when the player holds more.
    // No refresh is called here, so the tests also rely on the item's event reaching the button.
    void Tokens(int n) {
        auto* tokens = static_cast<MultiplyLootSO*>(content->ClothToken());
        tokens->AddCards(n - tokens->PlayerHaveCards());
    }
    engine::Button* button = nullptr;
    ClothLootboxView* view = nullptr;
    ProgressbarView* progress = nullptr;
    engine::Animation* animation = nullptr;
    ClothLootboxButton* cloth_ = nullptr;
};

TEST_F(ClothButton, TooFewTokensShowTheCountAndOpenNothing) {
    Tokens(7);  // of 10
    EXPECT_EQ(view->_lootboxCount->text(), "7/10");
    // (1 - 0.7) * 86 + 0.85 = 26.65, negative because the right edge is pulled inwards.
    EXPECT_NEAR(progress->_progressSlide->offsetMax().x, -26.65f, 1e-3);
    EXPECT_TRUE(progress->_lootboxAnimation->IsPlaying("ClothLootboxIdle"));
    EXPECT_EQ(progress->_progressImage->color.r, progress->_notReadyColor.r);
    cloth_->OnButtonClick();
    EXPECT_TRUE(animation->IsPlaying("ClothLootboxNotEnough"));
    EXPECT_FALSE(container->IsBoxShown());
    EXPECT_EQ(opens, 0);
}

TEST_F(ClothButton, EnoughTokensPayTheLevelReportAndOpenTheClothBox) {
    Tokens(12);
    EXPECT_TRUE(progress->_lootboxAnimation->IsPlaying("ClothLootboxReady"));
    cloth_->OnButtonClick();
    EXPECT_EQ(static_cast<MultiplyLootSO*>(content->ClothToken())->PlayerHaveCards(), 2);
    EXPECT_TRUE(container->IsBoxShown());
    EXPECT_EQ(container->_selectedLootBoxIndex, 1);
    bool reported = false;
    // Parameter values are variants, so the type is tested before std::get, which would throw on
    // another type.
    for (const auto& e : Analitycs::SentEvents())
        for (const auto& [key, value] : e.parameters)
            if (std::holds_alternative<std::string>(value) && std::get<std::string>(value) == "lootbox_cloth_open_in_shop")
                reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(ClothButton, WithEverySkinOpenTheButtonIsOffAndSaysComingSoon) {
    // The loots are opened before the tokens change, because the token event is what makes the
    // button look at the container again.
    for (LootSO* l : content->Group("ClothGroup")->LootSO) l->OpenLoot();
    Tokens(30);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(view->_comingSoonText->activeSelf());
    EXPECT_TRUE(progress->_isComingSoonStatus);
    // Called directly, so OnButtonClick's token check plays no part; the lack of a closed skin
    // stops it before any of the 30 tokens are taken.
    cloth_->Upgrade();
    EXPECT_FALSE(container->IsBoxShown());
    EXPECT_EQ(static_cast<MultiplyLootSO*>(content->ClothToken())->PlayerHaveCards(), 30);
}

// --- the box scene's pieces

class BoxScene : public engine::testing::EngineTest {};

TEST_F(BoxScene, BoxLightUsesTheKindsColoursAndTheNormalLightRestoresTheScenes) {
    // The ambient light is a global setting, so the old value is kept and put back at the end.
    const engine::Color before = engine::RenderSettings::ambientLight;
    engine::RenderSettings::ambientLight = engine::Color(0.1f, 0.2f, 0.3f, 1);
    GameObject* go = GameObject::Create("Lights");
    auto* light = go->AddComponent<LightSettings>();
    light->_lootboxSceneCamera = GameObject::Create("BoxCamera")->AddComponent<engine::Camera>();
    light->_lootboxSceneCamera->SetEnabled(false);
    light->_waterPlane = GameObject::Create("Water");
    light->_weaponLightColor.CameraColor = engine::Color(1, 0.5f, 0, 1);
    light->_clothLightColor.CameraColor = engine::Color(0.4f, 0.3f, 0.9f, 1);
    StepFrames(3);
    struct Case {
        int box;
        float red;
    };
    // Boxes 0 and 2 share the weapon colour with red 1, while box 1 uses the cloth colour with red
    // 0.4. One loop over all three also checks that each return to normal light leaves the scene
    // ready for the next box.
    for (Case c : std::vector<Case>{{0, 1}, {1, 0.4f}, {2, 1}}) {
        light->SetBoxLight(c.box);
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor.r, c.red) << c.box;
        EXPECT_FLOAT_EQ(light->_lootboxSceneCamera->backgroundColor.r, c.red) << c.box;
        EXPECT_TRUE(light->_lootboxSceneCamera->enabled());
        EXPECT_FALSE(light->_waterPlane->activeSelf());
        EXPECT_EQ(engine::RenderSettings::ambientLight.r, light->_boxSceneAmbientColor.r);
        light->SetNormalLight();
        EXPECT_FLOAT_EQ(engine::RenderSettings::ambientLight.b, 0.3f) << c.box;
        EXPECT_FALSE(light->_lootboxSceneCamera->enabled());
        EXPECT_TRUE(light->_waterPlane->activeSelf());
    }
    engine::RenderSettings::ambientLight = before;
}

TEST_F(BoxScene, AFlipBookShowsOneChildAtATimeAndStopsWithNoneShown) {
    GameObject* go = GameObject::Create("FlipBook");
    for (int i = 0; i < 4; ++i) {
        GameObject* c = GameObject::Create("Frame");
        c->transform()->SetParent(go->transform(), false);
        c->SetActive(false);
    }
    auto* flip = go->AddComponent<FrameMeshAnimator>();
    flip->_speed = 60;  // one child a frame at 60 fps
    // Lists every active child, so an overlap would show up as two entries and a finished run as
    // an empty list.
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            if (go->transform()->GetChild(i)->gameObject()->activeSelf()) on.push_back(i);
        return on;
    };
    flip->Play();
    EXPECT_EQ(shown(), std::vector<int>{0});
    std::vector<std::vector<int>> frames;
    for (int i = 0; i < 4; ++i) {
        StepFrame();
        frames.push_back(shown());
    }
    // Sampled after each step; child 0 was already checked right after Play. The two empty lists
    // show that the run ends and does not wrap round to the start.
    EXPECT_EQ(frames, (std::vector<std::vector<int>>{{2}, {3}, {}, {}}));
    EXPECT_FALSE(flip->_isPlaying);
    EXPECT_EQ(flip->_charge, 0);
    EXPECT_EQ(flip->_activeIndex, 0);
}

TEST_F(BoxScene, TheMenuCameraPoseComesBackWhenABoxCloses) {
    GameObject* cam = GameObject::Create("MenuCamera");
    cam->transform()->SetLocalPosition({1, 2, 3});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    GameObject* holder = GameObject::Create("View");
    // The holder is switched on only once the camera is assigned and posed, since the view takes
    // its default pose at that moment; no frame is stepped before the camera is moved away.
    holder->SetActive(false);
    auto* view = holder->AddComponent<CameraView>();
    view->_cameratransform = cam->transform();
    holder->SetActive(true);
    cam->transform()->SetLocalPosition({9, 9, 9});
    cam->transform()->SetLocalEulerAngles({10, 20, 0});
    camera->fieldOfView = 70;
    view->SetDefaultCameraView();
    EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(cam->transform()->localEulerAngles().y, 0, 1e-3);
    EXPECT_EQ(camera->fieldOfView, 40);
}

}  // namespace
}  // namespace Tolvern
