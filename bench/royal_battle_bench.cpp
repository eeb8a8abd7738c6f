// A royal-battle frame's share of the boxes, the power tokens and the poison zone, on content
// shaped like a match: a 100 × 100 platform among 2,000 static colliders, ten characters on
// the character template (seven circling inside the safe zone, three standing in the poison and
// taking its hits), twelve boxes under fire (flashes, bars turning to the camera), a token
// dropped every 10 frames in front of a runner (falling, waiting, drawn in, its gains), and the
// zone shrinking with its feed to the boxes' materials. Paint is not drawn. The reference is the
// same level and characters without the royal-battle parts, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "characters/BattleRoyalTargetAI.h"
#include "characters/CharcterStatsManager.h"
#include "characters/Character.h"
#include "characters/CharacterTokenHandler.h"
#include "characters/IArmedCharacter.h"
#include "characters/IHealth.h"
#include "characters/TargetProvider.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "economy/GunSO.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/IComponentsCache.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonController.h"
#include "match/PoisonRender.h"
#include "match/RBBox.h"
#include "match/RBBoxHealth.h"
#include "match/RbTokenContainer.h"
#include "match/Targets.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/RoyalBattleTemplates.h"
#include "scenes/SkinCatalogue.h"
#include "ui/CamerasController.h"
#include "weapons/Weapon.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

namespace {

// One simulated step. Frame passes it to FrameLoop::Step and Place multiplies it by the frame
// counter, so positions follow the frame number and not wall time.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCharacters = 10;
// These are the last indices of the fighters list, which leaves 10 - 3 = 7 runners at indices 0 to
// 6. Frame writes that 7 as a literal when it picks attackers and token spots, so a change to
// either count has to be carried there too.
constexpr int kInPoison = 3;
constexpr int kBoxes = 12;

// Answers Weapon() with the _weapon that the Level constructor assigns once the copy has been
// instantiated.
class Fighter : public Character, public virtual IArmedCharacter {
public:
    ::Tolvern::Weapon::Weapon* Weapon() override { return _weapon; }
};

// Places the static colliders from a generator with a fixed seed, so both benchmarks run among the
// same 2,000 boxes.
void Clutter() {
    uint32_t seed = 99;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence identical on every run.
        // The shift below leaves 24 bits, which a float holds exactly, so dividing by 2^24 gives a
        // value from 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("clutter");
        float x = next() * 300 - 150, z = next() * 300 - 150;
        // Keeps the platform clear: a box inside the middle square moves 120 along z, so z = -54
        // becomes 66, beyond the platform's edge at 50.
        if (x > -55 && x < 55 && z > -55 && z < 55) z += 120;
        go->transform()->SetPosition({x, next() * 4, z});
        // Braces evaluate the next() calls from left to right. Plain function arguments would
        // leave that order open and could change the layout between compilers.
        go->AddComponent<engine::BoxCollider>()->size({1 + next(), 1 + next(), 1 + next()});
    }
}

// Builds the world in its constructor and advances it with Frame. Engine, cache and target state
// is global and gets cleared on construction, so two Levels must not be alive together. The raw
// pointers refer to scene objects that Level does not delete itself.
struct Level {
    Scenes::SkinCatalogue catalogue;
    GunSO gun;
    std::vector<Fighter*> fighters;
    std::vector<RBBox*> boxes;
    RbTokenContainer* tokens = nullptr;
    PoisonController* zone = nullptr;
    PoisonCharacters* poison = nullptr;
    long long frame = 0;
    bool royalBattle;

