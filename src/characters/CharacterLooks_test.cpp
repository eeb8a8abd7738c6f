// The looks of a character and of the showcase: selection glow and outlines, the info bar's
// team and badges, poison effects, the upgrade glow, shared bones and the liquid head.
#include <gtest/gtest.h>

#include "characters/BonesAttacher.h"
#include "characters/CharacterPoisonHandler.h"
#include "characters/CharacterRenderer.h"
#include "characters/CharacterUpgradeAnimation.h"
#include "characters/InfoBar.h"
#include "characters/LiquidHeadHandler.h"
#include "characters/MenuCharacterSkin.h"
#include "core/Colors/ColorHolder.h"
#include "economy/ShopItem.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/storage/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/WaitCustom.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Material;

// Fixture for components built by hand, with their template fields filled in by each test instead
// of by a scene.
class CharacterLooksTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The colours must be loaded and shuffled before each test, since the expectations read
        // the same ColorHolder tables as the code under test.
        ColorHolder::LoadDefault();
        ColorHolder::RanndomizeColors(12);
    }
    // Builds an object with a renderer of type R and n separate materials, so a test can tell
    // exactly which slot was written.
    template <class R>
    static R* WithMaterials(const char* name, int n) {
        auto* r = GameObject::Create(name)->AddComponent<R>();
        std::vector<std::shared_ptr<Material>> all;
        for (int i = 0; i < n; ++i) all.push_back(std::make_shared<Material>(nullptr));
        r->SetSharedMaterials(all);
        return r;
    }
};

TEST_F(CharacterLooksTest, SelectionLightsTheGlassAndTheSecondOutline) {
    auto* r = GameObject::Create("Character")->AddComponent<CharacterRenderer>();
    r->_bagRenderer = WithMaterials<engine::SkinnedMeshRenderer>("Bag", 1);
    // The glass is the second material of the head, so the head needs two for the selection glow
    // to have any effect.
    r->_headRenderer = WithMaterials<engine::SkinnedMeshRenderer>("Head", 2);
    r->_liquidRenderer = WithMaterials<engine::MeshRenderer>("Liquid", 1);
    auto* body = WithMaterials<engine::SkinnedMeshRenderer>("BodySkin", 3);
    r->SetBodySkinRenderer(body);
    r->UpdateTeamColor(Team::Team3);
    const TeamColors& colors = ColorHolder::RandomizedTeam(Team::Team3);
    EXPECT_EQ(r->_bagRenderer->material()->GetColor("_Color"), colors.Character);
    EXPECT_EQ(r->_liquidRenderer->material()->GetColor("_EdgrColor"), colors.Liquid.EdgeColor);
    // The body skin has three materials and the outline goes to all of them, unlike the flash
    // further down.
    for (auto& m : body->materials()) EXPECT_FLOAT_EQ(m->GetFloat("_OutlineScale"), 0.07f);

    r->SetSelected();
    EXPECT_FLOAT_EQ(r->_headRenderer->materials()[1]->GetFloat("_GlowPower"), 1.73f);
    EXPECT_EQ(r->_headRenderer->materials()[1]->GetColor("_GlowColor"), ColorHolder::SelectOutlineColor());
    for (auto& m : body->materials()) EXPECT_FLOAT_EQ(m->GetFloat("_OutlineScale2"), 0.3f);
    r->SetUnSelected();
    // Unselecting writes the default glow of 3.02, which is higher than the selected 1.73, and
    // sets the second outline to 0 without touching the first.
    EXPECT_FLOAT_EQ(r->_headRenderer->materials()[1]->GetFloat("_GlowPower"), 3.02f);
    EXPECT_FLOAT_EQ(r->_bagRenderer->material()->GetFloat("_OutlineScale2"), 0);

    // The flash reaches the skin's first two materials only.
    r->SetFlashAmount(1);
    EXPECT_EQ(body->materials()[1]->GetFloat("_Flash"), 1);
    EXPECT_EQ(body->materials()[2]->GetFloat("_Flash"), 0);
    r->SetBodySkinRenderer(nullptr);
    // With no body skin worn, this flash reset reaches the bag and the liquid only, so the old
    // skin keeps the 1 it was given before.
    r->SetFlashAmount(0);
    EXPECT_EQ(body->materials()[0]->GetFloat("_Flash"), 1);  // no longer worn
}

