#pragma once
// Fighters for royal-battle tests, built on the shared character template: bots that hold a
// plain gun whose asset gives its base damage, and the player (made the current player). Each
// carries the template's poison effects and token counter. The fixture also sets up the level
// camera (looking down the +z axis from (0, 5, -20)) and the character statistics (default
// health 100).
#include <memory>
#include <vector>

#include "characters/CharcterStatsManager.h"
#include "characters/Character.h"
#include "characters/IArmedCharacter.h"
#include "characters/ICharacterAI.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "economy/GunSO.h"
#include "economy/ShopItem.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "support/EngineTest.h"
#include "ui/CamerasController.h"
#include "weapons/Weapon.h"

namespace engine::testing {

// A bot as the zone and the tokens see it; `botTarget` is set by tests that need one.
class RoyalBattleBot : public ::Tolvern::Character, public virtual ::Tolvern::ICharacterAI {
public:
    ::Tolvern::Weapon::Weapon* Weapon() override { return _weapon; }
    ::Tolvern::BotRotator* BotRotator() override { return nullptr; }
    ::Tolvern::BotTarget* BotTarget() override { return botTarget; }
    ::Tolvern::BotTarget* botTarget = nullptr;
};

class RoyalBattleFighters : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::Tolvern::ShopItem::ClearDatabase();
        catalogue_.Enable();
        ::Tolvern::ColorHolder::LoadDefault();
        ::Tolvern::FlagHolder::LoadDefault();
        ::Tolvern::ColorHolder::RanndomizeColors(12);
        engine::Random::InitState(7);
        engine::Templates::Register("TestRBBot", [] {
            auto* root = engine::GameObject::Create("TestRBBot");
            auto* c = root->AddComponent<RoyalBattleBot>();
            ::Tolvern::Scenes::BuildCharacterParts(root, c);
            return root;
        });
        engine::Templates::Register("TestRBPlayer", [] {
            auto* root = engine::GameObject::Create("TestRBPlayer");
            auto* c = root->AddComponent<::Tolvern::Player>();
            ::Tolvern::Scenes::BuildCharacterParts(root, c);
            return root;
        });
        MakeSceneObjects();
    }
    // The camera and the statistics live in the active scene: a test that loads a scene makes
    // them again.
    void MakeSceneObjects() {
        auto* cameraGo = engine::GameObject::Create("LevelCamera");
        cameraGo->transform()->SetPosition({0, 5, -20});
        camera = cameraGo->AddComponent<engine::Camera>();
        cameras = engine::GameObject::Create("Cameras")->AddComponent<::Tolvern::CamerasController>();
        cameras->levelCamera = camera;
        cameras->levelCameraTransform = cameraGo->transform();
        stats = engine::GameObject::Create("Stats")->AddComponent<::Tolvern::CharcterStatsManager>();
    }
    void TearDown() override {
        ::Tolvern::ShopItem::ClearDatabase();
        EngineTest::TearDown();
    }

    // A bot of its own team at the position, with a gun of that base damage (0: no gun).
    RoyalBattleBot* MakeBot(engine::Vector3 at, int gunDamage = 30, ::Tolvern::Team team = ::Tolvern::Team::Team2) {
        auto* c = engine::Instantiate(engine::Template("TestRBBot"))->GetComponent<RoyalBattleBot>();
        Prepare(c, at, gunDamage, team);
        return c;
    }
    ::Tolvern::Player* MakePlayer(engine::Vector3 at, int gunDamage = 30) {
        auto* c = engine::Instantiate(engine::Template("TestRBPlayer"))->GetComponent<::Tolvern::Player>();
        Prepare(c, at, gunDamage, ::Tolvern::Team::Team1);
        ::Tolvern::InputInit::Player = c;
        return c;
    }

    engine::Camera* camera = nullptr;
    ::Tolvern::CamerasController* cameras = nullptr;
    ::Tolvern::CharcterStatsManager* stats = nullptr;

private:
    void Prepare(::Tolvern::Character* c, engine::Vector3 at, int gunDamage, ::Tolvern::Team team) {
        c->transform()->SetPosition(at);
        if (gunDamage > 0) {
            guns_.push_back(std::make_unique<::Tolvern::GunSO>());
            guns_.back()->DefaultDamage = gunDamage;
            auto* gun = engine::GameObject::Create("Gun")->AddComponent<::Tolvern::Weapon::Weapon>();
            gun->Stats = guns_.back().get();
            c->_weapon = gun;
        }
        c->Health()->SetMaxHealth(100);
        c->SetTeam(team);
        c->EnableCharacter();
    }
    ::Tolvern::Scenes::SkinCatalogue catalogue_;
    std::vector<std::unique_ptr<::Tolvern::GunSO>> guns_;
};

}  // namespace engine::testing
