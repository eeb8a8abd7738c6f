#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Exceptions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class MeshFilterTest : public testing::EngineTest {};

std::shared_ptr<Mesh> Quad(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->SetVertices({{0, 0, 0}, {size, 0, 0}, {0, 0, size}});
    m->SetTriangles({0, 2, 1}, 0);
    return m;
}

// The renderer draws its filter's mesh whichever was added first; without a filter it keeps
// the mesh set on it.
TEST_F(MeshFilterTest, RendererDrawsTheSiblingFiltersMesh) {
    auto a = Quad(1), b = Quad(4);
    for (bool filterFirst : {true, false}) {
        auto* go = GameObject::Create("m");
        MeshFilter* f = nullptr;
        MeshRenderer* r = nullptr;
        if (filterFirst) {
            f = go->AddComponent<MeshFilter>();
            r = go->AddComponent<MeshRenderer>();
        } else {
            r = go->AddComponent<MeshRenderer>();
            f = go->AddComponent<MeshFilter>();
        }
        r->SetSharedMesh(a);
        EXPECT_EQ(r->meshForDrawing(), nullptr) << filterFirst;
        f->SetSharedMesh(b);
        EXPECT_EQ(r->meshForDrawing(), b.get());
        EXPECT_FLOAT_EQ(r->bounds().size().x, 4.0f);
        Object::DestroyImmediate(f);
        EXPECT_EQ(r->meshForDrawing(), a.get());
    }
    auto* lone = GameObject::Create("lone")->AddComponent<MeshRenderer>();
    lone->SetSharedMesh(a);
    EXPECT_EQ(lone->meshForDrawing(), a.get());
}

// mesh() copies a shared mesh once and leaves the shared one alone.
TEST_F(MeshFilterTest, MeshMakesAnOwnCopyOnce) {
    auto shared = Quad(1);
    auto* f = GameObject::Create("m")->AddComponent<MeshFilter>();
    f->SetSharedMesh(shared);
    auto own = f->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "quad Instance");
    EXPECT_EQ(f->mesh(), own);
    own->Clear();
    EXPECT_EQ(shared->vertexCount(), 3);
}

// Span writes land in the kept storage: after the first frame a rewrite of the same size keeps
// every buffer, bumps the version and recomputes the bounds; bad indices are refused.
TEST_F(MeshFilterTest, SpanWritesReuseStorageAndBumpTheVersion) {
    Mesh m;
    std::array<Vector3, 3> v{{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}};
    std::array<int, 3> t{0, 1, 2};
    m.SetVerticesFrom(v);
    m.SetIndicesFrom(t, MeshTopology::Triangles, 0);
    m.RecalculateNormals();
    const Vector3* vp = m.vertices().data();
    const int* ip = m.GetIndices(0).data();
    const Vector3* np = m.normals().data();
    unsigned before = m.version();

    m.Clear();
    v[2] = {0, 5, 0};
    m.SetVerticesFrom(v);
    m.SetIndicesFrom(t, MeshTopology::Triangles, 0);
    m.RecalculateNormals();
    EXPECT_EQ(m.vertices().data(), vp);
    EXPECT_EQ(m.GetIndices(0).data(), ip);
    EXPECT_EQ(m.normals().data(), np);
    EXPECT_GT(m.version(), before);
    EXPECT_FLOAT_EQ(m.bounds().size().y, 5.0f);
    EXPECT_FLOAT_EQ(m.normals()[0].z, 1.0f);

    std::array<int, 3> bad{0, 1, 3};
    EXPECT_THROW(m.SetIndicesFrom(bad, MeshTopology::Triangles, 0), ArgumentException);
}

