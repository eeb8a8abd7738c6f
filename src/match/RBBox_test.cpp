// Royal-battle boxes on their template: hits and breaking, the flash, the bar, the broken
// parts, and the scene's box handlers.
#include "match/RBBox.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/BattleRoyalOffMode.h"
#include "match/RBBoxExt.h"
#include "match/RBBoxFlasher.h"
#include "match/RBBoxHealth.h"
#include "match/RBBoxHealthBar.h"
#include "match/RBBoxObserver.h"
#include "match/RBBrokenBox.h"
#include "match/Targets.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/RoyalBattleFighters.h"
#include "ui/AudioSourceProvider.h"
#include "ui/SoundHolder.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

class RBBoxTest : public engine::testing::RoyalBattleFighters {
protected:
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        Scenes::RBBoxValues values;
        values.health = 100;
        values.parts = 3;
        values.partLifeTime = 1;
        values.partLifeTimeRange = 0;
        values.partShrinkTime = 0.15f;
        Scenes::RegisterRoyalBattleTemplates(values);
    }
    RBBox* MakeBox(Vector3 at = {0, 0, 0}) {
        auto* go = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
        go->transform()->SetPosition(at);
        go->SetActive(true);
        return go->GetComponent<RBBox>();
    }
    static float Flash(RBBox* box) {
        return box->GetRenderer()->material()->GetFloat("_Flash");
    }
    static float Fill(RBBox* box) {
        return box->_rBBoxHealth->_healthBar->_meshRenderer->material()->GetFloat("_FillAmount");
    }
};

// The gun's base damage counts per hit whatever the shot carried: 100 health, 30 a hit, the
// fourth hit breaks it, in that order: hidden mesh, explosion, broken look, own then shared event.
TEST_F(RBBoxTest, EachHitTakesTheGunsBaseDamageAndTheFourthBreaksIt) {
    RBBox* box = MakeBox();
    auto* bot = MakeBot({0, 0, 5}, 30);
    ASSERT_EQ(Targets::_().LootBoxes().Count(), 1);
    std::vector<int> order;
    box->OnDestroed.Add([&](RBBox*) { order.push_back(1); });
    auto token = RBBox::OnLootboxDestroyed.Add([&](RBBox*) { order.push_back(2); });
    const float carried[] = {1, 1000, 0};
    for (float damage : carried) {
        box->DoDamage(bot, damage);
        EXPECT_TRUE(box->_rBBoxHealth->IsAlive());
    }
    EXPECT_FLOAT_EQ(box->_rBBoxHealth->CurrentHealth(), 10);
    EXPECT_FLOAT_EQ(Fill(box), 0.1f);
    box->DoDamage(bot, 0);
    RBBox::OnLootboxDestroyed.Remove(token);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(box->_rBBoxHealth->IsAlive());
    EXPECT_FALSE(box->_fullBox->activeSelf());
    EXPECT_FALSE(box->_shineVFX->activeSelf());
    EXPECT_TRUE(box->_boom->isPlaying());
    EXPECT_TRUE(box->BrokenBox()->activeSelf());
    EXPECT_FALSE(box->_rBBoxHealth->_healthBar->gameObject()->activeSelf());
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 0);
    EXPECT_EQ(box->Killer(), static_cast<ITargetable*>(bot));

    // A broken box ignores hits: nothing is raised again.
    box->DoDamage(bot, 0);
    EXPECT_EQ(order.size(), 2u);
}

// Attackers that hold no gun flash the box and are recorded, but do no damage.
TEST_F(RBBoxTest, AnAttackerWithoutAGunIsRecordedButDoesNoDamage) {
    RBBox* box = MakeBox();
    StepFrames(20);
    auto* unarmed = MakeBot({0, 0, 5}, 0);
    box->DoDamage(unarmed, 50);
    EXPECT_FLOAT_EQ(box->_rBBoxHealth->CurrentHealth(), 100);
    EXPECT_TRUE(box->_rBBoxFlasher->IsFlashing());
    EXPECT_EQ(box->Killer(), static_cast<ITargetable*>(unarmed));
    box->DoDamage(nullptr, 50);
    EXPECT_EQ(box->Killer(), nullptr);
    EXPECT_FLOAT_EQ(box->_rBBoxHealth->CurrentHealth(), 100);
}

// A new box cannot flash in its first 0.25 s; two hits 0.1 s apart both count, only the first
// flashes; the flash bumps the scale through its peak and shows the colour in its first half.
TEST_F(RBBoxTest, FlashesAreRateLimitedAndRunTheirCourse) {
    RBBox* box = MakeBox();
    auto* bot = MakeBot({0, 0, 5}, 10);
    box->DoDamage(bot, 0);
    EXPECT_FALSE(box->_rBBoxFlasher->IsFlashing());
    StepFrames(16);
    box->DoDamage(bot, 0);
    EXPECT_TRUE(box->_rBBoxFlasher->IsFlashing());
    StepFrames(6);  // 0.1 s: the flash still runs
    box->DoDamage(bot, 0);
    EXPECT_FLOAT_EQ(box->_rBBoxHealth->CurrentHealth(), 70);
    EXPECT_FLOAT_EQ(Flash(box), 1);
    StepFrames(2);  // past the peak (0.133 s of 0.25)
    EXPECT_FLOAT_EQ(Flash(box), 0);
    EXPECT_GT(box->_fullBox->transform()->localScale().x, 1.1f);
    StepFrames(8);
    EXPECT_FALSE(box->_rBBoxFlasher->IsFlashing());
    EXPECT_NEAR(box->_fullBox->transform()->localScale().x, 1, 1e-4);
    // The third hit, inside the running flash, did not start one: the next may come at once.
    box->DoDamage(bot, 0);
    EXPECT_TRUE(box->_rBBoxFlasher->IsFlashing());
    box->_rBBoxFlasher->DisableFlash();
    EXPECT_FALSE(box->_rBBoxFlasher->IsFlashing());
    EXPECT_FLOAT_EQ(Flash(box), 0);
}

