/*
 * Builds the menu's moving decoration and its reward flights as one "Motion" tree under the menu
 * canvas. The tree is assembled switched off and woken in one go, after which the flights are
 * hidden and the sparkles are started. The returned pool is the caller's way to the flights; the
 * decorations are not handed out.
 */
#include "scenes/MenuMotion.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneWiring.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/motion/MotionWidgets.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Child;

namespace {

// Raycasts are turned off so that a tap on the picture reaches whatever control lies beneath it.
// The object is returned for the caller to attach the component that moves it.
GameObject* Decoration(GameObject* parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    go->AddComponent<engine::Image>()->raycastTarget = false;
    return go;
}

}  // namespace

ParticlePool* BuildMenuMotion(GameObject* menuCanvas) {
    GameObject* root = Child(menuCanvas, "Motion");
    root->SetActive(false);  // woken once built
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<SafeAreaFitter>();

    Decoration(root, "Spinner", {860, -460}, {80, 80})->AddComponent<LoadRotator>();
    auto* pulse = Decoration(root, "BattleGlow", {0, -380}, {440, 180})->AddComponent<UIScaleWave>();
    pulse->_speed = 0.8f;
    pulse->_amplitude = 0.04f;
    GameObject* sparkles = Child(root, "BattleSparkles");
    sparkles->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -380};
    // The eight stars share the centre of their parent and are in place before StarParticle is
    // added beside them.
    for (int i = 0; i < 8; ++i) Decoration(sparkles, "Star", {0, 0}, {40, 40});
    auto* stars = sparkles->AddComponent<StarParticle>();
    stars->_minRadiusSpawn = 60;
    stars->_maxRadiusSpawn = 200;

    // A canvas without a "PlayerName" object simply gets no backdrop. One that has it must carry a
    // RectTransform, because its anchored position is read unchecked.
    if (engine::Transform* name = menuCanvas->transform()->Find("PlayerName")) {
        GameObject* backdrop = Decoration(root, "PlayerNameBackdrop", name->GetComponent<engine::RectTransform>()->anchoredPosition,
                                          {100, 50});
        // Moves the backdrop ahead of the spinner, glow and sparkles made before it.
        backdrop->transform()->SetAsFirstSibling();
        backdrop->AddComponent<TextBackground>()->_text = name->GetComponent<engine::Text>();
    }

    GameObject* poolGo = Child(root, "FlyPool");
    poolGo->AddComponent<engine::RectTransform>();
    // Three flights of 20 icons make 60 icon objects, built here once. The pool component is added
    // to their parent after they exist.
    for (int f = 0; f < 3; ++f) {
        GameObject* fly = Child(poolGo, "Fly");
        fly->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 20; ++i) Child(fly, "Icon")->AddComponent<engine::RectTransform>()->sizeDelta = {48, 48};
        fly->AddComponent<BezierFly>()->_speed = 1.5f;
    }
    auto* pool = poolGo->AddComponent<ParticlePool>();
    root->SetActive(true);
    // The flights wait hidden until handed out.
    for (int f = 0; f < poolGo->transform()->childCount(); ++f) poolGo->transform()->GetChild(f)->gameObject()->SetActive(false);
    // Started last, once the tree is awake and the radius range is set.
    stars->StartAnimation();
    return pool;
}

}  // namespace Tolvern::Scenes
