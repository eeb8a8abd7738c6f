// The loot catalogue (look-ups, load and enable of the shipped assets), the UI animation runner
// with the tweens, and a layout pass, each beside a same-run reference.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "economy/GunSO.h"
#include "economy/LootCatalogue.h"
#include "economy/LootContainer.h"
#include "economy/LootGroupDB.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextMetrics.h"
#include "ui/sound/AudioSourceProvider.h"
#include "ui/sound/SoundHolder.h"
#include "ui/localisation/LocalizationTable.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tween/Tweens.h"
#include "ui/BounceAnimation.h"
#include "ui/WaitCustom.h"
#include "ui/kit/Layouts.h"

using namespace engine;

namespace {

// Averages over the whole loop: one stray allocation in 1000 iterations shows as 0.001, not 0.
// `before` must be read after all setup, and this call must come before teardown, or their
// allocations are counted too.
void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// Scoped fixture for the benchmarks that need the shipped loot: construction resets the engine,
// loads the catalogue and enables it, and destruction undoes this in reverse. Declare it first in
// a benchmark, since its constructor resets the engine.
struct Catalogue {
    Catalogue() {
        Engine::Reset();
        Debug::SetConsoleOutput(false);
        std::string error;
        catalogue = Tolvern::LootCatalogue::Load(error);
        // The benchmarks dereference the catalogue without a check, so a failed load ends the
        // program here.
        if (!catalogue) std::abort();
        catalogue->Enable();
    }
    ~Catalogue() {
        // Freed by hand so that the assets go before the engine is reset. Left to the member's own
        // destructor, they would go after this body, and so after the reset.
        catalogue.reset();
        Engine::Reset();
    }
    std::unique_ptr<Tolvern::LootCatalogue> catalogue;
};

// Every gun, head and body id of the catalogue in turn.
void BM_LootById(benchmark::State& state) {
    Catalogue c;
    std::vector<int> ids;
    // Ids are gathered before timing, so the loop pays only for the look-up and the index step.
    for (Tolvern::LootSO* loot : c.catalogue->DB().LootsSO) ids.push_back(loot->Loot()->GetID());
    size_t i = 0;
    Tolvern::LootSO* found = nullptr;
    for (auto _ : state) {
        c.catalogue->DB().TryGetValue(ids[i], found);
        benchmark::DoNotOptimize(found);
        // Wraps by comparison, which avoids a division in the timed loop: with 3 ids, i runs 0, 1,
        // 2, 0. The list must not be empty, because ids[i] is read before this test.
        if (++i == ids.size()) i = 0;
    }
}
BENCHMARK(BM_LootById);

void BM_LootBySkinName(benchmark::State& state) {
    Catalogue c;
    std::vector<std::string> names;
    // Copies the names, so each find compares against a separate string and not the map's own key.
    for (const auto& [name, loot] : c.catalogue->DB().HeadLoot) names.push_back(name);
    size_t i = 0;
    for (auto _ : state) {
        auto it = c.catalogue->DB().HeadLoot.find(names[i]);
        benchmark::DoNotOptimize(it);
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_LootBySkinName);

// Reference: a std::map<int, int> of the same size, found the same way.
void BM_RefMapFind(benchmark::State& state) {
    std::map<int, int> map;
    std::vector<int> keys;
    // The keys are multiples of 97 from 0 to 2813 (29 * 97), spread out but inserted in ascending
    // order. Every search hits, because the same values go into `keys`.
    for (int k = 0; k < 30; ++k) map[k * 97] = k, keys.push_back(k * 97);
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i]);
        benchmark::DoNotOptimize(it);
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_RefMapFind);

// Both files read, checked, every asset made and enabled, and freed again.
void BM_CatalogueLoadAndEnable(benchmark::State& state) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        std::string error;
        auto catalogue = Tolvern::LootCatalogue::Load(error);
        catalogue->Enable();
        benchmark::DoNotOptimize(catalogue.get());
        // Same order as in the Catalogue fixture: assets first, engine second. Both steps sit
        // inside the loop, so the engine reset is part of the measured time.
        catalogue.reset();
        Engine::Reset();
    }
}
BENCHMARK(BM_CatalogueLoadAndEnable)->Unit(benchmark::kMicrosecond);

