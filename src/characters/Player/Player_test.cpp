// The player on a probe level, driven by injected touches through the on-screen controls.
#include <gtest/gtest.h>

#include "characters/CharacterTransform.h"
#include "characters/SkinController.h"
#include "core/MainMenu.h"
#include "characters/Input/SwimButton.h"
#include "core/GameSettings.h"
#include "engine/haptics/Haptics.h"
#include "ui/haptics/VibrationController.h"
#include "economy/GunSO.h"
#include "weapons/WeaponManager.h"
#include "support/PlayerLevel.h"

using namespace Tolvern;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using engine::testing::InputPanel;

namespace {

class PlayerTest : public engine::testing::PlayerLevelTest {
protected:
    // Canvas points where the fingers go down: the move area (left) and the aim area (right).
    static constexpr Vector2 kMove{-400, -100};
    static constexpr Vector2 kAim{300, 0};
    void Press(int finger, Vector2 canvasPoint) { Input::BeginTouch(finger, InputPanel::Screen(canvasPoint)); }
    void MoveTo(int finger, Vector2 canvasPoint) { Input::MoveTouch(finger, InputPanel::Screen(canvasPoint)); }
    Vector3 Position() const { return player->transform()->position(); }
};

TEST_F(PlayerTest, RunAimDiveSurfaceAndDieByTouches) {
    ASSERT_EQ(State(), "PlayerStandingState");
    const Vector3 start = Position();
    EXPECT_NEAR(start.y, 0.17f, 0.1f);  // on the slab: the capsule reaches 0.17 below the feet

    // Run: the move stick to the right is world +z.
    Press(0, kMove);
    StepFrame();
    MoveTo(0, kMove + Vector2(100, 0));
    StepFrames(20);
    EXPECT_EQ(State(), "PlayerRunningState");
    EXPECT_GT(Position().z, start.z + 2.0f);
    EXPECT_NEAR(Position().x, start.x, 0.05f);
    EXPECT_GT(player->CTransform()->VelocityMagnitude, 0.7f);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(0, 0, 1)), 0.9f);  // turned to the run

    // Aim: a dummy enemy ahead in +x; the aim stick pointing 30 degrees off it highlights it.
    engine::testing::AimDummy dummy;
    dummy.position = Position() + Vector3(10, 0, 0);
    Targets::_().Characters().Add(&dummy);
    Press(1, kAim);
    StepFrame();
    // Stick direction (x, y) → world (−y, 0, x): world +x is the stick pointing down; 30° off.
    MoveTo(1, kAim + Vector2(100 * std::sin(0.5236f), -100 * std::cos(0.5236f)));
    StepFrames(12);
    EXPECT_EQ(player->GetPlayerMover()->CurrentTarget(), &dummy);
    EXPECT_TRUE(player->GetPlayerMover()->Aiming.IsInState());
    EXPECT_EQ(dummy.highlighted, 1);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(1, 0, 0)), 0.9f);  // auto-aim turns exactly to it
    // 60 degrees off: aiming ends and the highlight goes.
    MoveTo(1, kAim + Vector2(100 * std::sin(1.0472f), -100 * std::cos(1.0472f)));
    StepFrames(2);
    EXPECT_FALSE(player->GetPlayerMover()->Aiming.IsInState());
    EXPECT_EQ(dummy.highlighted, 0);
    Input::EndTouch(1);
    StepFrame();
    Targets::_().Characters().Remove(&dummy);

    // Dive into own paint: swim button held while running fast enough.
    PaintOwnFloor();
    Input::BeginTouch(2, panel->SwimPoint());
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerSwimmingState");
    EXPECT_TRUE(player->Swimmer()->IsSwim());
    EXPECT_FALSE(player->_canBeDamaged);
    Vector3 before = Position();
    StepFrames(5);
    EXPECT_GT(Position().z - before.z, 5 * (20.0f / 60) * 0.8f);  // swim speed 20
    EXPECT_FALSE(splashes.times.empty());

    // Surface: releasing the swim button.
    Input::EndTouch(2);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerRunningState");
    EXPECT_FALSE(player->Swimmer()->IsSwim());
    EXPECT_TRUE(player->_canBeDamaged);

    // Die: a lethal hit, seen at the next tick.
    Input::EndTouch(0);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerStandingState");
    int deaths = 0;
    player->OnDead().Add([&](ICharacter*) { ++deaths; });
    player->DoDamage(1000);
    StepFrame();
    EXPECT_EQ(State(), "PlayerDeadState");
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(logs().Contains("PlayerDeadState"));
    StepFrames(3);
    EXPECT_EQ(State(), "PlayerDeadState");
    player->RespawnCharacter();
    StepFrame();
    EXPECT_EQ(State(), "PlayerStandingState");
    EXPECT_FALSE(logs().Contains("SM dirty?"));
}

}  // namespace

