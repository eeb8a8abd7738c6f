#pragma once
// A level scene as data: one JSON document per level in data/levels/. The document is parsed
// and checked whole before any object is made; a document that does not pass is a failed load,
// with one error naming the address and the first breach.
//
// Schema 2 (every member listed here is required unless marked optional; unknown members are
// refused so a misspelt key is never silently ignored). Schema 1 documents are the same
// without the four optional sections schema 2 added (turret, paintByPos, royalBattle,
// tutorial), and still load:
//   schema             1 or 2
//   name               text (the scene's address)
//   levelNumber        int >= 0
//   teamCount          int 1..12
//   charactersPerTeam  int >= 1 (at most 5 when a spawn point randomises positions)
//   levelDuration      int seconds > 0
//   borderColors       [[r, g, b, a], ...] at least one, components 0..1
//   shadowTiling       [scaleX, scaleY, offsetX, offsetY]           (optional, default 1 1 0 0)
//   presentPoints      [{position [x,y,z], euler [x,y,z], moveDuration s}] (optional; duration 0 if absent)
//   platforms          [{name, position [x,y,z] (the min corner), size [x, z] > 0,
//                        textureSize int 8..2048}]  walkable paintable floors
//   spawnPoints        [{team, position, yaw, randomizePosition (optional, true)}]
//                      at most one per team, teams below teamCount
//   towerPoints        [{team, position, yaw}]                        (optional)
//   turretPoints       [{team (or "Neutral"), position, yaw,
//                        activateDistance (optional, 20), detectDot (optional, -1)}] (optional)
//   teleportPoints     [{team, position, radius >= 0}]  every team with a tower needs one (optional)
//   movePoints         [{position, radius > 0}]                       (optional)
//   tower              {health > 0, hitDelay >= 0}  required when there are tower points
//   turret             {tankMaxHealth > 0, detectRate > 0, shotPeriod > 0, barrelMoveTime >= 0,
//                       headRiseTime >= 0}  (optional, schema 2; defaults 800, 0.5, 0.6, 0.25, 0.5)
//   paintByPos         {platform (a platform's name), spots [[x,y,z], ...] at least one}
//                      spots painted in the first team's colour once the level starts (optional, schema 2)
//   royalBattle        (optional, schema 2) the free-for-all level's parts:
//                      {charactersCount int >= 1,
//                       zone {centre [x,y,z], minRadius > 0, maxRadius >= minRadius, duration > 0},
//                       tokens {preFill int >= 0},
//                       boxes {health > 0, dropRadius >= 0, dropHeight >= 0,
//                              points [{position, yaw}]}}
//   tutorial           (optional, schema 2) the scripted course's parts:
//                      {swimWall {position, size [x,y,z] > 0, yaw, directionOffset, pushForce >= 0},
//                       bridge {position, size [x,y,z] > 0}    the deck that rises when the turret
//                                                               is filled; its parent is the root
//                       bridgeBlock {position, size [x,y,z] > 0}  the wall in front of it
//                       hints {move, fight, swim, fillTurret, fillTower: [x,y,z] each}}
// Teams are written "Team1" .. "Team12".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Team.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tolvern::Scenes {

struct LevelDocument {
    static constexpr int kSchema = 2;

    struct Pose {
        engine::Vector3 position;
        float yaw = 0;  // degrees about +y
    };
    struct PresentPoint {
        engine::Vector3 position;
        engine::Vector3 euler;
        float moveDuration = 0;  // seconds of the fly-over leg that ends here
    };
    struct Platform {
        std::string name;
        engine::Vector3 position;  // min corner; the floor spans size.x by size.z from it at its y
        float sizeX = 0, sizeZ = 0;
        int textureSize = 64;
    };
    struct SpawnPoint {
        Team team = Team::Team1;
        Pose pose;
        bool randomizePosition = true;
    };
    struct TowerPoint {
        Team team = Team::Team1;
        Pose pose;
    };
    struct TurretPoint {
        Team team = Team::Neutral;
        Pose pose;
        float activateDistance = 20;
        float detectDot = -1;
    };
    struct TeleportPoint {
        Team team = Team::Team1;
        engine::Vector3 position;
        float radius = 0;
    };
    struct MovePoint {
        engine::Vector3 position;
        float radius = 1;
    };
    struct Tower {
        float health = 0;
        float hitDelay = 0;
    };
    struct Turret {
        float tankMaxHealth = 800;
        float detectRate = 0.5f;
        float shotPeriod = 0.6f;
        float barrelMoveTime = 0.25f;
        float headRiseTime = 0.5f;
    };
    struct PaintByPos {
        std::string platform;
        std::vector<engine::Vector3> spots;
    };

    struct Box3 {
        engine::Vector3 position;  // centre
        engine::Vector3 size;
    };
    struct RoyalBattle {
        int charactersCount = 10;
        engine::Vector3 zoneCentre;
        float zoneMinRadius = 20;
        float zoneMaxRadius = 100;
        float zoneDuration = 100;
        int tokenPreFill = 20;
        float boxHealth = 100;
        float boxDropRadius = 1.5f;
        float boxDropHeight = 2.5f;
        std::vector<Pose> boxes;
    };
    struct Tutorial {
        Box3 swimWall;
        float swimWallYaw = 0;
        float directionOffset = 0;
        float pushForce = 10;
        Box3 bridge;
        Box3 bridgeBlock;
        engine::Vector3 moveHint, fightHint, swimHint, fillTurretHint, fillTowerHint;
    };

    std::string name;
    int levelNumber = 0;
    int teamCount = 0;
    int charactersPerTeam = 0;
    int levelDuration = 0;
    std::vector<engine::Color> borderColors;
    engine::Vector4 shadowTiling{1, 1, 0, 0};
    std::vector<PresentPoint> presentPoints;
    std::vector<Platform> platforms;
    std::vector<SpawnPoint> spawnPoints;
    std::vector<TowerPoint> towerPoints;
    std::vector<TurretPoint> turretPoints;
    std::vector<TeleportPoint> teleportPoints;
    std::vector<MovePoint> movePoints;
    std::optional<Tower> tower;
    Turret turret;
    std::optional<PaintByPos> paintByPos;
    std::optional<RoyalBattle> royalBattle;
    std::optional<Tutorial> tutorial;
};

struct LevelDocumentResult {
    std::optional<LevelDocument> document;
    std::string error;  // the first breach, empty on success
};

// Parses and checks a document; never throws.
LevelDocumentResult ParseLevelDocument(std::string_view json);

}  // namespace Tolvern::Scenes