// Reference: reading the two files alone.
void BM_RefReadFiles(benchmark::State& state) {
    for (auto _ : state) {
        // Both strings are built and destroyed in each iteration, so the reference includes their
        // memory as well as the file access.
        std::string a = Resources::ReadAllText(Tolvern::LootCatalogue::kItemsFile);
        std::string b = Resources::ReadAllText(Tolvern::LootCatalogue::kLootsFile);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_RefReadFiles)->Unit(benchmark::kMicrosecond);

// 200 looping runner animations and 100 looping tweens: one frame each iteration.
void BM_AnimationFrame(benchmark::State& state) {
    Engine::Reset();
    const bool withAnimations = state.range(0) != 0;
    std::vector<std::unique_ptr<Tolvern::BounceAnimation>> bounces;
    if (withAnimations) {
        auto* runner = GameObject::Create("Runner")->AddComponent<Tolvern::WaitCustom>();
        for (int i = 0; i < 200; ++i) {
            Transform* t = GameObject::Create("Bounce")->transform();
            // The vector owns the animations and the runner gets raw pointers. Growth of the
            // vector moves only the unique_ptrs, so the addresses already handed out stay valid.
            bounces.push_back(std::make_unique<Tolvern::BounceAnimation>(t));
            bounces.back()->SetAmplitude(0.2f);
            runner->Play(bounces.back().get(), 2)->SetLoop(bounces.back().get());
        }
        // Asks for more room than the 100 tweens started below.
        tween::Tweens::Reserve(128);
        for (int i = 0; i < 100; ++i) {
            Transform* t = GameObject::Create("Tweened")->transform();
            tween::Tweens::DOScale(t, 1.2f, 0.5f).SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::OutBack);
        }
    }
    // These ten frames run before the counter is read, so first-frame allocations do not weigh on
    // the average.
    for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0 / 60);  // warm
    long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(1.0 / 60);
    Report(state, before);
    // The runner was given raw pointers to these animations, so no frame may be stepped after this
    // line.
    bounces.clear();
    Engine::Reset();
}
// 0: the reference, the same frame with no animation; 1: 200 animations and 100 tweens.
BENCHMARK(BM_AnimationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A grid pass over 50 cards, and the reference: writing the same 50 positions directly.
void BM_GridLayout(benchmark::State& state) {
    Engine::Reset();
    GameObject* root = GameObject::Create("Grid");
    root->AddComponent<RectTransform>();
    auto* grid = root->AddComponent<Tolvern::CustomGridLayoutGroup>();
    // Five rows for 50 cards matches the reference below, which writes 10 columns by 5 rows.
    grid->_row = 5;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 50; ++i) {
        GameObject* card = GameObject::Create("Card");
        card->transform()->SetParent(root->transform(), false);
        cards.push_back(card->AddComponent<RectTransform>());
    }
    const bool reference = state.range(0) == 0;
    for (auto _ : state) {
        if (reference) {
            // The division i / 10 is done in integers before the float multiply, which gives the
            // row. Card 23 is in column 3, row 2, and lands at (330, -120).
            for (int i = 0; i < 50; ++i) cards[i]->anchoredPosition = {static_cast<float>(i % 10) * 110, -(i / 10) * 60.0f};
            // Makes the compiler treat the positions as read, otherwise it could drop the repeated
            // identical writes.
            benchmark::ClobberMemory();
        } else {
            grid->SetRectTransformContentSize();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_GridLayout)->Arg(0)->Arg(1);

// A weighted closed-loot draw over the shipped gun group (every gun loot in database order,
// the starting pistol open), with the box weights 70/25/5.
void BM_ClosedGunDraw(benchmark::State& state) {
    Catalogue c;
    Tolvern::LootGroupDB group;
    // The cast keeps only entries whose loot is a GunSO; it yields null for the other kinds, which
    // are skipped.
    for (Tolvern::LootSO* loot : c.catalogue->DB().LootsSO)
        if (dynamic_cast<Tolvern::GunSO*>(loot->Loot())) group.LootSO.push_back(loot);
    auto* box = GameObject::Create("GunBox")->AddComponent<Tolvern::LootContainer>();
    box->_lootGroupDB = &group;
    box->_lootWeight = {{0, 70}, {1, 25}, {2, 5}};
    // Runs once, after the group and weights are set and before the counter is read, so the loop
    // measures the draw without this preparation.
    box->FillClosedLootDictionary();
    const long long before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(box->GetClosedRandomLoot());
    Report(state, before);
}
BENCHMARK(BM_ClosedGunDraw);

// Reference: one uniform random integer, the draw's own randomness.
void BM_RefRandomRange(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 100));
}
BENCHMARK(BM_RefRandomRange);