// A part of lifetime 1 s and shrink time 0.15 s: full size until 0.85 s, half at 0.925 s, dead
// from 1 s; when all parts are gone the broken look and the box itself are hidden.
TEST_F(RBBoxTest, BrokenPartsShrinkAwayThenTheBoxIsGone) {
    RBBox* box = MakeBox();
    box->BoxDestroyed();
    RBBrokenBox* broken = box->_rBBrokenBox;
    ASSERT_EQ(broken->_parts.size(), 3u);
    RBBrokenBoxPart* part = broken->_parts[0];
    EXPECT_FLOAT_EQ(part->LifeTime(), 1);
    EXPECT_TRUE(part->gameObject()->activeInHierarchy());
    // The parts are blown out from the broken box's middle.
    const Vector3 centre = broken->transform()->position();
    std::vector<float> before;
    for (RBBrokenBoxPart* p : broken->_parts) before.push_back((p->transform()->position() - centre).magnitude());
    StepFrames(6);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_GT((broken->_parts[i]->transform()->position() - centre).magnitude(), before[i] + 0.1f) << i;
    struct {
        double at;
        float scale;
        bool alive;
    } table[] = {{0.5, 1, true}, {0.85, 1, true}, {0.925, 0.5f, true}, {0.99, 0.0667f, true}, {1.0, 0, false}};
    double elapsed = 0.1;
    for (const auto& row : table) {
        StepFrame(row.at - elapsed);
        elapsed = row.at;
        EXPECT_EQ(part->IsAlive(), row.alive) << row.at;
        if (row.alive) {
            EXPECT_NEAR(part->transform()->localScale().x, row.scale, 2e-3) << row.at;
        }
    }
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_FALSE(broken->gameObject()->activeSelf());
}

// The bar shows the health left and turns to the level camera after the frame's updates.
TEST_F(RBBoxTest, TheBarFacesTheLevelCamera) {
    RBBox* box = MakeBox({10, 0, 0});
    RBBoxHealthBar* bar = box->_rBBoxHealth->_healthBar;
    EXPECT_EQ(bar->_cameraTransform, cameras->levelCameraTransform);
    EXPECT_FLOAT_EQ(Fill(box), 1);
    bar->SetFillAmount(-2);
    EXPECT_FLOAT_EQ(Fill(box), 0);
    StepFrame();
    const Vector3 toCamera = (camera->transform()->position() - bar->transform()->position()).normalized();
    const float pitch = engine::Quaternion::LookRotation(toCamera).eulerAngles().x;
    const engine::Quaternion expected = engine::Quaternion::Euler(pitch, 90, 0);
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(bar->transform()->rotation(), expected)), 1, 1e-4);
}

// The scene's handlers on the observer's break event: the sound when the break is on screen,
// the player's count when the player's hit was the last one.
TEST_F(RBBoxTest, ObserverAndHandlersCountThePlayersBoxesAndPlayTheSound) {
    engine::Templates::Register("TestAudioSources", [] {
        auto* go = engine::GameObject::Create("TestAudioSources");
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<AudioSourceProvider>();
        return go;
    });
    SoundHolder bank;
    engine::AudioClip clip{"box", 1};
    bank._audioSourceProviderPref = engine::Template("TestAudioSources");
    bank._volume = 1;
    bank._battleRoyale.DestroyLootBoxSound = &clip;
    bank.OnEnable();
    LoadScene([](engine::Scene) {});
    MakeSceneObjects();

    auto* modeGo = engine::GameObject::Create("Mode");
    modeGo->SetActive(false);
    auto* mode = modeGo->AddComponent<BattleRoyalOffMode>();
    auto* ext = engine::GameObject::Create("Ext")->AddComponent<RBBoxExt>();
    ext->_sounds = &bank;
    ext->_mode = mode;
    auto* observer = engine::GameObject::Create("Observer")->AddComponent<RBBoxObserver>();
    std::vector<RBBox*> added;
    observer->_onBoxAdded.AddListener([&](RBBox* b) { added.push_back(b); });
    observer->_onBoxDestroyed.AddListener([ext](RBBox* b) {
        ext->TryPlayDestroyLootBoxSound(b);
        ext->TryCountDestroyedByPlayer(b);
    });

    auto* player = MakePlayer({0, 0, -5}, 100);
    auto* bot = MakeBot({0, 0, 5}, 100);
    RBBox* seen = MakeBox({0, 0, 0});
    RBBox* unseen = MakeBox({0, 0, -40});  // behind the camera
    EXPECT_EQ(added, (std::vector<RBBox*>{seen, unseen}));
    auto* provider = static_cast<AudioSourceProvider*>(bank.Provider());
    auto plays = [&] {
        int n = 0;
        for (engine::AudioSource* s : provider->AudioSources()) n += s->LastPlay().clip == &clip;
        return n;
    };

    seen->DoDamage(player, 0);
    EXPECT_EQ(mode->BoxesDestroyedByPlayer, 1);
    EXPECT_EQ(plays(), 1);
    EXPECT_FLOAT_EQ(provider->AudioSources()[0]->LastPlay().volume, 0.7f);
    unseen->DoDamage(bot, 0);
    EXPECT_EQ(mode->BoxesDestroyedByPlayer, 1);
    EXPECT_EQ(plays(), 1);

    observer->SetEnabled(false);
    RBBox* late = MakeBox();
    late->DoDamage(player, 0);
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(mode->BoxesDestroyedByPlayer, 1);
}

}  // namespace
