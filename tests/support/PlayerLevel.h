#pragma once
// A probe level for the player: the paint level (a 16 × 16 platform at y = 0 with its grid,
// a ledge beside it), the input panel, the input binder, the team-brawl target provider, and
// the player built from a template the way the main scene builds it: the shared character
// parts, a physics capsule, mover, target detector, state machine, target selector, move
// animator, and a swimmer child with its ground detector, under-swim capsule and healer. The
// player carries one plain gun with an auto-aim reach of 20.
#include <memory>
#include <vector>

#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/Player/PlayerStateMachine.h"
#include "characters/Player/Swimmer.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Colors/FlagHolder.h"
#include "economy/ShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Templates.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "support/InputPanel.h"
#include "support/PaintLevel.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"

namespace engine::testing {

// A holster with one gun.
class OneGunHolster : public Behaviour, public Tolvern::Weapon::IWeaponProvider {
public:
    Tolvern::Weapon::Weapon* gun = nullptr;
    Tolvern::Weapon::Weapon* SwitchTo(Tolvern::WeaponType) override { return gun; }
    void DisableCurrentWeapon() override {}
};

// Something to aim at: an enemy that records being highlighted.
struct AimDummy : Tolvern::ITargetable {
    Tolvern::Team team = Tolvern::Team::Team2;
    Vector3 position;
    int highlighted = 0;
    Tolvern::Team Team() override { return team; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return true; }
    Tolvern::TargetType GetTargetType() override { return Tolvern::TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override { ++highlighted; }
    void UndoAsPlayerTarget() override { --highlighted; }
    Vector3 GetTargetPosition() override { return position; }
};

class PlayerLevelTest : public PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        Tolvern::ShopItem::ClearDatabase();
        catalogue_.Enable();
        Tolvern::FlagHolder::LoadDefault();
        Tolvern::Targets::_().ClearAllTargets();
        auto provider = std::make_unique<Tolvern::TeamBrawlTargetAI>(Tolvern::Targets::_());
        provider->SetPlayerTeam(Tolvern::Team::Team1);
        Tolvern::TargetProvider::SetCurrent(std::move(provider));
        Enable();

        panel = std::make_unique<InputPanel>();
        auto* binderGo = GameObject::Create("InputInit");
        binderGo->SetActive(false);
        binder = binderGo->AddComponent<Tolvern::InputInit>();
        binder->_joystick = panel->input;
        binderGo->SetActive(true);

        Templates::Register("ProbePlayer", [this] { return BuildPlayer(); });
        player = Instantiate(Template("ProbePlayer"))->GetComponent<Tolvern::Player>();
        binder->_defaultPlayer = player;
        binder->SetDefaultPlayer();

        player->Health()->SetMaxHealth(100);
        auto* pointGo = GameObject::Create("Point");
        pointGo->transform()->SetPosition({5, 0, 4});
        point = pointGo->AddComponent<Tolvern::PlayerPoint>();
        point->SetTeam(Tolvern::Team::Team1);
        player->SetWeapon(Tolvern::WeaponType::Pistol);  // the match set-up chooses the gun
        player->Spawn(point, nullptr, 0);
        player->EnableCharacter();
        binder->EnablePlayerInput();
        StepFrames(2);
    }
    void TearDown() override {
        // The weapon input list is one for the application: leave no gun of this test in it.
        while (!Tolvern::Weapon::WeaponInputSystem::Handlers().empty())
            Tolvern::Weapon::WeaponInputSystem::RemoveHandler(Tolvern::Weapon::WeaponInputSystem::Handlers().front());
        Tolvern::Targets::_().ClearAllTargets();
        Tolvern::TargetProvider::SetCurrent(nullptr);
        Tolvern::InputInit::Input = nullptr;
        Tolvern::InputInit::Player = nullptr;
        Tolvern::Character::OnCharacterAdded.Clear();
        panel.reset();
        Tolvern::ShopItem::ClearDatabase();
        PaintLevelTest::TearDown();
    }

