#pragma once
// Triangle meshes: vertex streams, sub-meshes of indices and local bounds.
//
// Meshes rewritten every frame (the paint stream's tube) write from spans: the data is copied
// into the capacity the mesh already holds, and Clear keeps that capacity, so a warmed-up
// rewrite allocates nothing. Every write bumps version().
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class MeshTopology { Triangles, Lines, Points };

class Mesh {
    // A write the mesh's producer owes it (see SetDeferredWrite). Declared first so a copy of the
    // mesh makes the owed write into the source before any stream is copied; the copy owes none.
    struct DeferredWrite {
        void (*write)(void*) = nullptr;
        void* context = nullptr;
        DeferredWrite() = default;
        DeferredWrite(const DeferredWrite& o) { o.Run(); }
        DeferredWrite& operator=(const DeferredWrite& o) {
            o.Run();
            write = nullptr;
            context = nullptr;
            return *this;
        }
        void Run() const {
            if (!write) return;
            auto* w = write;
            void* c = context;
            const_cast<DeferredWrite*>(this)->write = nullptr;
            w(c);
        }
    };
    DeferredWrite deferred_;

public:
    std::string name;

    // --- deferred writes
    // A producer that rewrites the mesh every frame while perhaps nobody looks (the paint
    // stream's tube in a headless match) may owe the write instead: `write(context)` is called
    // once, at the first read or write of the mesh after this call (or at a copy of it), and
    // writes the mesh through the producer's own pointer as it would have at once. A new owed
    // write replaces the one before (the producer's later state supersedes it); Drop forgets
    // the one owed by `context` (a producer going away settles or drops its own first).
    void SetDeferredWrite(void (*write)(void*), void* context) {
        deferred_.write = write;
        deferred_.context = context;
    }
    void DropDeferredWrite(const void* context) {
        if (deferred_.context == context) deferred_.write = nullptr;
    }
    bool hasDeferredWrite() const { return deferred_.write != nullptr; }
    // Makes the owed write now, if there is one.
    void Settle() const { deferred_.Run(); }

    // Setting the positions recomputes the bounds.
    void SetVertices(std::vector<Vector3> v);
    // Copies into the kept vertex storage; recomputes the bounds.
    void SetVerticesFrom(std::span<const Vector3> v);
    const std::vector<Vector3>& vertices() const {
        Settle();
        return vertices_;
    }
    int vertexCount() const {
        Settle();
        return static_cast<int>(vertices_.size());
    }
    void SetNormals(std::vector<Vector3> n) {
        Settle();
        normals_ = std::move(n);
        normalsPending_ = false;
        ++version_;
    }
    // Normals asked for by RecalculateNormals are worked out here, at the first read after it.
    const std::vector<Vector3>& normals() const {
        Settle();
        if (normalsPending_) ComputeNormals();
        return normals_;
    }
    // Empties the normals only, keeping their storage (a rewrite that recalculates them next).
    void ClearNormals() {
        Settle();
        normals_.clear();
        normalsPending_ = false;
        ++version_;
    }
    void SetUVs(std::vector<Vector2> uv) {
        Settle();
        uv_ = std::move(uv);
        ++version_;
    }
    const std::vector<Vector2>& uv() const {
        Settle();
        return uv_;
    }
    void SetUV2s(std::vector<Vector2> uv) {
        Settle();
        uv2_ = std::move(uv);
        ++version_;
    }
    const std::vector<Vector2>& uv2() const {
        Settle();
        return uv2_;
    }

    int subMeshCount() const {
        Settle();
        return static_cast<int>(subMeshes_.size());
    }
    void SetSubMeshCount(int count);
    // Indices of one sub-mesh; the sub-mesh count grows to hold it. Bounds are recomputed only
    // when asked, as the reference API does.
    void SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds = false);
    // Copies into the sub-mesh's kept index storage; the same checks as SetIndices.
    void SetIndicesFrom(std::span<const int> indices, MeshTopology topology, int submesh,
                        bool calculateBounds = false);
    void SetTriangles(std::vector<int> triangles, int submesh) {
        SetIndices(std::move(triangles), MeshTopology::Triangles, submesh, true);
    }
    const std::vector<int>& GetIndices(int submesh) const;
    MeshTopology GetTopology(int submesh) const;

    const Bounds& bounds() const {
        Settle();
        return bounds_;
    }
    void RecalculateBounds();
    // Area-weighted vertex normals from the triangles of every sub-mesh as they are now. The
    // work is done at the first read of normals() (or before the next change of the vertices
    // or indices), so a mesh nobody reads the normals of never pays for them.
    void RecalculateNormals();
    // A hint for meshes rewritten every frame; recorded only.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Empties every stream and sub-mesh, keeping their storage for the next write.
    void Clear();

    // Bumped on every change, so cached per-mesh work can notice.
    unsigned version() const {
        Settle();
        return version_;
    }

    // Work the GPU derives from the mesh (its triangle index), kept with it; the GPU rebuilds it
    // when version() has moved on.
    struct Derived {
        virtual ~Derived() = default;
    };
    std::shared_ptr<Derived>& derived() const {
        Settle();
        return derived_;
    }

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    std::vector<Vector3> vertices_;
    mutable std::vector<Vector3> normals_;
    mutable bool normalsPending_ = false;
    std::vector<Vector2> uv_, uv2_;
    void ComputeNormals() const;
    void SettleNormals() const {
        if (normalsPending_) ComputeNormals();
    }
    void CheckIndices(std::span<const int> indices, int submesh) const;
    void GrowSubMeshes(int count);

    std::vector<SubMesh> subMeshes_;
    std::vector<std::vector<int>> spareIndices_;  // index storage of cleared sub-meshes
    Bounds bounds_;
    bool dynamic_ = false;
    unsigned version_ = 0;
    mutable std::shared_ptr<Derived> derived_;
};

}  // namespace engine