    explicit Level(bool withRoyalBattle) : royalBattle(withRoyalBattle) {
        engine::Debug::SetConsoleOutput(false);
        engine::Engine::Reset();
        Game::Cache().ClearAll();
        ShopItem::ClearDatabase();
        catalogue.Enable();
        ColorHolder::LoadDefault();
        FlagHolder::LoadDefault();
        ColorHolder::RanndomizeColors(12);
        Targets::_().ClearAllTargets();
        Clutter();
        auto* floor = GameObject::Create("Platform");
        floor->SetLayer(Layers::PaintPlatformLayer());
        auto* slab = floor->AddComponent<engine::BoxCollider>();
        slab->size({100, 1, 100});
        // With a thickness of 1, a centre at -0.5 puts the top face at y = 0, the height at which
        // fighters and boxes are placed.
        slab->center({0, -0.5f, 0});

        auto* camGo = GameObject::Create("Camera");
        camGo->transform()->SetPositionAndRotation(Vector3(0, 30, -30), engine::Quaternion::Euler(45, 0, 0));
        auto* cameras = GameObject::Create("Cameras")->AddComponent<CamerasController>();
        cameras->levelCamera = camGo->AddComponent<engine::Camera>();
        cameras->levelCameraTransform = camGo->transform();
        GameObject::Create("Stats")->AddComponent<CharcterStatsManager>();
        TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));

        gun.DefaultDamage = 1;
        engine::Templates::Register("BenchFighter", [] {
            auto* root = GameObject::Create("Fighter");
            // The root is switched off before its parts are added; the loop below switches each
            // copy on after Instantiate.
            root->SetActive(false);
            Scenes::BuildCharacterParts(root, root->AddComponent<Fighter>());
            return root;
        });
        for (int i = 0; i < kCharacters; ++i) {
            auto* go = engine::Instantiate(engine::Template("BenchFighter"));
            go->SetActive(true);
            auto* f = go->GetComponent<Fighter>();
            auto* g = GameObject::Create("Gun")->AddComponent<::Tolvern::Weapon::Weapon>();
            g->Stats = &gun;
            f->_weapon = g;
            f->Health()->SetMaxHealth(100);
            // A different team for each fighter, so no two of them share one.
            f->SetTeam(static_cast<Team>(i));
            f->EnableCharacter();
            Targets::_().Characters().Add(static_cast<ITargetable*>(f));
            fighters.push_back(f);
        }
        Place();
        // Everything above is common to both benchmarks. In the reference run boxes stays empty
        // and tokens, zone and poison stay null, so later code must check the flag before using
        // them.
        if (!withRoyalBattle) return;

        Scenes::RBTokenValues tokenValues;
        tokenValues.distanceToDetect = 6;  // runners pass within reach of where the tokens land
        Scenes::RegisterRoyalBattleTemplates({}, tokenValues);
        auto* centre = GameObject::Create("Centre");
        auto* zoneGo = GameObject::Create("Zone");
        auto* render = zoneGo->AddComponent<PoisonRender>();
        render->_centre = centre->transform();
        zone = zoneGo->AddComponent<PoisonController>();
        zone->_centrePoint = centre->transform();
        zone->_poisonRender = render;
        // The radii keep everyone's side fixed while the zone shrinks from 40 to 30: runners at 12
        // and boxes at 20 remain inside, the standing three at 45 remain outside.
        zone->_maxRadius = 40;
        zone->_minRadius = 30;
        zone->_duration = 100;
        for (int i = 0; i < kBoxes; ++i) {
            auto* go = engine::Instantiate(engine::Template(Scenes::kRBBoxTemplate));
            const float a = 6.2831853f * static_cast<float>(i) / kBoxes;
            go->transform()->SetPosition({20 * std::cos(a), 0, 20 * std::sin(a)});
            go->SetActive(true);
            auto* box = go->GetComponent<RBBox>();
            box->_rBBoxHealth->_healthAmount = 1e9f;  // under fire for the whole run
            box->_rBBoxHealth->SetFull();
            boxes.push_back(box);
        }
        tokens = GameObject::Create("Tokens")->AddComponent<RbTokenContainer>();
        tokens->_tokenPool._prefab = engine::Template(Scenes::kRBTokenTemplate);
        tokens->_tokenPool._count = 16;
        tokens->GenerateTokens();
        poison = GameObject::Create("PoisonCharacters")->AddComponent<PoisonCharacters>();
        for (Fighter* f : fighters) poison->AddCharacter(f);
        zone->PreparePoison();
        zone->EnablePoison();
        poison->Controller = zone;
        poison->SetEnabled(true);
    }
    // The reset runs before the members are destroyed, so gun, which the weapons point to, is
    // still alive while the scene is torn down.
    ~Level() {
        Targets::_().ClearAllTargets();
        engine::Engine::Reset();
    }

    // Runners circle at radius 12; the last three stand in the poison at radius 45.
    void Place() {
        const float t = static_cast<float>(frame) * static_cast<float>(kFrame);
        for (int i = 0; i < kCharacters; ++i) {
            const bool out = i >= kCharacters - kInPoison;
            // Fighters start 36 degrees apart. Only runners add 0.3 radians per second, about 3.6
            // units per second at radius 12 and a lap in roughly 21 seconds.
            const float a = 6.2831853f * static_cast<float>(i) / kCharacters + (out ? 0 : 0.3f * t);
            const float r = out ? 45.0f : 12.0f;
            fighters[static_cast<size_t>(i)]->transform()->SetPosition({r * std::cos(a), 0, r * std::sin(a)});
        }
    }

    // Moves the fighters first, then deals the hit and drops the token, and steps the loop last,
    // so that step sees all of this frame's changes.
    void Frame() {
        ++frame;
        Place();
        // Box and attacker indices cycle with periods 12 and 7, which share no factor, so a
        // pairing repeats only after 84 frames.
        if (royalBattle) {
            // Each box takes a hit every 12 frames; a token falls on a runner's path every 10.
            boxes[static_cast<size_t>(frame % kBoxes)]->DoDamage(fighters[static_cast<size_t>(frame % 7)], 0);
            if (frame % 10 == 0) {
                // Aims at where the runner will be 40 frames later: 40 / 60 s at 0.3 radians per
                // second is 0.2 radians, about 2.4 units ahead. The runner changes with each drop:
                // frame 10 picks index 1, frame 70 index 0.
                const float t = static_cast<float>(frame + 40) * static_cast<float>(kFrame);
                const float a = 6.2831853f * static_cast<float>(frame / 10 % 7) / kCharacters + 0.3f * t;
                tokens->DropTokens(1, Vector3(12 * std::cos(a), 1, 12 * std::sin(a)));
            }
        }
        engine::FrameLoop::Step(kFrame);
    }
};

