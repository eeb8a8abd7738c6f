/*
 * Turns a level document into a scene: the registered builder reads the text, parses it, checks
 * its name and passes the document with a hash of its text to BuildLevel. BuildLevel hangs
 * everything under one root, and its order matters, because later steps use the pointers gathered
 * by earlier ones: the floor list serves the paint spots, and the spawners are handed to the
 * loader. After that the level's own events drive the loader, first switching it on and later
 * telling it to play. The document's name also keys the cached mesh, the surface memos and the
 * level's templates.
 */
#include "scenes/LevelScene.h"

#include "scenes/RoyalBattleTemplates.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "match/BasePoint.h"
#include "match/LevelComponents.h"
#include "match/LevelLoader.h"
#include "match/Level.h"
#include "match/MovePoint.h"
#include "match/PaintByPos.h"
#include "match/PlayerPoint.h"
#include "match/RoyalBattleLevel.h"
#include "match/TowerTeleportPoint.h"
#include "match/TowerSpawner.h"
#include "match/TurretPoint.h"
#include "match/TurretSpawner.h"
#include "paint/PaintableRenderer.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelNavMeshCache.h"
#include "scenes/LevelTowers.h"
#include "scenes/TurretTemplate.h"
#include "weapons/ProjectilePool.h"
#include "scenes/RoyalBattleLevelParts.h"
#include "scenes/TutorialLevelParts.h"

namespace Tolvern::Scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kSurfaceShader = "Tolvern/LevelSurface";
constexpr float kSlabDepth = 1;  // the solid under a floor, for the grid's rays and the nav mesh

engine::Shader* SurfaceShader() {
    // Looked up first, so the shader is registered by the first level built and found by the later
    // ones.
    if (engine::Shader* s = engine::Shader::Find(kSurfaceShader)) return s;
    engine::ShaderDesc d;
    d.name = kSurfaceShader;
    return engine::Shader::Register(std::move(d));
}