// Normals are worked out at their first read, yet always from the vertices and indices as they
// were at RecalculateNormals: a later rewrite of either leaves them as they were.
TEST(MeshTest, RecalculatedNormalsDescribeTheMeshAsItWasThen) {
    Mesh m;
    std::array<Vector3, 3> flat{Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}};
    std::array<int, 3> t{0, 1, 2}, flipped{0, 2, 1};
    m.SetVerticesFrom(flat);
    m.SetIndicesFrom(t, MeshTopology::Triangles, 0);
    unsigned before = m.version();
    m.RecalculateNormals();
    EXPECT_GT(m.version(), before);  // cached per-mesh work sees the change at once
    m.SetIndicesFrom(flipped, MeshTopology::Triangles, 0);
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_FLOAT_EQ(m.normals()[0].z, 1.0f);  // from the first winding, not the flipped one

    m.RecalculateNormals();
    std::array<Vector3, 3> upright{Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}};
    m.SetVerticesFrom(upright);
    EXPECT_FLOAT_EQ(m.normals()[1].z, -1.0f);  // the flipped winding on the first positions

    m.RecalculateNormals();
    m.ClearNormals();
    EXPECT_TRUE(m.normals().empty());
    m.RecalculateNormals();
    m.Clear();
    EXPECT_TRUE(m.normals().empty());
}

// A deferred write is made once, at the first read, write or copy after it was set, as if it
// had been made then; a later one replaces it; the producer can drop its own.
TEST(MeshTest, DeferredWritesAreMadeAtTheFirstReadWriteOrCopy) {
    struct Producer {
        Mesh* mesh = nullptr;
        int writes = 0;
        float x = 1;
        static void Write(void* self) {
            auto* p = static_cast<Producer*>(self);
            ++p->writes;
            std::array<Vector3, 3> v{Vector3{0, 0, 0}, Vector3{p->x, 0, 0}, Vector3{0, 1, 0}};
            p->mesh->SetVerticesFrom(v);
        }
    };
    Mesh m;
    Producer p{&m};
    m.SetDeferredWrite(&Producer::Write, &p);
    EXPECT_TRUE(m.hasDeferredWrite());
    EXPECT_EQ(p.writes, 0);
    EXPECT_EQ(m.vertexCount(), 3);  // a read makes it
    EXPECT_FALSE(m.hasDeferredWrite());
    EXPECT_FLOAT_EQ(m.bounds().size().x, 1.0f);
    EXPECT_EQ(p.writes, 1);

    p.x = 2;
    m.SetDeferredWrite(&Producer::Write, &p);
    p.x = 3;
    m.SetDeferredWrite(&Producer::Write, &p);  // replaces: one write, from the latest state
    unsigned version = m.version();
    EXPECT_EQ(p.writes, 2);
    EXPECT_FLOAT_EQ(m.vertices()[1].x, 3.0f);
    EXPECT_EQ(m.version(), version);

    // A write by someone else comes after the owed one.
    m.SetDeferredWrite(&Producer::Write, &p);
    m.Clear();
    EXPECT_EQ(p.writes, 3);
    EXPECT_EQ(m.vertexCount(), 0);

    // A copy gets the source's owed write made first and owes none itself.
    p.x = 4;
    m.SetDeferredWrite(&Producer::Write, &p);
    Mesh copy = m;
    EXPECT_EQ(p.writes, 4);
    EXPECT_FALSE(copy.hasDeferredWrite());
    EXPECT_FLOAT_EQ(copy.vertices()[1].x, 4.0f);
    EXPECT_FLOAT_EQ(m.vertices()[1].x, 4.0f);

    // Dropped by its producer: never made; another producer's drop leaves it.
    p.x = 5;
    m.SetDeferredWrite(&Producer::Write, &p);
    int other = 0;
    m.DropDeferredWrite(&other);
    EXPECT_TRUE(m.hasDeferredWrite());
    m.DropDeferredWrite(&p);
    EXPECT_FLOAT_EQ(m.vertices()[1].x, 4.0f);
    EXPECT_EQ(p.writes, 4);
}

}  // namespace
}  // namespace engine
