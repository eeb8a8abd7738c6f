#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Layers.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "characters/CharacterTransform.h"
#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"
#include "support/PaintLevel.h"
#include "weapons/IPourShooter.h"
#include "weapons/Pistol.h"
#include "weapons/PistolHitHandlers.h"
#include "economy/GunSOAssets.h"
#include "scenes/WeaponContent.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::Vector3;
using Weapon::Pistol;

struct TubeShape {
    int sides = 8, perPoint = 4, cups = 3;
};

void RegisterStreamTemplates(TubeShape tube = {}, float lifeTime = 0.7f) {
    engine::Templates::Register("Stream/Unit", [lifeTime] {
        auto* go = GameObject::Create("PaintUnit");
        auto* col = go->AddComponent<engine::SphereCollider>();
        col->radius(0.3f);
        col->isTrigger(true);
        auto* mover = go->AddComponent<PaintUnitMover>();
        mover->_lifeTime = lifeTime;
        auto* hits = go->AddComponent<PaintUnitCollisions>();
        hits->_hitLayers = Layers::AllLayersMask() | 1;  // and the default layer, for walls
        hits->_collider = col;
        auto* unit = go->AddComponent<PaintUnit>();
        hits->_collisionReceiver.SetSerialized(unit);
        unit->_mover = mover;
        unit->_collisions = hits;
        return go;
    });
    engine::Templates::Register("Stream/Tube", [tube] {
        auto* go = GameObject::Create("Tube");
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* pour = go->AddComponent<MeshPourPaint>();
        pour->_sides = tube.sides;
        pour->_heightSegmentsPerPoint = tube.perPoint;
        pour->_cupSegments = tube.cups;
        return go;
    });
}