// A floor quad from (0, 0, 0) to (x, 0, z), its UVs covering the texture once.
std::shared_ptr<engine::Mesh> FloorMesh(float x, float z) {
    auto m = std::make_shared<engine::Mesh>();
    m->SetVertices({{0, 0, 0}, {x, 0, 0}, {x, 0, z}, {0, 0, z}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // This corner order makes both triangles face up: for 0, 2, 1 the edges (x, 0, z) and (x, 0,
    // 0) have the cross product (0, x*z, 0). BuildLevel winds the nav mesh triangles the same way.
    m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    return m;
}

GameObject* Child(const char* kind, size_t index, engine::Transform* parent, Vector3 position, float yaw = 0) {
    // The index counts within one kind, so "Spawn 0" and "Tower 0" can stand side by side under
    // the same parent.
    auto* go = GameObject::Create(std::string(kind) + " " + std::to_string(index));
    go->transform()->SetParent(parent);
    go->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
    return go;
}

}  // namespace

Level* BuildLevel(const LevelDocument& d, size_t documentHash) {
    auto* root = GameObject::Create(d.name);
    // The type chosen here is what makes the static_cast to RoyalBattleLevel further down valid;
    // both depend on the same flag.
    Level* level = d.royalBattle ? root->AddComponent<RoyalBattleLevel>() : root->AddComponent<Level>();
    level->_teamCount = d.teamCount;
    level->_charactersPerTeam = d.charactersPerTeam;
    level->_levelDuration = d.levelDuration;
    level->_levelNumber = d.levelNumber;
    level->_borderColor = d.borderColors;
    level->_shadowTiling = d.shadowTiling;
    for (const auto& p : d.presentPoints)
        level->_presentPoints.push_back({p.position, engine::Quaternion::Euler(p.euler), p.moveDuration});
    engine::Transform* parent = root->transform();

    auto* platforms = GameObject::Create("Platforms");
    platforms->transform()->SetParent(parent);
    auto* listed = root->AddComponent<LevelPlatforms>();
    const int platformLayer = Layers::PaintPlatformLayer();
    // Layer numbers become bits of a mask: layers 8 and 9, for example, would give 256 + 512 =
    // 768.
    const int nearMask = (1 << platformLayer) | (1 << Layers::PaintEnvironmentLayer());
    engine::Shader* shader = SurfaceShader();
    for (size_t i = 0; i < d.platforms.size(); ++i) {
        const auto& p = d.platforms[i];
        auto* go = GameObject::Create(p.name);
        go->transform()->SetParent(platforms->transform());
        go->transform()->SetPosition(p.position);
        go->SetLayer(platformLayer);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMesh(FloorMesh(p.sizeX, p.sizeZ));
        // The shader is shared, but each floor has its own material, so a property set on one
        // floor's material doesn't show on the others.
        renderer->SetSharedMaterials({std::make_shared<engine::Material>(shader)});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size(Vector3(p.sizeX, kSlabDepth, p.sizeZ));
        // The quad starts at its corner, not its middle, so the box is shifted by half its size. A
        // floor of 10 by 6 gets the centre (5, -0.5, 3) and fills y from -1 to 0, its top level
        // with the visible quad.
        box->center(Vector3(p.sizeX / 2, -kSlabDepth / 2, p.sizeZ / 2));
        go->AddComponent<Paint::PaintableRenderer>()->TEXTURE_SIZE = p.textureSize;
        auto* zones = go->AddComponent<Paint::PlatformZones>();
        // Memos are found by the platform's place in the document. Reordering platforms changes
        // the text and so its hash, which keeps a platform from picking up its neighbour's memo.
        // With a hash of 0 the field is left as it was.
        if (documentHash) zones->_surfaceMemo = LevelSurfaceCache::Memo(d.name, documentHash, i);
        auto* platform = go->AddComponent<PaintablePlatform>();
        platform->_nearLayer = nearMask;
        // Kept in document order; the paint spots below search this list for their floor.
        listed->_currentPlatforms.push_back(platform);
    }
    for (size_t i = 0; i < d.spawnPoints.size(); ++i) {
        const auto& s = d.spawnPoints[i];
        auto* point = Child("Spawn", i, parent, s.pose.position, s.pose.yaw)->AddComponent<PlayerPoint>();
        point->_team = s.team;
        point->_randomizePosition = s.randomizePosition;
    }
    for (size_t i = 0; i < d.towerPoints.size(); ++i) {
        const auto& t = d.towerPoints[i];
        Child("Tower", i, parent, t.pose.position, t.pose.yaw)->AddComponent<BasePoint>()->_team = t.team;
    }
    for (size_t i = 0; i < d.turretPoints.size(); ++i) {
        const auto& t = d.turretPoints[i];
        auto* point = Child("Turret", i, parent, t.pose.position, t.pose.yaw)->AddComponent<TurretPoint>();
        point->_team = t.team;
        point->_activateDistance = t.activateDistance;
        point->_detectDot = t.detectDot;
    }
    for (size_t i = 0; i < d.teleportPoints.size(); ++i) {
        const auto& t = d.teleportPoints[i];
        auto* point = Child("Teleport", i, parent, t.position)->AddComponent<TowerTeleportPoint>();
        point->_team = t.team;
        point->_radius = t.radius;
    }
    auto* moves = root->AddComponent<LevelMovePoints>();
    for (size_t i = 0; i < d.movePoints.size(); ++i) {
        const auto& m = d.movePoints[i];
        auto* point = Child("Move", i, parent, m.position)->AddComponent<MovePoint>();
        point->_radius = m.radius;
        moves->_currentPoints.push_back(point);
    }
    root->AddComponent<LevelComponents>()->_level = level;

    // Turrets stand on their points as soon as the scene wakes; towers wait for the level's
    // load event, which the mode starter raises once the map is enabled, so they never stand
    // on a level that failed to start.
    TurretSpawner* turrets = nullptr;
    // Without turret points no spawner is made and the loader receives null; the tower block below
    // works the same way.
    if (!d.turretPoints.empty()) {
        auto* go = GameObject::Create("Turrets");
        go->transform()->SetParent(parent);
        turrets = go->AddComponent<TurretSpawner>();
        // The level's name is part of the template's name, so levels with different turret values
        // don't share one template.
        const std::string turretTemplate = std::string(kTurretTemplate) + " " + d.name;
        // The level's own values, firing the game's turret bullets when the game made them.
        TurretBullets* bullets = TurretBullets::Current();
        RegisterTurretTemplate(turretTemplate,
                               {d.turret.tankMaxHealth, d.turret.detectRate, d.turret.shotPeriod,
                                d.turret.barrelMoveTime, d.turret.headRiseTime},
                               bullets ? &bullets->Bullets() : nullptr);
        turrets->_pool._prefab = engine::Template(turretTemplate);
        // One turret per point: two turret points give a pool of two.
        turrets->_pool._count = static_cast<int>(d.turretPoints.size());
        // The turret points were made as direct children of the root, so the root is the parent to
        // give here.
        turrets->_spawnPointsParent = parent;
    }
    TowerSpawner* towers = nullptr;
    if (!d.towerPoints.empty()) {
        // Requires tower values whenever there are tower points, since d.tower is dereferenced
        // unchecked. The parser refuses a document that has the points without the values, and a
        // document built by hand must keep the same rule.
        RegisterLevelTowerTemplate(d.name, {d.tower->health, d.tower->hitDelay});
        auto* go = GameObject::Create("Towers");
        go->transform()->SetParent(parent);
        towers = go->AddComponent<TowerSpawner>();
        towers->_pool._prefab = engine::Template(LevelTowerTemplate(d.name));
        towers->_pool._count = static_cast<int>(d.towerPoints.size());
    }
    auto* loaderGo = GameObject::Create("LevelLoader");
    loaderGo->transform()->SetParent(parent);
    // Switched off before the component is added, so the loader doesn't become active while its
    // fields are still unset.
    loaderGo->SetActive(false);
    auto* loader = loaderGo->AddComponent<LevelLoader>();
    loader->_towerSpawner = towers;
    loader->_turretSpawner = turrets;
    loader->_currentLevel = level;
    // Fixed spots painted when the level starts, once its floors have their grids.
    if (d.paintByPos) {
        auto* go = GameObject::Create("PaintByPos");
        // As a child of the inactive loader object, the painter stays inactive too until the load
        // event switches its parent on.
        go->transform()->SetParent(loaderGo->transform());
        auto* painter = go->AddComponent<PaintByPos>();
        // The search doesn't stop at the first match, so if two floors had the same name, the
        // later one would be painted.
        for (PaintablePlatform* platform : listed->_currentPlatforms)
            if (platform->gameObject()->name() == d.paintByPos->platform) painter->_paintable = platform;
        for (size_t i = 0; i < d.paintByPos->spots.size(); ++i)
            painter->_positions.push_back(Child("Spot", i, go->transform(), d.paintByPos->spots[i])->transform());
    }
    const engine::Handle<GameObject> loaderAlive(loaderGo);
    // The two listeners differ: this one only activates the loader's object, while the next calls
    // the component directly. Both lambdas capture raw pointers, so each is registered with a
    // handle to the object it uses.
    level->_onLevelLoad.AddPersistent(loaderAlive, [loaderGo] { loaderGo->SetActive(true); });
    level->_onPlayLevel.AddPersistent(engine::Handle<LevelLoader>(loader), [loader] { loader->PlayLevel(); });

    // Runs after the common parts are in place, so the mode's own builder gets a root that already
    // has its points, spawners and loader.
    if (d.royalBattle) BuildRoyalBattleParts(d, root, static_cast<RoyalBattleLevel*>(level));
    if (d.tutorial) BuildTutorialParts(d, root, level);

    // Walkable geometry is the platforms' tops, read from the document: the colliders only join
    // the physics world once the scene's objects wake. The mode starter installs the mesh; a
    // level loaded again reuses the mesh built the first time.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const auto& p : d.platforms) {
        // Indices count across all floors, so each floor offsets its own by the vertices already
        // present. The second floor starts at b = 4 and adds 4, 6, 5 and 4, 7, 6. Floors never
        // share vertices, even where their edges touch.
        const int b = static_cast<int>(vertices.size());
        const Vector3 o = p.position;
        vertices.insert(vertices.end(), {o, o + Vector3(p.sizeX, 0, 0), o + Vector3(p.sizeX, 0, p.sizeZ),
                                         o + Vector3(0, 0, p.sizeZ)});
        triangles.insert(triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    }
    // The mesh is matched by geometry, not by the document's hash: an edit that leaves the floors
    // alone, such as a new level duration, still finds the old mesh although it drops the surface
    // memos. A document with no platforms gives a null mesh.
    level->_navMesh = LevelNavMeshCache::Get(d.name, vertices, triangles);
    return level;
}

void RegisterLevelScene(std::string address) {
    // The address is captured by value because the builder can run long after this function's
    // parameter is gone.
    engine::SceneManager::RegisterScene(address, [address](engine::Scene) {
        const std::string path = "levels/" + address + ".json";
        std::string text;
        try {
            text = engine::Resources::ReadAllText(path);
        } catch (const std::exception&) {
            // Replaces the reader's own exception with one that names the level and the resolved
            // path.
            throw std::runtime_error("Level \"" + address + "\": cannot read " + engine::Resources::PathOf(path));
        }
        LevelDocumentResult parsed = ParseLevelDocument(text);
        if (!parsed.document) throw std::runtime_error("Level \"" + address + "\": " + parsed.error);
        // The caches and templates are keyed by the document's name, so a file carrying another
        // level's name would replace that level's entries. The check comes before BuildLevel
        // touches any of them.
        if (parsed.document->name != address)
            throw std::runtime_error("Level \"" + address + "\": the document is named \"" + parsed.document->name +
                                     "\"");
        // Setting the lowest bit keeps the hash from being 0, which BuildLevel takes as "no memo":
        // 0 becomes 1 and 6 becomes 7. Anyone who asks for the same memos must set the bit too, or
        // the hashes won't match and the entry starts afresh.
        BuildLevel(*parsed.document, std::hash<std::string>{}(text) | 1);
    });
}

void RegisterLevelScenes() {
    // Only the level documents' addresses are recorded by the calls below; each document is read
    // in its scene's builder, so an error in one surfaces when that level is loaded.
    RegisterRoyalBattleTemplates();
    RegisterLevelScene(kTeamBrawlLevel);
    RegisterLevelScene(kDeathmatchLevel);
    RegisterLevelScene(kRoyalBattleLevel);
    RegisterLevelScene(kTutorialLevel);
}

}  // namespace Tolvern::Scenes