namespace {

class PlayerStatesTest : public PlayerTest {
protected:
    void HoldMove(Vector2 stick = {100, 0}) {
        Press(0, kMove);
        StepFrame();
        MoveTo(0, kMove + stick);
        StepFrame();
    }
    void HoldSwim() {
        Input::BeginTouch(5, panel->SwimPoint());
        StepFrame();
    }
};

TEST_F(PlayerStatesTest, SwimmingNeedsTheMoveStickSpeedAndOwnPaint) {
    PaintOwnFloor(Team::Team2);  // foreign paint
    HoldSwim();
    StepFrames(5);
    EXPECT_EQ(State(), "PlayerStandingState");  // button alone, standing still
    HoldMove();
    StepFrames(5);
    EXPECT_EQ(State(), "PlayerRunningState");  // running on foreign paint
    PaintOwnFloor();
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerSwimmingState");
    // The first 0.3 s a lost speed does not end the swim; leaving the button does.
    Input::EndTouch(5);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerRunningState");
    EXPECT_TRUE(player->Weapon()->IsActivated());  // the gun is back
}

TEST_F(PlayerStatesTest, ASwimWallKeepsThePlayerUnderWithTheSmallCapsule) {
    PaintOwnFloor();
    HoldMove();
    HoldSwim();
    StepFrames(2);
    ASSERT_EQ(State(), "PlayerSwimmingState");
    auto* swimmer = player->GetSwimmer();
    swimmer->BlockSwim(true);
    EXPECT_FLOAT_EQ(player->CharacterController()->radius(), 0.5f);
    EXPECT_FLOAT_EQ(player->CharacterController()->height(), 1.18f);
    Input::EndTouch(5);
    Input::EndTouch(0);
    platform->PlatformZones()->Clear();  // and no paint under the feet any more
    StepFrames(10);
    EXPECT_EQ(State(), "PlayerSwimmingState");
    swimmer->BlockSwim(false);
    EXPECT_FLOAT_EQ(player->CharacterController()->radius(), 1.5f);
    StepFrames(2);
    EXPECT_EQ(State(), "PlayerStandingState");
    // Entering a wall while not swimming leaves the capsule until a swim starts.
    swimmer->BlockSwim(true);
    EXPECT_FLOAT_EQ(player->CharacterController()->radius(), 1.5f);
    swimmer->BlockSwim(false);
}

TEST_F(PlayerStatesTest, DeathWhileSwimmingEndsTheSwimAndKeepsTheGunOff) {
    PaintOwnFloor();
    HoldMove();
    HoldSwim();
    StepFrames(2);
    ASSERT_EQ(State(), "PlayerSwimmingState");
    EXPECT_FALSE(player->Weapon()->IsActivated());
    player->_canBeDamaged = true;  // a hit that gets through
    player->DoDamage(1000);
    StepFrame();
    EXPECT_EQ(State(), "PlayerDeadState");
    EXPECT_FALSE(player->Swimmer()->IsSwim());
    EXPECT_TRUE(player->_canBeDamaged);
    EXPECT_FALSE(player->Weapon()->IsActivated());
    EXPECT_FALSE(player->GetPlayerMover()->Aiming.IsInState());
}

TEST_F(PlayerStatesTest, AMachineThatComesBackToStandingAtZeroHealthSaysSo) {
    player->Health()->SetCurrent01(0);
    SM()->ChangeState(SM()->Standing());
    EXPECT_TRUE(logs().Contains("SM dirty?"));
    // A change before Run only enters; the machine stays off until Run.
    PlayerStateMachine* fresh = engine::GameObject::Create("sm")->AddComponent<PlayerStateMachine>();
    fresh->_player = player;
    fresh->InitStates();
    fresh->ChangeState(fresh->Running());
    EXPECT_FALSE(fresh->IsActive());
    EXPECT_EQ(fresh->CurrentState(), fresh->Running());
    fresh->Stop();
    EXPECT_EQ(fresh->CurrentState(), nullptr);
}

TEST_F(PlayerTest, TheMoverTurnsWithTheMoveStickOnlyWhileTheAimStickRests) {
    PlayerMover* mover = player->GetPlayerMover();
    Vector3 at = Position();
    engine::Quaternion facing = player->transform()->rotation();
    mover->AddPosition({0, 0, 0});
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(player->transform()->rotation(), facing);

    // Aim stick held (no target around): running to +z does not turn toward the run.
    Press(1, kAim);
    StepFrame();
    MoveTo(1, kAim + Vector2(0, -100));  // aim world +x
    StepFrames(30);
    Press(0, kMove);
    StepFrame();
    MoveTo(0, kMove + Vector2(100, 0));  // run world +z
    StepFrames(20);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(1, 0, 0)), 0.95f);
    Input::EndTouch(1);
    StepFrames(30);
    EXPECT_GT(Vector3::Dot(player->transform()->forward(), Vector3(0, 0, 1)), 0.95f);

    // A gun without auto-aim follows the stick even while aiming at a target.
    Input::EndTouch(0);
    StepFrames(2);
    player->Weapon()->_aimProperties._autoAim = false;
    engine::testing::AimDummy dummy;
    dummy.position = Position() + Vector3(10, 0, 0);
    Targets::_().Characters().Add(&dummy);
    const float off = 0.6f;  // about 34 degrees
    Press(1, kAim);
    StepFrame();
    MoveTo(1, kAim + Vector2(100 * std::sin(off), -100 * std::cos(off)));
    StepFrames(40);
    EXPECT_TRUE(mover->Aiming.IsInState());
    EXPECT_NEAR(Vector3::Dot(player->transform()->forward(), Vector3(1, 0, 0)), std::cos(off), 0.02f);
    Targets::_().Characters().Clear();
}

