/*
 * Hangs the parts of a tower's blow-up under a given root and wires them together by raw pointer.
 * The glass and paint are made first because TowerBlow needs their renderers; the shards and the
 * splash follow. TowerDestroyer comes last, since it is handed the finished parts. Nothing here
 * starts the blow: the code only sets values and links, and the components act on them later.
 */
#include "scenes/TowerBlowUp.h"

#include <cmath>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/Glass.h"
#include "match/TowerPaintAnimator.h"
#include "match/TowerVisuals.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/MeshAnimator.h"

namespace Tolvern::Scenes {

namespace {

// The parent is set before the local position, so `at` is read in the parent's space and a part
// keeps its offset wherever the tower stands.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Each call makes a new material, so the glass and the paint never share one and a change to one
// leaves the other as it was.
engine::SkinnedMeshRenderer* Skinned(engine::GameObject* go) {
    auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    return r;
}

}  // namespace

void AddTowerBlowUp(engine::GameObject* root, const TowerBlowUpValues& v) {
    auto* glass = Child("Glass", root, {0, 0, 0});
    auto* paint = Child("Paint", root, {0, 0, 0});
    // The flag stands at the glass's full height, y = 6 by default, so it follows any change of
    // `height`.
    auto* flag = Child("Flag", root, {0, v.height, 0});
    auto* blow = root->AddComponent<TowerBlow>();
    blow->_glassRenderer = Skinned(glass);
    blow->_paintRenderer = Skinned(paint);
    blow->_blowToMaxDuration = v.blowToMaxDuration;
    blow->_maxPingPongAmount = v.maxPingPongAmount;
    blow->_pingPongDuration = v.pingPongDuration;
    auto* liquid = paint->AddComponent<TowerPaintAnimator>();
    liquid->_maxWobble = v.wobble;
    liquid->_speed = v.wobbleSpeed;

    // Shards on a ring round the glass, held until the blow throws them out from its middle.
    // They carry no collider: a falling body lands on static solids by its centre, and held
    // shards inside the tower's own box would otherwise pair with it in every contact pass.
    auto* shards = Child("BrokenGlass", root, {0, 0, 0});
    auto* broken = shards->AddComponent<BrokenGlass>();
    broken->_destroyForce = v.shardForce;
    broken->_destroyRadius = v.shardRadius;
    // The push starts at half height, y = 3 by default. A shard is then 1 out and 1.5 above or
    // below it, about 1.8 away, which is well within the default radius of 10.
    broken->_destroyPosition = {0, v.height / 2, 0};
    for (int i = 0; i < v.shards; ++i) {
        // Both operands are cast because an integer i / shards would be 0 for each shard and put
        // them all at one angle. Six shards stand 60 degrees apart; with none the loop does not
        // run, so there is no division by zero.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(v.shards);
        // Even shards sit at a quarter of the height and odd ones at three quarters: 1.5 and 4.5
        // for a height of 6. The ring's radius is fixed at 1 and does not grow with the height.
        auto* shard = Child("Shard", shards, {std::cos(a), v.height * (0.25f + 0.5f * static_cast<float>(i % 2)), std::sin(a)});
        shard->AddComponent<engine::Rigidbody>()->isKinematic = true;
        shard->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        broken->_parts.push_back(shard->AddComponent<GlassPart>());
    }

    // The splash is a sibling of the glass, not its child, so it can go on playing once the glass
    // is inactive.
    auto* splashGo = Child("BlowSplash", root, {0, v.height / 2, 0});
    splashGo->AddComponent<engine::MeshFilter>();
    auto* splashRenderer = splashGo->AddComponent<engine::MeshRenderer>();
    splashRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* changer = splashGo->AddComponent<MeshChanger>();
    changer->_meshRenderer = splashRenderer;
    auto* splash = splashGo->AddComponent<MeshAnimator>();
    splash->_framedMesh._meshes = {std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>(),
                                   std::make_shared<engine::Mesh>()};
    splash->_meshChanger = changer;
    splash->_isLocalTransform = true;

    // It sits on the root and not on a part that gets hidden, so it stays active through the blow
    // and can show the parts again.
    auto* destroyer = root->AddComponent<TowerDestroyer>();
    destroyer->_brokenGlass = broken;
    destroyer->_paint = paint;
    destroyer->_glass = glass;
    destroyer->_flag = flag;
    destroyer->_splash = splash;
}

}  // namespace Tolvern::Scenes
