/*
 * Holds the run-time settings of off-mesh links and gathers links for a mesh build. The setters
 * store a value and push it into meshes already built, while Collect copies the current settings
 * for the next build.
 */
#include "engine/navigation/OffMeshLink.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"

namespace engine {

// Defined with the agents (NavMeshAgent.cpp): pushes a link's cost and activation into every
// mesh it is built into.
void NavMeshLinkChanged(const OffMeshLink* link);

void OffMeshLink::costOverride(float value) {
    // NaN fails both comparisons. A refused value, such as 0.5, leaves the previous override in
    // force.
    if (!(value == -1 || value >= 1) || std::isnan(value)) {
        Debug::LogError("OffMeshLink.costOverride " + std::to_string(value) + " refused (-1, or at least 1)", this);
        return;
    }
    costOverride_ = value;
    NavMeshLinkChanged(this);
}

void OffMeshLink::activated(bool value) {
    activated_ = value;
    NavMeshLinkChanged(this);
}

void OffMeshLink::Collect(std::vector<OffMeshLinkDef>& out) {
    for (OffMeshLink* l : FindObjectsOfType<OffMeshLink>()) {
        if (!l->isActiveAndEnabled()) continue;
        OffMeshLinkDef d;
        d.start = l->start;
        d.end = l->end;
        d.biDirectional = l->biDirectional;
        d.area = l->area;
        d.costOverride = l->costOverride_;
        d.activated = l->activated_;
        d.source = l;
        out.push_back(d);
    }
}

}  // namespace engine