    GameObject* BuildPlayer() {
        auto* root = GameObject::Create("Player");
        auto* p = root->AddComponent<Tolvern::Player>();
        Tolvern::Scenes::CharacterTemplateOptions options;
        options.addHolster = [](GameObject* r) -> Object* {
            auto* holsterGo = GameObject::Create("Holster");
            holsterGo->transform()->SetParent(r->transform(), false);
            auto* holster = holsterGo->AddComponent<OneGunHolster>();
            auto* gunGo = GameObject::Create("Gun");
            gunGo->transform()->SetParent(holsterGo->transform(), false);
            holster->gun = gunGo->AddComponent<Tolvern::Weapon::Weapon>();
            holster->gun->_aimProperties._autoAimDistance = 20;
            holster->gun->_aimProperties._autoAim = true;
            holster->gun->_aimProperties.MinYOffset = -5;
            holster->gun->_aimProperties.MaxYOffset = 5;
            return holster;
        };
        auto parts = Tolvern::Scenes::BuildCharacterParts(root, p, options);
        parts.animator->AddParameter("X", AnimatorControllerParameterType::Float);
        parts.animator->AddParameter("Y", AnimatorControllerParameterType::Float);
        auto* cc = root->AddComponent<CharacterController>();
        cc->center({0, 2.16f, 0});
        cc->radius(1.5f);
        cc->height(4.66f);
        p->_characterController = cc;
        auto* mover = root->AddComponent<Tolvern::PlayerMover>();
        mover->_moveSpeed = 10;
        mover->_rotateSpeed = 10;
        p->_playerMover = mover;
        auto* detector = root->AddComponent<Tolvern::TargetDetector>();
        detector->_character = p;
        detector->_targetDetectRate = 0.1f;
        mover->_opponentDetector = detector;
        auto* selector = root->AddComponent<Tolvern::PlayerTargetSelector>();
        p->_targetSelector = selector;
        auto* animator = root->AddComponent<Tolvern::PlayerMoveAnimator>();
        animator->_characterController = cc;
        animator->_animator = parts.animator;
        auto* sm = root->AddComponent<Tolvern::PlayerStateMachine>();
        sm->_player = p;
        p->_stateMachine = sm;
        p->_onCharacterEnabled.AddPersistent(Handle<Tolvern::PlayerStateMachine>(sm),
                                             [sm] { sm->OnCharacterEnabled(); });

        auto* swimGo = GameObject::Create("Swimmer");
        swimGo->transform()->SetParent(root->transform(), false);
        auto* ground = swimGo->AddComponent<Tolvern::GroundDetector>();
        ground->_layerMask = 1 << Tolvern::Layers::PaintPlatformLayer();
        auto* under = swimGo->AddComponent<Tolvern::SwimUnder>();
        under->_characterController = cc;
        auto* swimmer = swimGo->AddComponent<Tolvern::PlayerSwimmer>();
        swimmer->_character = Common::Interface<Tolvern::ICharacter>(p);
        swimmer->_groundDetector = ground;
        swimmer->_under = under;
        swimmer->_swimSpeed = 20;
        swimmer->_splashPool = &splashes;
        swimmer->SetEnabled(false);
        p->_swimmer = swimmer;
        auto* healer = root->AddComponent<Tolvern::Healer>();
        healer->_character = p;
        swimmer->_onStartSwim.AddPersistent(Handle<Tolvern::Healer>(healer), [healer] { healer->SetEnabled(true); });
        swimmer->_onStopSwim.AddPersistent(Handle<Tolvern::Healer>(healer), [healer] { healer->SetEnabled(false); });
        return root;
    }

    // Splashes played, for the rate rule.
    struct SplashRecorder : Tolvern::ISwimSplashes {
        std::vector<float> times;
        void PlaySplash(Vector3, Tolvern::Team) override { times.push_back(Time::time()); }
    } splashes;

    // Own paint (team 1) over the whole platform grid.
    void PaintOwnFloor(Tolvern::Team team = Tolvern::Team::Team1) {
        for (int i = 0; i < Grid().Height(); ++i)
            for (int j = 0; j < Grid().Width(); ++j)
                if (Grid().Item(i, j) != Tolvern::Paint::PlatformZones::InvalidCell)
                    Grid().Item(i, j, static_cast<int>(team) + 1);
    }

    Tolvern::PlayerStateMachine* SM() const { return player->_stateMachine; }
    std::string State() const { return SM()->CurrentState() ? SM()->CurrentState()->ToString() : "none"; }

    std::unique_ptr<InputPanel> panel;
    Tolvern::InputInit* binder = nullptr;
    Tolvern::Player* player = nullptr;
    Tolvern::PlayerPoint* point = nullptr;

private:
    Tolvern::Scenes::SkinCatalogue catalogue_;
};

}  // namespace engine::testing