// Reads the file again on each call, so callers fetch the text once, ahead of their loop.
std::string ShippedTable() { return Resources::ReadAllText("ui/localisation.csv"); }

// Every key of the shipped table in turn, in Korean.
void BM_TextLookup(benchmark::State& state) {
    Tolvern::LocalizationTable table;
    const std::string csv = ShippedTable();
    table.ReadExcele(csv);
    std::vector<std::string> keys;
    std::vector<std::string> fields;
    // Starts after the first newline, which skips the header row. With no newline at all, npos + 1
    // wraps to 0 and the text is read from its start.
    for (size_t pos = csv.find('\n') + 1; pos < csv.size();) {
        size_t end = csv.find('\n', pos);
        // A last row without a closing newline ends at the end of the text.
        if (end == std::string::npos) end = csv.size();
        // The comparison counts as 1 when the row ends in a carriage return, which trims it. For
        // "a,b\r\n" at position 0, end is 4 and the length is 4 - 0 - 1 = 3, leaving "a,b".
        Tolvern::SplitCsvLine(std::string_view(csv).substr(pos, end - pos - (csv[end - 1] == '\r')), fields);
        // The first column is the key. It is copied because `fields` is reused for the next row.
        keys.push_back(fields[0]);
        pos = end + 1;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.GetText(keys[i], Tolvern::Locale::ko).data());
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_TextLookup);

void BM_TableLoad(benchmark::State& state) {
    const std::string csv = ShippedTable();
    for (auto _ : state) {
        // A new table for each pass, so no pass starts with rows from the last one; its
        // construction and destruction are timed too.
        Tolvern::LocalizationTable table;
        benchmark::DoNotOptimize(table.ReadExcele(csv));
    }
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMicrosecond);

// A 20-character label with a sprite tag, measured whole.
void BM_Measure20(benchmark::State& state) {
    const std::string label = "<sprite index= 0>Machine gun 1.2K";  // 20 glyphs
    for (auto _ : state) benchmark::DoNotOptimize(TextMetrics::Measure(label, 36).width);
}
BENCHMARK(BM_Measure20);

// A positional one-shot from a warm pool: played, and returned by a stop.
void BM_PositionalPlay(benchmark::State& state) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    // Both factories must be registered before the Template() calls below, which ask for them by
    // the same names.
    Templates::Register("BenchProvider", [] {
        auto* go = GameObject::Create("BenchProvider");
        go->AddComponent<AudioSource>();
        go->AddComponent<Tolvern::AudioSourceProvider>();
        return go;
    });
    Templates::Register("BenchPosSource", [] {
        auto* go = GameObject::Create("BenchPosSource");
        go->AddComponent<AudioSource>()->spatialBlend = 1;
        go->AddComponent<Tolvern::SoundPosSource>();
        return go;
    });
    Tolvern::SoundHolder bank;
    bank._audioSourceProviderPref = Template("BenchProvider");
    bank._posSources._prefab = Template("BenchPosSource");
    bank._posSources._count = 8;
    // The bank is a plain local object, so OnEnable is called by hand, once its prefabs and source
    // count are set.
    bank.OnEnable();
    SceneManager::RegisterScene("BenchSound", [](Scene) {});
    SceneManager::LoadScene("BenchSound");
    AudioClip clip("hit", 0.5f);
    // Sixteen plays are twice the source count of 8. Each sound is stopped before the next starts,
    // here and in the timed loop, so this code never holds more than one playing.
    for (int i = 0; i < 16; ++i) bank.PlaySoundAtPosition({1, 2, 3}, &clip, 1, 1, false)->StopSound();
    const long long before = bench::allocations.load();
    for (auto _ : state) bank.PlaySoundAtPosition({1, 2, 3}, &clip, 1, 1, false)->StopSound();
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_PositionalPlay);

}  // namespace

BENCHMARK_MAIN();