TEST_F(CharacterLooksTest, InfoBarTeamBadgesAndRecharge) {
    auto* bar = GameObject::Create("Bar")->AddComponent<InfoBar>();
    bar->_barRenderer = WithMaterials<engine::MeshRenderer>("Fill", 1);
    bar->_rechargeRenderer = WithMaterials<engine::MeshRenderer>("Recharge", 1);
    bar->_playerName = GameObject::Create("Name")->AddComponent<engine::Text>();
    bar->_healthText = GameObject::Create("Health")->AddComponent<engine::Text>();
    bar->_mvp = GameObject::Create("MVP");
    // The badge is switched on first so that SetTeam can be seen to hide it.
    bar->EnableMVP();
    EXPECT_TRUE(bar->_mvp->activeSelf());
    bar->SetTeam(Team::Team2);
    EXPECT_FALSE(bar->_mvp->activeSelf());
    EXPECT_EQ(bar->_playerName->color, ColorHolder::RandomizedTeam(Team::Team2).InfoColor.NameColor);
    // The count is taken after SetTeam, so the one extra refresh expected below comes from SetName
    // alone.
    const auto refreshes = bar->_playerName->layoutRefreshCount();
    bar->SetName("Kaori");
    EXPECT_EQ(bar->_playerName->layoutRefreshCount(), refreshes + 1);
    // Health is cut to a whole number, not rounded: 149.9 shows as 149.
    bar->ResetUI(149.9f, 300);
    EXPECT_EQ(bar->_healthText->text(), "149");
    // The health fill is clamped, so 1.7 becomes 1. The recharge fill below is passed on as it is.
    bar->SetFillAmount(1.7f);
    EXPECT_EQ(bar->_barRenderer->material()->GetFloat("_FillAmount"), 1);
    bar->ShowRechargeField();
    EXPECT_TRUE(bar->_rechargeRenderer->enabled);
    bar->SetRechargeAmount(1.5f);  // unclamped
    EXPECT_EQ(bar->_rechargeRenderer->material()->GetFloat("_FillAmount"), 1.5f);
    bar->HideRechargeField();
    EXPECT_FALSE(bar->_rechargeRenderer->enabled);
    // Despite its name, GetCos gives 0 at 0, where a plain cosine would give 1.
    EXPECT_NEAR(InfoBar::GetCos(0), 0, 1e-6);
}

TEST_F(CharacterLooksTest, PoisonHitPlaysBothParticles) {
    auto* h = GameObject::Create("Poison")->AddComponent<CharacterPoisonHandler>();
    h->_poisonParticle = GameObject::Create("P")->AddComponent<engine::ParticleSystem>();
    h->_hitParticle = GameObject::Create("H")->AddComponent<engine::ParticleSystem>();
    // Both systems are stopped first, so that playing afterwards can only come from OnHit.
    h->_poisonParticle->Stop();
    h->_hitParticle->Stop();
    h->OnHit();
    EXPECT_TRUE(h->_poisonParticle->isPlaying());
    EXPECT_TRUE(h->_hitParticle->isPlaying());
}