TEST_F(PlayerTest, SwimmerOwnPaintTestGapsSplashRateAndHealing) {
    Swimmer* swimmer = player->Swimmer();
    struct Case {
        const char* what;
        int code;  // grid code under the player: team + 1
        bool canSwimFlag;
        bool expected;
    } cases[] = {
        {"own paint", 1, true, true},
        {"another team's paint", 3, true, false},
        {"unpainted", 0, true, false},
        {"swimming forbidden (poison)", 1, false, false},
    };
    for (const Case& c : cases) {
        platform->PlatformZones()->Clear();
        if (c.code) PaintOwnFloor(static_cast<Team>(c.code - 1));
        swimmer->IsCanSwim(c.canSwimFlag);
        EXPECT_EQ(swimmer->CanSwim(), c.expected) << c.what;
    }
    swimmer->StartSwim();
    swimmer->StopSwim();
    EXPECT_TRUE(swimmer->IsCanSwim());  // given back when the swim stops

    // A long swim: splashes at most once per 0.2 s of game time, and a log line per frame over a gap.
    PaintOwnFloor();
    player->Health()->SetCurrent01(0.5f);
    splashes.times.clear();
    swimmer->StartSwim();
    StepFrames(180);
    ASSERT_FALSE(splashes.times.empty());
    EXPECT_LE(splashes.times.size(), 16u);
    for (size_t i = 1; i < splashes.times.size(); ++i) EXPECT_GE(splashes.times[i] - splashes.times[i - 1], 0.2f - 1e-4f);
    EXPECT_FLOAT_EQ(player->Health()->Current01(), 1.0f);  // the healer ran
    player->transform()->SetPosition({5, 0, 100});  // off every platform
    StepFrames(3);
    EXPECT_GE(logs().Count("PaintablePlatform == null, in air?"), 3);
    // Back over the platform, whose collider then goes: the same line, no crash.
    player->transform()->SetPosition({5, 0.2f, 5});
    StepFrame();
    const int before = logs().Count("PaintablePlatform == null, in air?");
    engine::Object::Destroy(floor->go->GetComponent<engine::BoxCollider>());
    StepFrame();  // gone at the end of this frame
    StepFrames(2);
    EXPECT_EQ(logs().Count("PaintablePlatform == null, in air?"), before + 2);
    swimmer->StopSwim();
}

TEST_F(PlayerTest, HealerFillsSixAtMostOncePerFrame) {
    auto* healer = player->GetComponent<Healer>();
    player->Health()->SetMaxHealth(1000);
    player->Health()->SetCurrent01(0.5f);
    healer->SetEnabled(true);
    StepFrame(0.1);  // five periods of 0.02 s in one frame: one fill
    EXPECT_FLOAT_EQ(player->Health()->Current01() * 1000, 506);
    StepFrame(0.01);
    EXPECT_FLOAT_EQ(player->Health()->Current01() * 1000, 506);
    StepFrame(0.011);
    EXPECT_FLOAT_EQ(player->Health()->Current01() * 1000, 512);
}