bool AllFinite(const engine::Mesh& m) {
    for (const Vector3& v : m.vertices())
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

class PaintStreamTest : public engine::testing::PaintLevelTest {
protected:
    void TearDown() override {
        engine::JobSystem::SetWorkerCount(engine::JobSystem::ConfiguredWorkerCount());
        PaintLevelTest::TearDown();
    }
    // A pistol at `at`, its barrel pointing along +z and tilting down as units age.
    Pistol* MakePistol(Vector3 at = {2, 2, 2}) {
        auto* go = GameObject::Create("Pistol");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* barrel = GameObject::Create("Barrel");
        barrel->transform()->SetParent(go->transform(), false);
        barrel->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        moves = go->AddComponent<PaintMoveSystem>();
        auto* pistol = go->AddComponent<Pistol>();
        pistol->_barrelTransform = barrel->transform();
        pistol->_moveSystem = moves;
        pistol->_paintPourTemplate = engine::Template("Stream/Tube");
        pistol->_paintUnitTemplate = engine::Template("Stream/Unit");
        pistol->_paintPool._amount = 16;
        hits = go->AddComponent<Weapon::PistolHitHandlers>();
        hits->_gun = pistol;
        go->SetActive(true);
        pistol->Init();
        pistol->SetOwner(Team::Team1);
        return pistol;
    }
    static void Fire(Pistol* p) {
        p->TryActivateWeapon();
        p->StartAim();
    }
    PaintMoveSystem* moves = nullptr;
    Weapon::PistolHitHandlers* hits = nullptr;
};

// A unit thrown this frame sits on the barrel with radius StartScale / 2; one at the end of its
// flight lies at G.y + 1.5 FlyDistance (a.y + f.y) with radius (StartScale + max) / 2.
TEST_F(PaintStreamTest, PositionJobEnds) {
    float times[2] = {0, 1}, maxScales[2] = {0.6f, 0.6f}, scales[2] = {};
    Vector3 positions[2];
    PositionUpdateJob job;
    job.Times = times;
    job.MaxScales = maxScales;
    job.Scales = scales;
    job.Positions = positions;
    job.GunPosition = {1, 2, 3};
    job.GunRotation = engine::Quaternion::Euler(60, 30, 0);
    job.FlyDistance = 9;
    job.SpringAmount = 5.72f;
    job.DeltaTime = 1 / 60.0f;
    job.StartScale = 0.4f;
    engine::TransformAccessArray::Slot fresh{{1, 2, 3}, {}, false, false}, old{{1, 2, 3}, {}, false, false};
    job.Execute(0, engine::TransformAccess(fresh));
    job.Execute(1, engine::TransformAccess(old));
    EXPECT_EQ(positions[0], Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(scales[0], 0.2f);
    Vector3 a = job.GunRotation * Vector3::up, f = job.GunRotation * Vector3::forward;
    EXPECT_NEAR(positions[1].y, 2 + 1.5f * 9 * (a.y + f.y), 1e-4f);
    EXPECT_FLOAT_EQ(scales[1], (0.4f + 0.6f) * 0.5f);
    EXPECT_TRUE(old.positionWritten);
}

struct FakeGun : engine::Behaviour, Weapon::IPourShooter {
    IUnitsList* list = nullptr;
    std::vector<PaintUnit*> returned;
    bool IsFirstShoot() override { return false; }
    Vector3 GetPreviousShootPosition() override { return {}; }
    void SetPreviousShootPosition(Vector3) override {}
    Team GetTeam() override { return Team::Team1; }
    void PaintUnitCollided(PaintUnit*, Vector3, ITargetable*, bool) override {}
    void ReturnPaintUnit(PaintUnit* u, bool) override {
        returned.push_back(u);
        list->RemoveUnit(u);
    }
};

// Newest first; expiring units pop off the end; cutting at a unit returns it and every older
// one, newest of them last; removing a newer unit drops the older ones unreturned.
TEST_F(PaintStreamTest, UnitsListOrder) {
    UnitsListOld list;
    list.Initialize();
    auto* gun = GameObject::Create("gun")->AddComponent<FakeGun>();
    gun->list = &list;
    std::vector<PaintUnit*> u;
    for (int i = 0; i < 5; ++i) {
        u.push_back(GameObject::Create("u")->AddComponent<PaintUnit>());
        u.back()->SetPourShooter(gun);
        list.AddUnit(u.back());
    }
    EXPECT_EQ(list.GetUnit(0), u[4]);
    EXPECT_EQ(list.GetUnit(4), u[0]);
    list.RemoveUnit(u[0]);
    EXPECT_EQ(list.Count(), 4);
    list.RemoveUnitAndHighest(u[2]);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(gun->returned, (std::vector<PaintUnit*>{u[1], u[2]}));
    list.AddUnit(u[0]);
    list.RemoveUnit(u[4]);  // a newer unit: the older one goes too, unreturned
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(gun->returned.size(), 2u);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(gun->returned.back(), u[0]);
}

// A character reduced to what the hit handlers touch: the damage it takes.
class Dummy : public engine::Behaviour, public ICharacter, public ITargetable {
public:
    void DoDamage(ICharacter* by, float d) override {
        attacker = by;
        taken += d;
    }
    void DoDamage(float) override {}
    bool IsAlive() override { return true; }
    IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<ICharacter*>& OnDead() override { return ev; }
    bool IsActive() override { return true; }
    ::Tolvern::Team Team() override { return ::Tolvern::Team::Team2; }
    CharacterTransform* CTransform() override { return moves; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override {}
    engine::Event<ICharacter*>& OnEnabled() override { return ev; }
    void DisableCharacter() override {}
    engine::Event<ICharacter*>& OnDisabled() override { return ev; }
    void RespawnCharacter() override {}
    engine::Event<ICharacter*>& OnRespawn() override { return ev; }
    engine::Vector3 GetTargetPosition() override { return {}; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    ICharacter* attacker = nullptr;
    CharacterTransform* moves = nullptr;
    float taken = 0;
    engine::Event<ICharacter*> ev;
};

// The platform rule: the first hit of a firing spell paints a splash; while the shooter stands
// still, hits closer than sqrt(0.5) to the previous one only make waves; a farther hit or a new
// spell paints again. A unit passes through its holder and damages another character.
TEST_F(PaintStreamTest, HitHandlersPaintWaveAndDamage) {
    RegisterStreamTemplates();
    Enable();
    Pistol* pistol = MakePistol();
    Fire(pistol);
    PaintUnit* unit = pistol->PaintUnitFactory();
    unit->SetDamage(7);
    auto hitAt = [&](Vector3 p) {
        unit->PaintUnitMover()->SetPosition(p);
        hits->OnProjectileHit(unit, floor->go);
        StepFrame();
        return PaintedTexels(*floor);
    };
    int first = hitAt({8, 0, 8});
    EXPECT_GT(first, 0);
    EXPECT_EQ(hitAt({8.6f, 0, 8}), first);  // 0.36 from the last hit: a wave only
    EXPECT_EQ(pistol->GetPreviousShootPosition(), Vector3(8.6f, 0, 8));
    int farther = hitAt({9.5f, 0, 8});       // 0.81: a splash
    EXPECT_GT(farther, first);
    pistol->StopAim();
    pistol->StartAim();
    EXPECT_GT(hitAt({9.8f, 0, 8}), farther);  // a new spell's first hit paints though close

    auto* holder = GameObject::Create("holder")->AddComponent<Dummy>();
    auto* other = GameObject::Create("other")->AddComponent<Dummy>();
    for (Dummy* d : {holder, other}) {
        d->gameObject()->SetLayer(Layers::CharacterLayer());
        Game::Cache().Characters().Add(d->gameObject(), d);
    }
    hits->SetOwner(holder);
    int contacts = 0;
    pistol->OnHitSomething.Add([&] { ++contacts; });
    hits->OnProjectileHit(unit, holder->gameObject());
    EXPECT_EQ(contacts, 0);
    EXPECT_EQ(holder->taken, 0);
    hits->OnProjectileHit(unit, other->gameObject());
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(other->taken, 7);
    EXPECT_EQ(other->attacker, holder);

    // A running holder paints even a close hit.
    holder->moves = holder->gameObject()->AddComponent<CharacterTransform>();
    int standing = hitAt({10.1f, 0, 8});  // 0.3 from the last hit: the holder stands, a wave
    holder->moves->VelocityMagnitude = 1;
    unit->PaintUnitMover()->SetPosition({10.4f, 0, 8});
    hits->OnProjectileHit(unit, floor->go);
    StepFrame();
    EXPECT_GT(PaintedTexels(*floor), standing);
}

// Firing pours units that paint the platform under them; the tube runs through them with
// (count - 1) x 4 - 1 rings of 8 vertices, closed at both ends; the stream's length grows from
// the barrel by a fixed fraction per frame and snaps to 9.
TEST_F(PaintStreamTest, StreamPaintsAndBuildsTheTube) {
    RegisterStreamTemplates();
    Enable();
    Pistol* pistol = MakePistol();
    Fire(pistol);
    float previous = 0;
    for (int f = 0; f < 20; ++f) {
        StepFrame();
        float d = moves->CurrentDistance();
        if (f >= 2 && d < 9) {
            EXPECT_NEAR(d - previous, (9 - previous) * (17.0f / 60.0f), 1e-4f) << f;
        }
        previous = d;
    }
    EXPECT_EQ(moves->CurrentDistance(), 9.0f);
    StepFrames(30);
    MeshPourPaint* tube = pistol->PaintPour();
    int count = tube->UnitsList()->Count();
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 13);
    int n = tube->HeightSegments();
    EXPECT_EQ(tube->Mesh()->vertexCount(), n * 8);
    EXPECT_EQ(static_cast<int>(tube->Mesh()->GetIndices(0).size()), (n * 6 - 6) * 8);
    EXPECT_TRUE(AllFinite(*tube->Mesh()));
    EXPECT_EQ(tube->PathPoints()[0].Scale, 0.0f);
    EXPECT_EQ(tube->PathPoints()[n - 1].Scale, 0.0f);
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_EQ(engine::native::LeakCount(), 0);

    // Putting the gun away returns every unit and empties the tube.
    int pooled = pistol->_paintPool.Count();
    pistol->TryDeactivateWeapon();
    EXPECT_EQ(tube->UnitsList()->Count(), 0);
    EXPECT_EQ(tube->Mesh()->vertexCount(), 0);
    EXPECT_EQ(pistol->_paintPool.Count(), pooled + count);
}

// The pool of workers and running the jobs at Complete build bit-identical tubes.
TEST_F(PaintStreamTest, PoolAndRunAtCompleteBuildTheSameTube) {
    RegisterStreamTemplates();
    std::vector<std::vector<Vector3>> meshes;
    for (int workers : {0, 3}) {
        engine::JobSystem::SetWorkerCount(workers);
        engine::Random::InitState(11);
        Pistol* pistol = MakePistol({100, 50, 0});  // far from the level: nothing to hit
        Fire(pistol);
        for (int f = 0; f < 40; ++f) {
            pistol->transform()->Rotate(0, 3, 0);  // a turning gun bends the stream
            StepFrame();
        }
        meshes.push_back(pistol->PaintPour()->Mesh()->vertices());
        engine::Object::DestroyImmediate(pistol->PaintPour()->gameObject());
        engine::Object::DestroyImmediate(pistol->gameObject());
    }
    ASSERT_FALSE(meshes[0].empty());
    EXPECT_EQ(meshes[0], meshes[1]);
}

// A unit that hits a wall (no paintable) cuts the stream there and splashes; one touching its
// own holder passes through.
TEST_F(PaintStreamTest, WallHitCutsTheStream) {
    RegisterStreamTemplates();
    Pistol* pistol = MakePistol({100, 50, 0});
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({100, 50, 4});
    wall->AddComponent<engine::BoxCollider>()->size({10, 10, 0.5f});
    int hitsSeen = 0;
    pistol->OnHitSomething.Add([&] { ++hitsSeen; });
    Fire(pistol);
    StepFrames(30);
    EXPECT_GT(hitsSeen, 0);
    // Nothing lives beyond the wall.
    MeshPourPaint* tube = pistol->PaintPour();
    for (int i = 0; i < tube->UnitsList()->Count(); ++i)
        EXPECT_LT(tube->UnitsList()->GetUnit(i)->Position().z, 4.5f);
}

// No main camera: nothing is scheduled and the last mesh stays. Time scale 0: no contacts, no
// growth, no NaN.
TEST_F(PaintStreamTest, NoCameraAndTimeScaleZero) {
    RegisterStreamTemplates();
    Enable();
    Pistol* pistol = MakePistol();
    Fire(pistol);
    StepFrames(20);
    MeshPourPaint* tube = pistol->PaintPour();
    std::vector<Vector3> before = tube->Mesh()->vertices();
    ASSERT_FALSE(before.empty());
    camera->gameObject()->SetActive(false);
    StepFrames(5);
    EXPECT_EQ(tube->Mesh()->vertices(), before);
    EXPECT_EQ(engine::JobSystem::PendingCount(), 0);
    camera->gameObject()->SetActive(true);

    StepFrame();
    int count = tube->UnitsList()->Count();
    int hitsSeen = 0;
    pistol->OnHitSomething.Add([&] { ++hitsSeen; });
    SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(hitsSeen, 0);
    EXPECT_EQ(tube->UnitsList()->Count(), count);
    EXPECT_TRUE(AllFinite(*tube->Mesh()));
    SetTimeScale(1);
}

// Destroying the gun with a chain pending completes it, logs the dispose and frees every
// native array; a unit returned twice and a contact after the gun was put away change nothing.
TEST_F(PaintStreamTest, TeardownAndStrayCallsStayConsistent) {
    RegisterStreamTemplates();
    int live = engine::native::LiveCount();
    Pistol* pistol = MakePistol({100, 50, 0});
    Fire(pistol);
    StepFrames(10);
    MeshPourPaint* tube = pistol->PaintPour();
    PaintUnit* oldest = tube->UnitsList()->GetUnit(tube->UnitsList()->Count() - 1);
    int pooled = pistol->_paintPool.Count();
    int count = tube->UnitsList()->Count();
    oldest->ReturnPantUnit();
    oldest->ReturnPantUnit();
    EXPECT_EQ(tube->UnitsList()->Count(), count - 1);
    EXPECT_EQ(pistol->_paintPool.Count(), pooled + 1);

    PaintUnit* flying = tube->UnitsList()->GetUnit(0);
    pistol->TryDeactivateWeapon();
    int hitsSeen = 0;
    pistol->OnHitSomething.Add([&] { ++hitsSeen; });
    flying->UnitCollided({0, 0, 0}, nullptr, true);
    EXPECT_EQ(hitsSeen, 1);
    EXPECT_EQ(tube->UnitsList()->Count(), 0);

    pistol->TryActivateWeapon();
    pistol->StartAim();
    StepFrames(6);
    // Schedule outside the frame, then destroy the tube before any render: the chain is
    // completed on the way out.
    moves->UpdatePositions();
    ASSERT_TRUE(tube->ChainPending());
    engine::Object::DestroyImmediate(tube->gameObject());
    EXPECT_TRUE(logs().Contains("MeshPourPaint Dispose"));
    engine::Object::Destroy(pistol->gameObject());
    StepFrames(2);
    EXPECT_EQ(engine::JobSystem::PendingCount(), 0);

    // A gun destroyed with units in flight takes its tube and units with it, mid-frame jobs
    // and all; nothing calls back into it afterwards.
    Pistol* second = MakePistol({100, 50, 0});
    Fire(second);
    StepFrames(10);
    engine::Handle<MeshPourPaint> secondTube(second->PaintPour());
    ASSERT_GT(secondTube->UnitsList()->Count(), 2);
    engine::Object::Destroy(second->gameObject());
    StepFrames(3);
    EXPECT_TRUE(secondTube == nullptr);
    EXPECT_EQ(logs().Count("MeshPourPaint Dispose"), 2);
    EXPECT_EQ(engine::native::LiveCount(), live);
}

// Faults mended: more than 35 units weigh in double (no NaN, close to the exact curve), more
// than 100 path points are clamped with one warning, bad template values are refused by name,
// and a gun never keeps more than 50 units.
TEST_F(PaintStreamTest, LongTubesAndBadTemplates) {
    RegisterStreamTemplates({8, 2, 2});
    auto* tube = engine::Instantiate(engine::Template("Stream/Tube"))->GetComponent<MeshPourPaint>();
    auto* unit = GameObject::Create("u")->AddComponent<PaintUnit>();
    engine::NativeArray<Vector3> positions(100, engine::Allocator::Persistent);
    engine::NativeArray<float> scales(100, engine::Allocator::Persistent);
    for (int i = 0; i < 100; ++i) {
        positions[i] = {0, 0, static_cast<float>(i) * 0.3f};
        scales[i] = 0.3f;
    }
    for (int units : {35, 36, 50}) {
        tube->UnitsList()->Initialize();
        for (int i = 0; i < units; ++i) tube->UnitsList()->AddUnit(unit);
        tube->UpdatePoints(positions, scales, {});
        tube->ApplyMesh();
        std::vector<Vector3> fresh = tube->Mesh()->vertices();
        std::vector<int> freshIndices = tube->Mesh()->GetIndices(0);
        std::vector<Vector3> freshNormals = tube->Mesh()->normals();
        tube->UpdatePoints(positions, scales, {});  // the second frame reads the kept weights
        tube->ApplyMesh();
        EXPECT_EQ(tube->Mesh()->vertices(), fresh) << units;
        // The second frame keeps the indices it already has; a mesh emptied meanwhile gets them
        // built again: the same mesh either way.
        EXPECT_EQ(tube->Mesh()->GetIndices(0), freshIndices) << units;
        EXPECT_EQ(tube->Mesh()->normals(), freshNormals) << units;
        tube->UpdatePoints(positions, scales, {});
        tube->ClearMesh();
        tube->ApplyMesh();
        EXPECT_EQ(tube->Mesh()->GetIndices(0), freshIndices) << units;
        EXPECT_EQ(tube->Mesh()->normals(), freshNormals) << units;
        int n = tube->HeightSegments();
        EXPECT_EQ(n, (units - 1) * 2 - 1) << units;
        EXPECT_TRUE(AllFinite(*tube->Mesh())) << units;
        // A Bezier curve of evenly spaced points runs straight along them.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(tube->PathPoints()[i].Position.z, 0.3f * (units - 1) * i / n, 2e-3f) << units << " " << i;
    }

    RegisterStreamTemplates({8, 4, 3});
    auto* wide = engine::Instantiate(engine::Template("Stream/Tube"))->GetComponent<MeshPourPaint>();
    for (int i = 0; i < 40; ++i) wide->UnitsList()->AddUnit(unit);
    for (int frame = 0; frame < 2; ++frame) {
        wide->UpdatePoints(positions, scales, {});
        wide->ApplyMesh();
    }
    EXPECT_EQ(wide->HeightSegments(), 100);
    EXPECT_EQ(logs().Count("path points asked for"), 1);
    EXPECT_TRUE(AllFinite(*wide->Mesh()));
    positions.Dispose();
    scales.Dispose();

    for (TubeShape bad : {TubeShape{2, 4, 3}, TubeShape{8, 4, 7}, TubeShape{8, 1, 1}}) {
        RegisterStreamTemplates(bad);
        auto* refused = engine::Instantiate(engine::Template("Stream/Tube"))->GetComponent<MeshPourPaint>();
        EXPECT_FALSE(refused->IsValid());
    }
    EXPECT_EQ(logs().Count("MeshPourPaint template \"Stream/Tube\" refused"), 3);

    RegisterStreamTemplates({}, 60.0f);  // units that fly for half a minute
    Pistol* pistol = MakePistol({100, 50, 0});
    Fire(pistol);
    StepFrames(130);  // one unit every second frame
    EXPECT_EQ(pistol->PaintPour()->UnitsList()->Count(), 50);
    EXPECT_EQ(logs().Count("50 paint units alive"), 1);
}

// The game's pistol template pours its stream along the gun: the units leave the muzzle along
// the body's right axis and fall, and the tube follows them.
TEST_F(PaintStreamTest, TheGamesPistolPoursAlongTheGun) {
    Scenes::WeaponContent content(GunSOAssets::DefaultPath());
    auto* go = engine::Instantiate(engine::Template(Scenes::WeaponContent::kPistolTemplate));
    go->transform()->SetPosition({100, 50, 0});
    auto* pistol = go->GetComponent<Pistol>();
    pistol->Init();
    pistol->SetOwner(Team::Team1);
    Fire(pistol);
    StepFrames(30);
    MeshPourPaint* tube = pistol->PaintPour();
    ASSERT_NE(tube, nullptr);
    IUnitsList* list = tube->UnitsList();
    ASSERT_GT(list->Count(), 2);
    Vector3 oldest = list->GetUnit(list->Count() - 1)->Position();
    Vector3 muzzle = pistol->_barrelTransform->position();
    EXPECT_GT(oldest.x - muzzle.x, 3.0f);
    EXPECT_LT(oldest.y, muzzle.y);
    EXPECT_NEAR(oldest.z, muzzle.z, 1e-3f);
    EXPECT_GT(tube->Mesh()->vertexCount(), 0);
    EXPECT_TRUE(AllFinite(*tube->Mesh()));
    engine::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace Tolvern