// Two upgrade clicks 0.1 s apart: the second pulse starts from the first click's values.
TEST_F(CharacterLooksTest, UpgradeGlowRestartsFromTheFirstStart) {
    GameObject::Create("Runner")->AddComponent<WaitCustom>();
    auto* model = GameObject::Create("Showcase");
    // The model stays inactive until the fields are set, so its components wake up with them in
    // place.
    model->SetActive(false);
    auto* menu = model->AddComponent<MenuCharacterSkin>();
    auto* anim = model->AddComponent<CharacterUpgradeAnimation>();
    anim->_UICharacter = model->transform();
    anim->_targetFresnel = ColorPower(engine::Color::red, 9);
    anim->_particleSystem = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    model->SetActive(true);
    auto* body = WithMaterials<engine::SkinnedMeshRenderer>("Body", 1);
    // A glow of 2 is the resting value that the pulse has to leave from and come back to.
    body->material()->SetFloat("_GlowPower", 2);
    menu->_currentBodySkin = body->gameObject();

    anim->OnHealthUpgrade();
    StepFrames(6);  // 0.1 s at speed 6: a little past the peak
    // The glow must be clearly above 2 at the second click, otherwise the next check could not
    // tell a resting start from a mid-pulse one.
    EXPECT_GT(body->material()->GetFloat("_GlowPower"), 2.5f);
    anim->OnHealthUpgrade();
    // The second pulse starts from 2, not from the raised glow of the moment. Otherwise quick
    // clicks would leave the skin brighter each time.
    EXPECT_FLOAT_EQ(anim->_currentBodyAnimation->_startFresnel.Power, 2);
    // At the same rate 30 frames are 0.5 s, enough for the second pulse to end and put the glow
    // back to exactly 2.
    StepFrames(30);
    EXPECT_FLOAT_EQ(body->material()->GetFloat("_GlowPower"), 2);
    EXPECT_TRUE(anim->_particleSystem->isPlaying());

    // The developer key T runs it too, in developer builds only.
    for (bool developer : {false, true}) {
        engine::Application::isDebugBuild = developer;
        // Stopped on each pass, so the check sees only what the key did. The release further down
        // gets its own frame so the next pass makes a fresh press.
        anim->_particleSystem->Stop();
        engine::Input::SetKey(engine::KeyCode::T, true);
        StepFrame();
        engine::Input::SetKey(engine::KeyCode::T, false);
        StepFrame();
        EXPECT_EQ(anim->_particleSystem->isPlaying(), developer);
    }
    // The flag is global, so it is put back for the tests that follow.
    engine::Application::isDebugBuild = false;
}

TEST_F(CharacterLooksTest, SkinsShareOneSkeleton) {
    auto* model = GameObject::Create("Model");
    model->SetActive(false);
    auto* reference = WithMaterials<engine::SkinnedMeshRenderer>("Ref", 1);
    // The bone list only has to be recognisable, so two existing transforms serve as the skeleton.
    reference->bones = {model->transform(), reference->transform()};
    auto* skin = WithMaterials<engine::SkinnedMeshRenderer>("Skin", 1);
    skin->transform()->SetParent(model->transform(), false);
    skin->gameObject()->SetActive(false);  // hidden skins get the bones too
    // The reference is set while the model is still inactive, and activating it is what hands out
    // the bones.
    model->AddComponent<BonesAttacher>()->_bones = reference;
    model->SetActive(true);
    EXPECT_EQ(skin->bones, reference->bones);
}

TEST_F(CharacterLooksTest, LiquidHeadFollowsTheHeadItem) {
    // The item database is shared between tests and these items are locals, so it is emptied here
    // and again before they go out of scope.
    ShopItem::ClearDatabase();
    HeadShopItem liquid;
    liquid._id = 40;
    liquid._hasLiquidHead = true;
    liquid.OnEnableAsset();
    BodyShopItem body;
    body._id = 41;
    body.OnEnableAsset();
    auto* h = GameObject::Create("Head")->AddComponent<LiquidHeadHandler>();
    std::vector<bool> seen;
    // Every event is recorded, so the final check proves that a body id or an unknown id raises
    // none at all, not even a false.
    h->OnChangeIsActiveState.AddListener([&](bool v) { seen.push_back(v); });
    h->HeadSkinChanged(40);
    h->HeadSkinChanged(41);  // a body: nothing
    h->HeadSkinChanged(-3);  // unknown: nothing
    EXPECT_EQ(seen, std::vector<bool>{true});
    ShopItem::ClearDatabase();
}

}  // namespace
