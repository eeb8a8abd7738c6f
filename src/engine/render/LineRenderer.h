#pragma once
// Line and trail renderers: their settings are kept for the game to read back; the software GPU
// does not draw them.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}

    bool useWorldSpace = true;
    float startWidth = 1.0f, endWidth = 1.0f;
    Color startColor = Color::white, endColor = Color::white;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n > 0 ? n : 0, Vector3::zero); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < positionCount()) positions_[index] = p;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero;
    }
    void SetPositions(const std::vector<Vector3>& p) { positions_ = p; }
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(RendererKind::Trail) {}

    bool emitting = true;
    float time = 5.0f;
    float startWidth = 1.0f, endWidth = 1.0f;
    // Forgets the points laid so far.
    void Clear() { ++clearCount_; }
    int clearCount() const { return clearCount_; }

private:
    int clearCount_ = 0;
};

}  // namespace engine
