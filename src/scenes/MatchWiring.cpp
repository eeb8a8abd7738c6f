#include "scenes/MatchWiring.h"

#include "engine/scene/GameObject.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/TeamBrawlOffMode.h"
#include "scenes/LevelScene.h"
#include "engine/scene/Transform.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintDeathFX.h"
#include "paint/PaintManager.h"
#include "paint/Shaders/PaintShaders.h"
#include "paint/WavePainter.h"

namespace Tolvern::Scenes {

namespace {

constexpr float kDeathPaintDistance = 50;

}  // namespace

PaintManager* BuildMatchPaint(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Paint");
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* color = go->AddComponent<Paint::ColorPainter>();
    color->_paintShaders = Paint::PaintShaders::CircleShaders();
    color->_paintShadersRGB = Paint::PaintShaders::CircleShadersRGB();
    color->_paintLineShaders = Paint::PaintShaders::LineShaders();
    auto* waves = go->AddComponent<Paint::WavePainter>();
    waves->_waveShaders = Paint::PaintShaders::WaveShaders();
    waves->_waveUpdaterShader = Paint::PaintShaders::WaveUpdaterShader();
    auto* death = go->AddComponent<PaintDeathFX>();
    death->_deathPaintDistance = kDeathPaintDistance;
    auto* counter = go->AddComponent<PaintCalculate>();
    auto* manager = go->AddComponent<PaintManager>();
    manager->PaintColor(color);
    manager->PaintWave(waves);
    manager->PaintDeath(death);
    manager->PaintCalculator(counter);
    counter->_paintManager = manager;
    go->SetActive(true);
    return manager;
}

void WireTeamBrawl(const MainSceneParts& parts) {
    GameModeLoader* modes = parts.modeLoader;
    const auto index = static_cast<size_t>(GameMode::TeamBrawl);
    if (!modes || modes->_gameModesStarters.size() <= index) return;
    auto* starter = modes->_gameModesStarters[index]->GetComponent<TeamBrawlOffMode>();
    if (!starter) return;
    starter->_levelController = parts.levelController;
    starter->_cameraFollow = parts.cameraFollow;
    starter->_levelNames = {kTeamBrawlLevel};
}

}  // namespace Tolvern::Scenes
