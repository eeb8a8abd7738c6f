/*
 * Puts a working player on top of the paint level and takes it apart again. SetUp fills the shared
 * registries, starts the paint components, makes the input panel and binder, then instantiates the
 * player from a template built by BuildPlayer, spawns it and plays two frames. The player's gun
 * comes from OneGunHolster, and its splashes end up in SplashRecorder. Targets, target provider,
 * input and shop database are static state, so TearDown empties them before the paint level's own
 * clean-up.
 */
#pragma once
// A probe level for the player: the paint level (a 16 × 16 platform at y = 0 with its grid,
// a ledge beside it), the input panel, the input binder, the team-brawl target provider, and
// the player built from the player template (scenes/PlayerTemplate.h), scanning every 0.1 s.
// The player carries one plain gun with an auto-aim reach of 20.
#include <array>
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
#include "economy/GunSO.h"
#include "economy/ShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Templates.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "support/InputPanel.h"
#include "support/PaintLevel.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInputSystem.h"

namespace engine::testing {

// A holster with one gun that takes the item of whatever type it is switched to.
class OneGunHolster : public Behaviour, public Tolvern::Weapon::IWeaponProvider {
public:
    // BuildPlayer sets this right after creating the holster; SwitchTo dereferences it, so it must
    // be set before the first weapon is chosen.
    Tolvern::Weapon::Weapon* gun = nullptr;
    // One item for each type value from 0 to 12. The gun points into this array, so its Stats stay
    // valid as long as the holster does.
    std::array<Tolvern::GunSO, 13> items;
    Tolvern::Weapon::Weapon* SwitchTo(Tolvern::WeaponType type) override {
        int i = static_cast<int>(type);
        // A type outside 0 to 12 leaves the gun with the item it had, and the same gun is still
        // returned.
        if (i >= 0 && i < 13) {
            items[i]._weaponType = type;
            gun->Stats = &items[i];
        }
        return gun;
    }
    void DisableCurrentWeapon() override {}
};

// Something to aim at: an enemy that records being highlighted.
struct AimDummy : Tolvern::ITargetable {
    Tolvern::Team team = Tolvern::Team::Team2;
    Vector3 position;
    // A balance, not a total: two highlights and one undo leave 1, and 0 means that each highlight
    // was taken back.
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
    // The base set-up comes first because Enable() works on the manager it creates. The player
    // must exist before it can be the binder's default, and it has its health, gun and spawn point
    // before EnableCharacter.
    void SetUp() override {
        PaintLevelTest::SetUp();
        Tolvern::ShopItem::ClearDatabase();
        catalogue_.Enable();
        Tolvern::FlagHolder::LoadDefault();
        Tolvern::Targets::_().ClearAllTargets();
        auto provider = std::make_unique<Tolvern::TeamBrawlTargetAI>(Tolvern::Targets::_());
        // The provider works for Team1 while AimDummy starts as Team2, so a dummy is an enemy
        // unless the test changes its team.
        provider->SetPlayerTeam(Tolvern::Team::Team1);
        Tolvern::TargetProvider::SetCurrent(std::move(provider));
        Enable();

        panel = std::make_unique<InputPanel>();
        auto* binderGo = GameObject::Create("InputInit");
        // The object stays inactive until _joystick is set, so the binder never runs active
        // without its input.
        binderGo->SetActive(false);
        binder = binderGo->AddComponent<Tolvern::InputInit>();
        binder->_joystick = panel->input;
        binderGo->SetActive(true);

        // The builder captures this fixture, so the template can be instantiated only while the
        // fixture lives; each SetUp registers it anew under the same name.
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
        // These statics are cleared before the panel is released below, so they don't go on naming
        // objects of a finished test.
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
        Tolvern::Scenes::PlayerTemplateOptions options;
        // The template code gets the holster through this callback, which hangs it under the
        // object it is given and places the gun below it.
        options.character.addHolster = [](GameObject* r) -> Object* {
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
        options.values.targetDetectRate = 0.1f;
        // Only the address is passed, so the recorder is a member of the fixture and outlasts the
        // player's use of it.
        options.splashes = &splashes;
        Tolvern::Scenes::BuildPlayerParts(root, p, options);
        return root;
    }

    // Splashes played, for the rate rule.
    struct SplashRecorder : Tolvern::ISwimSplashes {
        // Differences between neighbouring entries give the splash interval; place and team are
        // not kept.
        std::vector<float> times;
        void PlaySplash(Vector3, Tolvern::Team) override { times.push_back(Time::time()); }
    } splashes;

    // Own paint (team 1) over the whole platform grid.
    void PaintOwnFloor(Tolvern::Team team = Tolvern::Team::Team1) {
        // Invalid cells keep their mark. Every other cell is overwritten with the team's value
        // plus one, the code to hand to CellsWith when counting that team's cells.
        for (int i = 0; i < Grid().Height(); ++i)
            for (int j = 0; j < Grid().Width(); ++j)
                if (Grid().Item(i, j) != Tolvern::Paint::PlatformZones::InvalidCell)
                    Grid().Item(i, j, static_cast<int>(team) + 1);
    }

    Tolvern::PlayerStateMachine* SM() const { return player->_stateMachine; }
    // A machine without a current state gives "none", so a test can compare the text without a
    // null check.
    std::string State() const { return SM()->CurrentState() ? SM()->CurrentState()->ToString() : "none"; }

    std::unique_ptr<InputPanel> panel;
    Tolvern::InputInit* binder = nullptr;
    Tolvern::Player* player = nullptr;
    Tolvern::PlayerPoint* point = nullptr;

private:
    Tolvern::Scenes::SkinCatalogue catalogue_;
};

}  // namespace engine::testing
