// What the characters cost in a match: a match's 12 characters built from the shared character
// template, each with a gun in a holster, in team colours, aiming and flashing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "characters/Character.h"
#include "characters/CharacterFlasher.h"
#include "characters/CharacterIK.h"
#include "characters/CharacterTransform.h"
#include "characters/InfoBar.h"
#include "characters/SkinController.h"
#include "characters/WobbleHead.h"
#include "core/Colors/ColorHolder.h"
#include "core/Colors/FlagHolder.h"
#include "core/MainMenu.h"
#include "economy/LootDB.h"
#include "economy/wallets/WinCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Sprite.h"
#include "match/PlayerPoint.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "scenes/Startup.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRotator.h"

using namespace Tolvern;

namespace {

constexpr int kCharacters = 12;
constexpr double kFrame = 1.0 / 60;

class BenchFighter : public Character {};

// One gun in a holster, as a pooled holster hands it out.
class BenchHolster : public engine::Behaviour, public Weapon::IWeaponProvider {
public:
    Weapon::Weapon* gun = nullptr;
    Weapon::Weapon* SwitchTo(WeaponType) override {
        gun->gameObject()->SetActive(true);
        gun->TryActivateWeapon();
        return gun;
    }
    void DisableCurrentWeapon() override { gun->gameObject()->SetActive(false); }
};

engine::Object* AddHolster(engine::GameObject* root) {
    auto* go = engine::GameObject::Create("Holster");
    go->transform()->SetParent(root->transform(), false);
    auto* holster = go->AddComponent<BenchHolster>();
    auto* gunGo = engine::GameObject::Create("Gun");
    gunGo->transform()->SetParent(go->transform(), false);
    auto* gun = gunGo->AddComponent<Weapon::Weapon>();
    gun->_weaponRotator = gunGo->AddComponent<Weapon::WeaponRotator>();
    for (auto* hand : {&gun->_leftHandTransform, &gun->_rightHandTransform}) {
        auto* h = engine::GameObject::Create("Grip");
        h->transform()->SetParent(gunGo->transform(), false);
        *hand = h->transform();
    }
    holster->gun = gun;
    return holster;
}

// The main scene's menu with its skin controller, the palette and flags, the skin catalogue
// and a match's characters.
struct Match {
    Scenes::SkinCatalogue catalogue;
    LootDB lootDb;
    engine::Sprite flag{"de"};
    PlayerPoint* point = nullptr;
    std::vector<BenchFighter*> characters;

