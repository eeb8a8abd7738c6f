#pragma once
// Off-mesh links as level data: a jump down, a swim under a wall. Each enabled link in the
// world is built into the navigation mesh with its own area id, so its cost can be overridden
// alone; the mask flag of a link is that of its authored area (3 under-swim, 4 jump-down).
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class OffMeshLink : public Behaviour {
public:
    // World-space end points, read when the mesh is built.
    Vector3 start, end;
    bool biDirectional = true;
    int area = 0;

    // −1: the cost of the link's area. Any other value (at least 1) is this link's own cost per
    // unit; every plan made after the change sees it, on every mesh the link is built into.
    float costOverride() const { return costOverride_; }
    void costOverride(float value);
    // A deactivated link is left out of every plan (and invalidates paths across it).
    bool activated() const { return activated_; }
    void activated(bool value);

    // The links of every active, enabled OffMeshLink in the world, in object order.
    static void Collect(std::vector<OffMeshLinkDef>& out);

private:
    float costOverride_ = -1;
    bool activated_ = true;
};

}  // namespace engine
