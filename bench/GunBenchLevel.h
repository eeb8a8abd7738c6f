#pragma once
// The level the gun benchmarks fire in: a fresh engine with the shipped gun templates, the
// match palette for four teams and an 80 x 80 m paint-platform floor (a collider only, not a
// paintable, so no paint is rasterised).
#include <memory>

#include "core/Colors/ColorHolder.h"
#include "core/Layers.h"
#include "economy/GunSOAssets.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "scenes/WeaponContent.h"

namespace bench {

struct GunBenchLevel {
    explicit GunBenchLevel(const char* sceneName) {
        engine::Debug::logEnabled = false;
        engine::Engine::Reset();
        content = std::make_unique<Tolvern::Scenes::WeaponContent>(Tolvern::GunSOAssets::DefaultPath());
        engine::SceneManager::RegisterScene(sceneName, [](engine::Scene) {});
        engine::SceneManager::LoadScene(sceneName);
        Tolvern::ColorHolder::LoadDefault();
        Tolvern::ColorHolder::RanndomizeColors(4);
        floor = engine::GameObject::Create("Floor");
        floor->SetLayer(Tolvern::Layers::PaintPlatformLayer());
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size({80, 1, 80});
    }
    ~GunBenchLevel() { engine::Engine::Reset(); }
    GunBenchLevel(const GunBenchLevel&) = delete;
    GunBenchLevel& operator=(const GunBenchLevel&) = delete;

    std::unique_ptr<Tolvern::Scenes::WeaponContent> content;
    engine::GameObject* floor = nullptr;
};

}  // namespace bench