TEST_F(PlayerTest, BadTemplatesAndMissingLevelDataAreReported) {
    // A ground detector without a layer says so once and never finds a platform.
    auto* go = engine::GameObject::Create("ground");
    auto* ground = go->AddComponent<GroundDetector>();
    EXPECT_EQ(logs().Count("GroundDetector no layer, cant swim"), 1);
    EXPECT_EQ(ground->DetectPlatform(), nullptr);
    // A player swimmer on a character that is not the player is refused.
    auto* other = engine::GameObject::Create("notPlayer");
    other->SetActive(false);
    auto* fx = other->AddComponent<FxSwimmer>();
    auto* wrong = other->AddComponent<PlayerSwimmer>();
    wrong->_character = Common::Interface<ICharacter>(fx);  // not a character at all
    other->SetActive(true);
    EXPECT_TRUE(logs().Contains("PlayerSwimmer needs a Player"));
    wrong->StartSwim();
    EXPECT_FALSE(wrong->IsSwim());
}

TEST_F(PlayerTest, SpawnWithAFallbackSkinStillPlacesTeamsAndSyncs) {
    auto* menuGo = engine::GameObject::Create("Menu");
    auto* menu = menuGo->AddComponent<MainMenu>();
    auto* skins = menuGo->AddComponent<SkinController>();
    menu->SkinController = skins;
    skins->PlayerCurrentSkin.BodySkinID = 999;  // unknown: falls back
    auto* pointGo = engine::GameObject::Create("Point2");
    pointGo->transform()->SetPosition({12, 0, 12});
    auto* p2 = pointGo->AddComponent<PlayerPoint>();
    p2->SetTeam(Team::Team3);
    player->Spawn(p2, nullptr, 0);
    EXPECT_EQ(Position(), Vector3(12, 0, 12));
    EXPECT_EQ(player->Team(), Team::Team3);
    EXPECT_EQ(player->PlayerInfo().playerName, "玩家");
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({12, 20, 12}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, player->CharacterController());  // physics already there
    EXPECT_TRUE(logs().Contains("设置玩家位置:(12.00, 0.00, 12.00)"));
}

TEST_F(PlayerTest, ImmortalFloorSwitchingAndBinderRules) {
    auto* immortal = engine::GameObject::Create("immortal")->AddComponent<PlayerImmortal>();
    immortal->TryMakePlayerImmortal(player);
    player->DamageMultiplier = 1;
    player->DoDamage(90);
    EXPECT_FLOAT_EQ(player->Health()->Current01(), 0.2f);
    EXPECT_TRUE(logs().Contains("PlayerImmortal"));

    std::vector<std::pair<Tolvern::Weapon::Weapon*, bool>> switched;
    player->OnWeaponSwitched.Add([&](Tolvern::Weapon::Weapon* o, Tolvern::Weapon::Weapon* n) {
        switched.push_back({n, n && n->IsActivated()});
        EXPECT_EQ(o, player->Weapon());  // the one holster gun both times
    });
    GunSO current;  // the player's gun item, levelled
    current.Level = 2;
    WeaponManager::_currentGun = &current;
    player->SwitchWeapon(WeaponType::MachineGun);
    WeaponManager::_currentGun = nullptr;
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_TRUE(switched[0].second);  // active when the event comes
    EXPECT_TRUE(InputInit::IsPlayer(player));

    // Cycling: a player other than the scene's default skips the Bloblobber.
    WeaponManager::_currentGun = &current;
    struct Case {
        WeaponType from;
        int step;
        bool isDefault;
        WeaponType to;
    } cycles[] = {
        {WeaponType::Roller, +1, false, WeaponType::GrenadeGun},
        {WeaponType::Roller, +1, true, WeaponType::Bloblobber},
        {WeaponType::GrenadeGun, -1, false, WeaponType::Roller},
        {WeaponType::Pistol, -1, true, WeaponType::AutomaticSniperRifle},
        {WeaponType::AutomaticSniperRifle, +1, true, WeaponType::Pistol},
    };
    for (const Case& c : cycles) {
        player->SwitchWeapon(c.from);
        binder->_defaultPlayer = c.isDefault ? player : nullptr;
        binder->SwitchWeapon(c.step);
        EXPECT_EQ(player->Weapon()->Type(), c.to) << static_cast<int>(c.from) << " " << c.step;
    }
    WeaponManager::_currentGun = nullptr;
    binder->_player = nullptr;
    binder->SwitchWeaponNext();
    EXPECT_TRUE(logs().Contains("_player == null"));
}

}  // namespace

