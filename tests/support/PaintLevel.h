#pragma once
// A small paint level for tests of the paint entry points: the paint components wired to a
// PaintManager the way the match scene wires them, a walkable platform (x and z 0..16 at
// y = 0, on the platform layer, with its grid) and a non-walkable surface beside it (x 16..32),
// both initialised, cached and registered with the painters. The camera looks far away, so every
// shape is drawn at once. `Enable()` starts the match.
#include <memory>

#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "match/IComponentsCache.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintDeathFX.h"
#include "paint/PaintManager.h"
#include "paint/PaintableEnvironment.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "paint/Shaders/PaintShaders.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"
#include "ui/CamerasController.h"

namespace engine::testing {

class PaintLevelTest : public EngineTest {
protected:
    static constexpr float kWorld = 16.0f;
    static constexpr int kSize = 64;  // texels per side: 4 per world unit

    void SetUp() override {
        EngineTest::SetUp();
        Tolvern::Game::Cache().ClearAll();
        Tolvern::ColorHolder::LoadDefault();
        engine::Random::InitState(7);
        Tolvern::ColorHolder::RanndomizeColors(4);

        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPositionAndRotation(Vector3(1000, 20, 0), Quaternion::Euler(90, 0, 0));
        camera = camGo->AddComponent<Camera>();
        // The match scene's cameras controller: the shape painter takes its level camera.
        GameObject::Create("Cameras")->AddComponent<Tolvern::CamerasController>()->levelCamera = camera;

        auto* go = GameObject::Create("Paint");
        go->SetActive(false);
        color = go->AddComponent<Tolvern::Paint::ColorPainter>();
        color->_paintShaders = Tolvern::Paint::PaintShaders::CircleShaders();
        color->_paintShadersRGB = Tolvern::Paint::PaintShaders::CircleShadersRGB();
        color->_paintLineShaders = Tolvern::Paint::PaintShaders::LineShaders();
        waves = go->AddComponent<Tolvern::Paint::WavePainter>();
        waves->_waveShaders = Tolvern::Paint::PaintShaders::WaveShaders();
        waves->_waveUpdaterShader = Tolvern::Paint::PaintShaders::WaveUpdaterShader();
        death = go->AddComponent<Tolvern::PaintDeathFX>();
        death->_deathPaintDistance = 50;
        counter = go->AddComponent<Tolvern::PaintCalculate>();
        manager = go->AddComponent<Tolvern::PaintManager>();
        manager->PaintColor(color);
        manager->PaintWave(waves);
        manager->PaintDeath(death);
        manager->PaintCalculator(counter);
        counter->_paintManager = manager;
        go->SetActive(true);

        const int nearMask = (1 << Tolvern::Layers::PaintPlatformLayer()) | (1 << Tolvern::Layers::PaintEnvironmentLayer());
        floor = std::make_unique<PaintSurface>(kWorld, kSize, 1, Tolvern::Layers::PaintPlatformLayer(), "Platform");
        AddSlab(floor->go);
        floor->go->AddComponent<Tolvern::Paint::PlatformZones>();
        platform = floor->go->AddComponent<Tolvern::PaintablePlatform>();
        platform->_nearLayer = nearMask;

        side = std::make_unique<PaintSurface>(kWorld, kSize, 1, Tolvern::Layers::PaintEnvironmentLayer(), "Ledge");
        side->go->transform()->SetPosition(Vector3(kWorld, 0, 0));
        AddSlab(side->go);
        environment = side->go->AddComponent<Tolvern::PaintableEnvironment>();
        environment->_nearLayer = nearMask;

        for (Tolvern::PaintableObject* p : {static_cast<Tolvern::PaintableObject*>(platform),
                                            static_cast<Tolvern::PaintableObject*>(environment)}) {
            p->Init();
            p->CacheObject();
            p->CreateTextures();
            counter->AddPaintale(p);
        }
    }
    void TearDown() override {
        Tolvern::Game::Cache().ClearAll();
        EngineTest::TearDown();
    }

    // Starts the match: the four paint components come on together.
    void Enable() { manager->SetEnabled(true); }

    // A solid slab under a floor quad, its top at y = 0, for the grid's rays and the splash search.
    static void AddSlab(GameObject* go) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size(Vector3(kWorld, 1, kWorld));
        box->center(Vector3(kWorld / 2, -0.5f, kWorld / 2));
    }

    // The shown mask / wave texel under a world point of a surface whose quad starts at originX.
    static Color MaskAt(const PaintSurface& s, Vector3 world, float originX = 0) {
        return s.paintable->GetMaskTexture(2)->GetTexel(Texel(world.x - originX), Texel(world.z));
    }
    static Color WaveAt(const PaintSurface& s, Vector3 world) {
        return s.paintable->GetWavesTexture(2)->GetTexel(Texel(world.x), Texel(world.z));
    }
    static int Texel(float world) { return static_cast<int>(world / kWorld * kSize); }
    // Texels of the shown mask that hold any paint.
    static int PaintedTexels(const PaintSurface& s) {
        const RenderTexture& t = *s.paintable->GetMaskTexture(2);
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.GetTexel(x, y).a > 0 ? 1 : 0;
        return n;
    }
    Tolvern::Paint::IGridProvider& Grid() { return *platform->PlatformZones()->Grid(); }
    // Grid cells holding `code`.
    int CellsWith(int code) {
        int n = 0;
        for (int i = 0; i < Grid().Height(); ++i)
            for (int j = 0; j < Grid().Width(); ++j) n += Grid().Item(i, j) == code ? 1 : 0;
        return n;
    }
    static Color MaskColor(Tolvern::Team team) { return Tolvern::ColorHolder::RandomizedTeam(team).PaintMask; }

    Camera* camera = nullptr;
    Tolvern::Paint::ColorPainter* color = nullptr;
    Tolvern::Paint::WavePainter* waves = nullptr;
    Tolvern::PaintDeathFX* death = nullptr;
    Tolvern::PaintCalculate* counter = nullptr;
    Tolvern::PaintManager* manager = nullptr;
    std::unique_ptr<PaintSurface> floor, side;
    Tolvern::PaintablePlatform* platform = nullptr;
    Tolvern::PaintableEnvironment* environment = nullptr;
};

}  // namespace engine::testing