void RoyalBattleFrame(benchmark::State& state, bool withRoyalBattle) {
    Level level(withRoyalBattle);
    for (int i = 0; i < 600; ++i) level.Frame();  // warm up: drops, waits, picks and hits have all run
    // Read after the warm-up, so setup and first-use allocations stay out. The count covers the
    // whole of Frame, including the hits and drops it makes.
    const long long before = bench::allocations.load();
    for (auto _ : state) level.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    if (withRoyalBattle) {
        int collected = 0;
        for (Fighter* f : level.fighters) collected += f->Tokens ? f->Tokens->TokenCount : 0;
        state.counters["tokens_collected"] = collected;
        // The boxes are taken to be listed as loot beside the tokens, so they are subtracted: 15
        // entries mean 3 waiting tokens. This relies on all twelve boxes surviving, hence their
        // huge health.
        state.counters["tokens_waiting"] = Targets::_().LootBoxes().Count() - kBoxes;
        state.counters["tokens_made"] = level.tokens->transform()->childCount();
    }
}

void BM_RoyalBattleFrame(benchmark::State& state) { RoyalBattleFrame(state, true); }
BENCHMARK(BM_RoyalBattleFrame);

// Reference: the same level and characters without boxes, tokens or zone.
void BM_FrameWithoutRoyalBattleParts(benchmark::State& state) { RoyalBattleFrame(state, false); }
BENCHMARK(BM_FrameWithoutRoyalBattleParts);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
