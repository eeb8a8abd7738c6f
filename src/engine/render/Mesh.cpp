/*
 * Carries out the writes to a mesh and the work derived from its streams. Each public call first
 * settles the write a producer may owe, so that it acts on current data and the owed write cannot
 * land on top of it later. Calls that replace vertices or change sub-meshes then finish pending
 * normals while the old data is still there. Changes end by raising the version, which tells
 * holders of cached work to rebuild.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    Settle();
    // Pending normals belong to the vertices as they were when asked for, so they are computed
    // before those are replaced.
    SettleNormals();
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}

// The span must not view this mesh's own vertices, because assign needs a source outside the
// vector it fills.
void Mesh::SetVerticesFrom(std::span<const Vector3> v) {
    Settle();
    SettleNormals();
    vertices_.assign(v.begin(), v.end());
    RecalculateBounds();
    ++version_;
}

void Mesh::GrowSubMeshes(int count) {
    while (subMeshCount() < count) {
        subMeshes_.emplace_back();
        // Takes over an index vector left by Clear; emptying it keeps its capacity, so refilling
        // to a similar size need not allocate.
        if (!spareIndices_.empty()) {
            subMeshes_.back().indices = std::move(spareIndices_.back());
            subMeshes_.back().indices.clear();
            spareIndices_.pop_back();
        }
    }
}

void Mesh::SetSubMeshCount(int count) {
    Settle();
    if (count < 0) throw ArgumentOutOfRangeException("subMeshCount");
    SettleNormals();
    if (count > subMeshCount()) GrowSubMeshes(count);
    else subMeshes_.resize(static_cast<std::size_t>(count));
    ++version_;
}

void Mesh::CheckIndices(std::span<const int> indices, int submesh) const {
    if (submesh < 0) throw ArgumentOutOfRangeException("submesh");
    // One branch-free pass (the meshes rewritten every frame are long); the first bad index is
    // looked for only when there is one.
    const unsigned limit = static_cast<unsigned>(vertexCount());
    // The cast turns negatives into huge values, so one comparison catches both ends: -1 becomes
    // 4294967295 with 32-bit ints.
    unsigned worst = 0;
    for (int i : indices) worst = std::max(worst, static_cast<unsigned>(i) >= limit ? 1u : 0u);
    if (worst == 0) return;
    for (int i : indices)
        if (i < 0 || i >= vertexCount())
            throw ArgumentException("Mesh.SetIndices: index " + std::to_string(i) + " is out of bounds");
}

void Mesh::SetIndicesFrom(std::span<const int> indices, MeshTopology topology, int submesh, bool calculateBounds) {
    Settle();
    // Checked before anything grows, so a rejected call leaves the sub-meshes as they were.
    CheckIndices(indices, submesh);
    SettleNormals();
    GrowSubMeshes(submesh + 1);
    subMeshes_[submesh].indices.assign(indices.begin(), indices.end());
    subMeshes_[submesh].topology = topology;
    if (calculateBounds) RecalculateBounds();
    ++version_;
}

void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds) {
    Settle();
    CheckIndices(indices, submesh);
    SettleNormals();
    GrowSubMeshes(submesh + 1);
    subMeshes_[submesh].indices = std::move(indices);
    subMeshes_[submesh].topology = topology;
    if (calculateBounds) RecalculateBounds();
    ++version_;
}

const std::vector<int>& Mesh::GetIndices(int submesh) const {
    Settle();
    if (submesh < 0 || submesh >= subMeshCount()) throw IndexOutOfRangeException();
    return subMeshes_[submesh].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
    Settle();
    if (submesh < 0 || submesh >= subMeshCount()) throw IndexOutOfRangeException();
    return subMeshes_[submesh].topology;
}

void Mesh::RecalculateBounds() {
    Settle();
    if (vertices_.empty()) {
        // With no vertices there is no first point to start from, so the bounds collapse to the
        // origin.
        bounds_ = Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
        return;
    }
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& p : vertices_) {
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    // Centre and full size: corners (0, 0, 0) and (2, 4, 0) give (1, 2, 0) and (2, 4, 0).
    bounds_ = Bounds((mn + mx) * 0.5f, mx - mn);
}

void Mesh::RecalculateNormals() {
    Settle();
    normalsPending_ = true;
    // The version moves at the request, not when ComputeNormals later runs inside a const read.
    ++version_;
}

void Mesh::ComputeNormals() const {
    normalsPending_ = false;
    std::vector<Vector3>& n = normals_;
    n.assign(vertices_.size(), Vector3(0, 0, 0));
    for (const SubMesh& sm : subMeshes_) {
        if (sm.topology != MeshTopology::Triangles) continue;
        // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < sm.indices.size(); i += 3) {
            int a = sm.indices[i], b = sm.indices[i + 1], c = sm.indices[i + 2];
            // The cross product's length is twice the area: larger faces weigh more.
            Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (Vector3& v : n) v = v.normalized();
}

void Mesh::Clear() {
    Settle();
    vertices_.clear();
    normals_.clear();
    normalsPending_ = false;
    uv_.clear();
    uv2_.clear();
    // Resizing or clearing subMeshes_ would free the index vectors, so they are moved aside for
    // GrowSubMeshes to reuse.
    for (SubMesh& sm : subMeshes_) spareIndices_.push_back(std::move(sm.indices));
    subMeshes_.clear();
    bounds_ = Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
    ++version_;
}

}  // namespace engine