namespace {

class PlayerHapticsTest : public PlayerStatesTest {
protected:
    void SetUp() override {
        PlayerStatesTest::SetUp();
        engine::Haptics::Reset();
        saved_ = GameSettings::IsVibrationEnable();
        GameSettings::EnableVibration(true, false);
        engine::GameObject::Create("Haptics")->AddComponent<VibrationController>();
        StepFrame();
    }
    void TearDown() override {
        GameSettings::EnableVibration(saved_, false);
        engine::Haptics::Reset();
        PlayerStatesTest::TearDown();
    }
    bool saved_ = true;
};

TEST_F(PlayerHapticsTest, HitsVibrateHealsDoNotAndAQuickDiveVibratesOnce) {
    auto* go = engine::GameObject::Create("init");
    go->SetActive(false);
    go->AddComponent<InitPlayerCharacter>()->_character = player;
    go->SetActive(true);
    player->DamageMultiplier = 1;
    player->DoDamage(0);  // a hit of 0 still vibrates
    EXPECT_EQ(engine::Haptics::Played().size(), 1u);
    player->Health()->Fill(10);  // a heal does not
    EXPECT_EQ(engine::Haptics::Played().size(), 1u);

    StepFrames(30);  // the dive vibration waits 0.45 s from the clock's start too
    PaintOwnFloor();
    HoldMove();
    HoldSwim();
    StepFrames(2);
    ASSERT_EQ(State(), "PlayerSwimmingState");
    Input::EndTouch(5);
    StepFrames(2);
    ASSERT_EQ(State(), "PlayerRunningState");
    EXPECT_EQ(engine::Haptics::Played().size(), 2u);  // in and out within 0.45 s: one dive vibration
}

class TouchControllerTest : public engine::testing::EngineTest {};

TEST_F(TouchControllerTest, TracksTheFirstTouchOffTheUiInPercentOfTheScreenHeight) {
    InputPanel panel;
    panel.input->EnabaleInput();
    auto* tc = engine::GameObject::Create("touch")->AddComponent<TouchController>();
    StepFrame();
    // On the panel (the move area covers the left half): ignored.
    Input::BeginTouch(0, {100, 100});
    StepFrame();
    EXPECT_FALSE(tc->IsHold);
    Input::EndTouch(0);
    StepFrames(2);
    // Off the UI (the panel hidden): tracked.
    panel.input->DisableInput();
    Input::BeginTouch(1, {1080, 540});
    StepFrame();
    EXPECT_TRUE(tc->IsHold);
    EXPECT_FALSE(tc->IsTouch);  // cleared late in the frame it began
    EXPECT_EQ(tc->GetTouchPosition(), Vector2(100, 50));
    Input::MoveTouch(1, {1080 + 108, 540});
    StepFrame();
    EXPECT_NEAR(tc->GetOffSet().x, -10, 1e-4f);
    Input::EndTouch(1);
    StepFrame();
    EXPECT_FALSE(tc->IsHold);
}

}  // namespace

namespace {

struct FiringGun : Tolvern::Weapon::Weapon {
    int aims = 0;
    void Fire(bool on) { _isShooting = on; }
    void StartAim() override { ++aims; }
};

TEST_F(PlayerTest, SwimGunPutsTheGunAwayAndAFiringGunResumesAndTheRunBlendFollowsTheCapsule) {
    auto* gunGo = engine::GameObject::Create("firing");
    auto* gun = gunGo->AddComponent<FiringGun>();
    Tolvern::Weapon::Weapon* saved = player->_weapon;
    player->_weapon = gun;
    auto* swimGun = engine::GameObject::Create("swimGun")->AddComponent<SwimGun>();
    swimGun->_character = player;
    gun->TryActivateWeapon();
    gun->Fire(true);
    swimGun->DeactivateCurrentWeapon();
    EXPECT_FALSE(gun->IsActivated());
    EXPECT_TRUE(swimGun->wasShooting);
    swimGun->ActivateCurrentWeapon();
    EXPECT_TRUE(gun->IsActivated());
    EXPECT_EQ(gun->aims, 1);  // fires again
    player->_weapon = nullptr;
    swimGun->ActivateCurrentWeapon();
    EXPECT_TRUE(logs().Contains("_currentWeapon == null"));
    player->_weapon = saved;

    // The run blend: moving along the player's own forward drives "Y" toward 1.
    auto* anim = player->GetComponent<PlayerMoveAnimator>();
    player->transform()->SetRotation(engine::Quaternion::identity);
    StepFrame();
    for (int i = 0; i < 30; ++i) anim->Animate(Vector3(0, 0, 5));  // a blend of dt × 10 per call
    EXPECT_NEAR(anim->CurrentVelocity().z, 1, 0.01f);
    EXPECT_NEAR(anim->CurrentVelocity().x, 0, 0.01f);
}

}  // namespace