    Match() {
        engine::Engine::Reset();
        engine::Debug::SetConsoleOutput(false);
        engine::Random::InitState(7);
        ShopItem::ClearDatabase();
        catalogue.Enable();
        catalogue.FillRarities(lootDb);
        ColorHolder::RanndomizeColors(12);  // the palette and flags come with the game's start
        auto* menuGo = engine::GameObject::Create("Menu");
        menuGo->SetActive(false);
        auto* menu = menuGo->AddComponent<MainMenu>();
        auto* wins = menuGo->AddComponent<WinCounter>();
        wins->SetWinsCount(50);
        auto* skins = menuGo->AddComponent<SkinController>();
        skins->_lootDB = &lootDb;
        menu->SkinController = skins;
        menuGo->SetActive(true);
        skins->_winCounter = wins;
        auto* pointGo = engine::GameObject::Create("Point");
        point = pointGo->AddComponent<PlayerPoint>();
        point->_team = Team::Team2;
        engine::Templates::Register("BenchFighter", [] {
            auto* root = engine::GameObject::Create("BenchFighter");
            auto* c = root->AddComponent<BenchFighter>();
            Scenes::CharacterTemplateOptions options;
            options.vibrateOnHit = true;
            options.addHolster = &AddHolster;
            Scenes::BuildCharacterParts(root, c, options);
            return root;
        });
        for (int i = 0; i < kCharacters; ++i) characters.push_back(MakeOne(i));
        engine::FrameLoop::Step(kFrame);
    }
    ~Match() {
        engine::Engine::Reset();
        ShopItem::ClearDatabase();
    }
    BenchFighter* MakeOne(int i) {
        auto* go = engine::Instantiate(engine::Template("BenchFighter"));
        auto* c = go->GetComponent<BenchFighter>();
        point->_team = static_cast<Team>(i % 4);
        c->Spawn(point, &flag, i % 3);
        c->EnableCharacter();
        c->_characterIK->SetAngle(10);
        return c;
    }
};

// The per-frame parts of a match's characters: speed, flash, IK with the spine write, info-bar
// facing and head wobble, called as the frame loop calls them.
void BM_CharacterPartsPerFrame(benchmark::State& state) {
    Match m;
    std::vector<CharacterTransform*> speed;
    std::vector<CharacterFlasher*> flash;
    std::vector<InfoBar*> bars;
    std::vector<WobbleHead*> wobble;
    for (BenchFighter* c : m.characters) {
        speed.push_back(c->CTransform());
        flash.push_back(c->_characterFlasher);
        bars.push_back(c->InfoBar());
        wobble.push_back(c->GetComponentInChildren<WobbleHead>());
    }
    long long before = bench::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kCharacters; ++i) {
            flash[i]->Flash(false);  // keeps a flash running most frames
            speed[i]->Update();
            flash[i]->Update();
            wobble[i]->Update();
        }
        engine::Animator::AdvanceAll();  // rest pose, then CharacterIK
        for (int i = 0; i < kCharacters; ++i) bars[i]->LateUpdate();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
    state.counters["ns_per_character"] = benchmark::Counter(
        kCharacters / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CharacterPartsPerFrame);

// Whole frames with the 12 characters, and the same frame loop with nothing in it.
void BM_FrameWithCharacters(benchmark::State& state) {
    Match m;
    long long before = bench::allocations.load();
    for (auto _ : state) {
        for (BenchFighter* c : m.characters) c->_characterFlasher->Flash(false);
        engine::FrameLoop::Step(kFrame);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_FrameWithCharacters);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    for (auto _ : state) engine::FrameLoop::Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// One attributed hit: drain, code and scene events, bar refresh and the flash start.
void BM_AttributedHit(benchmark::State& state) {
    Match m;
    BenchFighter* victim = m.characters[1];
    BenchFighter* attacker = m.characters[0];
    victim->Health()->SetMaxHealth(1000000);
    victim->Health()->SetCurrent01(1);
    engine::FrameLoop::Step(0.5);  // the flasher may start a flash
    long long before = bench::allocations.load();
    long long n = 0;
    for (auto _ : state) {
        victim->DoDamage(attacker, 0.01f);
        if (++n % 100000 == 0) victim->Health()->SetCurrent01(1);
    }
    state.counters["allocs_per_hit"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
}
BENCHMARK(BM_AttributedHit);

// Reference: the drain alone, through the health jar.
void BM_DrainOnly(benchmark::State& state) {
    Match m;
    IHealth* h = m.characters[1]->Health();
    h->SetMaxHealth(1000000);
    h->SetCurrent01(1);
    long long n = 0;
    for (auto _ : state) {
        h->Drain(0.01f);
        if (++n % 100000 == 0) h->SetCurrent01(1);
    }
}
BENCHMARK(BM_DrainOnly);

// A pooled bot back into the match: gun put back, then spawned (gun, random skin, pose,
// identity, team colours, gun set-up) and enabled.
void BM_RespawnPooledBot(benchmark::State& state) {
    Match m;
    BenchFighter* bot = m.characters[3];
    const uint64_t instancesBefore = engine::Renderer::MaterialInstancesMade();
    int i = 0;
    for (auto _ : state) {
        bot->DisableCharacter();
        m.point->_team = static_cast<Team>(i % 4);
        bot->Spawn(m.point, &m.flag, i % 3);
        bot->EnableCharacter();
        ++i;
    }
    state.counters["material_instances_made"] =
        static_cast<double>(engine::Renderer::MaterialInstancesMade() - instancesBefore);
}
BENCHMARK(BM_RespawnPooledBot);

// Reference: a new bot made from the template instead of taken from the pool.
void BM_InstantiateNewBot(benchmark::State& state) {
    Match m;
    int i = 0;
    for (auto _ : state) {
        BenchFighter* c = m.MakeOne(i++);
        state.PauseTiming();
        engine::Object::DestroyImmediate(c->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateNewBot)->Iterations(2000);

void BM_GetRandomSkin(benchmark::State& state) {
    Match m;
    SkinController* skins = MainMenu::Instance()->SkinController;
    for (auto _ : state) benchmark::DoNotOptimize(skins->GetRandomSkin());
}
BENCHMARK(BM_GetRandomSkin);

// Reference: the four random draws a roll takes at most.
void BM_FourRandomDraws(benchmark::State& state) {
    for (auto _ : state) {
        int s = 0;
        for (int k = 0; k < 4; ++k) s += engine::Random::Range(0, 100);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FourRandomDraws);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
