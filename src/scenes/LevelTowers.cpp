#include "scenes/LevelTowers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/Tower.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "scenes/TowerBlowUp.h"

namespace Tolvern::Scenes {

namespace {

constexpr const char* kTowerShader = "Tolvern/Tower";
// Body size: wide enough for a pistol stream at the level's ranges to find it.
constexpr float kWidth = 3, kHeight = 6;

engine::Shader* TowerShader() {
    if (engine::Shader* s = engine::Shader::Find(kTowerShader)) return s;
    engine::ShaderDesc d;
    d.name = kTowerShader;
    return engine::Shader::Register(std::move(d));
}

engine::GameObject* Build(const LevelTowerValues& v) {
    auto* root = engine::GameObject::Create("Tower");
    root->SetActive(false);
    root->SetLayer(Layers::TowerLayer());
    auto* body = root->AddComponent<engine::MeshRenderer>();
    engine::Shader* shader = TowerShader();
    body->SetSharedMaterials({std::make_shared<engine::Material>(shader), std::make_shared<engine::Material>(shader)});
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->size(engine::Vector3(kWidth, kHeight, kWidth));
    box->center(engine::Vector3(0, kHeight / 2, 0));
    auto* paint = root->AddComponent<TowerPaint>();
    auto* render = root->AddComponent<TowerRender>();
    render->_towerRenderer = body;
    auto* flasher = root->AddComponent<TowerFlasher>();
    flasher->_towerRender = render;
    flasher->_towerPaint = paint;
    // The flash bounces the body, a child, so the tower itself stays on its place.
    auto* base = engine::GameObject::Create("Base");
    base->transform()->SetParent(root->transform(), false);
    flasher->_baseTransform = base->transform();
    // The swell, the shards and the splash when the last sliver of health goes.
    TowerBlowUpValues blowUp;
    blowUp.height = kHeight;
    AddTowerBlowUp(root, blowUp);
    auto* tower = root->AddComponent<Tower>();
    // Health is whole points; a positive fraction still makes a tower that can take a hit.
    tower->_health = static_cast<int>(std::max(1L, std::lround(v.health)));
    tower->_hitDelay = v.hitDelay;
    tower->_towerPaint = paint;
    tower->_towerFlasher = flasher;
    return root;
}

}  // namespace

std::string LevelTowerTemplate(const std::string& levelName) {
    return "Tower " + levelName;
}

void RegisterLevelTowerTemplate(const std::string& levelName, const LevelTowerValues& values) {
    engine::Templates::Register(LevelTowerTemplate(levelName), [values] { return Build(values); });
}

}  // namespace Tolvern::Scenes
