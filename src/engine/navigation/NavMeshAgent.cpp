/*
 * Places agents on built navigation meshes and moves them with one Detour crowd per mesh. A mesh's
 * runtime holds its links, costs, query and crowd, and its slot table points back at the agents,
 * so joining and leaving must keep both sides in step. Setting a destination just finds and
 * records it; the PathRequests phase then plans it and writes the corridor straight into the
 * crowd's agent. In the Navigation phase the agents of a mesh pass in transform moves and
 * settings, the crowd steps once, and positions and rotations are written back. At an off-mesh
 * link an agent either crosses with the crowd or is held until CompleteOffMeshLink.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Crowd capacity per mesh, and so the length of the slot table, which is indexed by the crowd's
// agent index.
constexpr int kMaxAgents = 128;
// Polygons in one plan. A longer path is cut here, so its last polygon is not the target and Plan
// marks it partial.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 32;
constexpr float kMaxAgentRadius = 2.0f;
// With a radius of 0.5 the crossing starts 1.125 units from the link's start. PreStep has to use
// the crowd's own figure, or it would notice the link after the crowd had already begun to cross.
constexpr float kTriggerRadii = 2.25f;  // the crowd starts a crossing this many radii from the start
}  // namespace

// A link as the runtime keeps it. `area` is the authored area and gives the polygon flag and the
// default cost; `areaId` belongs to this link alone, so the filter can price it separately. `ref`
// stays 0 when the tile stores no connection for it.
struct LinkRecord {
    Handle<OffMeshLink> source;
    const OffMeshLink* sourcePtr = nullptr;  // identity only, never dereferenced
    int area = 0;
    int areaId = 0;
    float costOverride = -1;
    bool activated = true;
    Vector3 start, end;
    dtPolyRef ref = 0;
};

// Owns the query and the crowd but not the mesh. `slots` is empty until the crowd is made, so
// loops over it do nothing before the first agent joins.
struct NavMeshRuntime {
    dtNavMesh* mesh = nullptr;
    std::vector<LinkRecord> links;
    dtQueryFilter filter;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<NavMeshAgent*> slots;
    int registrations = 0;

    // Agents hold a raw pointer to this runtime, so they are told to forget it before the crowd
    // goes. Detach is enough, since freeing the crowd drops its agents anyway.
    ~NavMeshRuntime() {
        for (NavMeshAgent* a : slots)
            if (a) a->Detach();
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
    }

    // Makes the crowd when the first agent joins, so a mesh without agents pays nothing for one.
    // On failure `crowd` is null again and the next join tries afresh.
    bool EnsureCrowd() {
        if (crowd) return true;
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh)) {
            Debug::LogError("NavMesh: the crowd could not be made");
            if (crowd) dtFreeCrowd(crowd);
            crowd = nullptr;
            return false;
        }
        // Starts from Detour's defaults and changes a few values. Join zero-initialises the agent
        // parameters, so agents use avoidance profile 0 and filter 0, the two set up here.
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &p);
        *crowd->getEditableFilter(0) = filter;
        slots.assign(kMaxAgents, nullptr);
        return true;
    }

    // The crowd keeps its own copy of the filter, so a change to `filter` has to be copied over.
    // Without a crowd there is nothing to do, as EnsureCrowd copies the current filter.
    void PushFilter() {
        if (crowd) *crowd->getEditableFilter(0) = filter;
    }
};

void DestroyNavMeshRuntime(NavMeshRuntime* r) { delete r; }

NavMeshRuntime* MakeNavMeshRuntime(dtNavMesh& mesh, const std::vector<OffMeshLinkDef>& links,
                                   const NavMeshBuildSettings&) {
    auto* rt = new NavMeshRuntime();
    rt->mesh = &mesh;
    rt->query = dtAllocNavMeshQuery();
    if (!rt->query || dtStatusFailed(rt->query->init(&mesh, 2048))) Debug::LogError("NavMesh: planning query failed");
    rt->filter.setIncludeFlags(0xffff);
    rt->filter.setExcludeFlags(0);
    for (const OffMeshLinkDef& d : links) {
        LinkRecord r;
        r.source = Handle<OffMeshLink>(const_cast<OffMeshLink*>(d.source));
        r.sourcePtr = d.source;
        r.area = d.area;
        // The first link gets id 5, the next 6; with the most links allowed, 59, the last gets 63.
        r.areaId = NavMesh::kAuthoredAreas + static_cast<int>(rt->links.size());
        r.costOverride = d.costOverride;
        r.activated = d.activated;
        r.start = d.start;
        r.end = d.end;
        rt->links.push_back(r);
    }
    // Each stored connection carries its link index as user id.
    const dtMeshTile* tile = mesh.getTileAt(0, 0, 0);
    // Reads the tile at 0, 0, 0 alone. A reference is the tile's base combined with the polygon's
    // index in it; a user id beyond the link list is ignored.
    if (tile && tile->header) {
        dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->offMeshConCount; ++i) {
            const dtOffMeshConnection& c = tile->offMeshCons[i];
            if (c.userId < rt->links.size()) rt->links[c.userId].ref = base | static_cast<dtPolyRef>(c.poly);
        }
    }
    for (const LinkRecord& r : rt->links) {
        bool connected = false;
        if (r.ref) {
            const dtMeshTile* t = nullptr;
            const dtPoly* poly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(r.ref, &t, &poly);
            int ends = 0;
            // Counts the link polygon's own connections, which Detour makes at both ends even for
            // a one-way link, so direction does not matter here.
            for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) ++ends;
            connected = ends >= 2;  // one landing link at each end
        }
        if (!connected)
            Debug::LogWarning("NavMesh build: off-mesh link " + std::to_string(r.areaId - NavMesh::kAuthoredAreas) +
                              " has an end off the navigation mesh and is never used");
        // A polygon with no flags matches no include mask, so a link that starts deactivated is
        // closed to every plan. An active one keeps the flags it was built with.
        if (r.ref && !r.activated) mesh.setPolyFlags(r.ref, 0);
    }
    return rt;
}

// Rebuilds the area costs of the shared filter. An override of exactly -1 means the link costs
// what its area costs: a jump link without one gets 2 by default, with an override of 3 it gets 3.
// The crowd's copy is updated last, once all costs are in.
void RefreshNavMeshCosts(NavMeshData& data) {
    NavMeshRuntime* rt = data.runtime_;
    if (!rt) return;
    for (int a = 0; a < NavMesh::kAuthoredAreas; ++a) rt->filter.setAreaCost(a, NavMesh::GetAreaCost(a));
    for (const LinkRecord& r : rt->links)
        rt->filter.setAreaCost(r.areaId, r.costOverride == -1 ? NavMesh::GetAreaCost(r.area) : r.costOverride);
    rt->PushFilter();
}

// Counts how often the mesh is registered. At zero its agents leave, but the crowd stays for a
// later registration; that is why this calls Leave, which frees the crowd slots, and not Detach.
// Leave clears entries without resizing `slots`, so the loop stays valid.
void NavMeshRegistered(NavMeshData& data, int delta) {
    NavMeshRuntime* rt = data.runtime_;
    if (!rt) return;
    rt->registrations += delta;
    if (rt->registrations <= 0) {
        rt->registrations = 0;
        for (NavMeshAgent* a : rt->slots)
            if (a) a->Leave();
    }
}

// Copies a link's changed cost and activation into each registered mesh that was built with it.
// Costs are refreshed once per touched mesh, after its records are up to date.
void NavMeshLinkChanged(const OffMeshLink* link) {
    for (int i = 0; i < NavMesh::MeshCount(); ++i) {
        NavMeshData* d = NavMesh::MeshAt(i);
        NavMeshRuntime* rt = d ? d->runtime_ : nullptr;
        if (!rt) continue;
        bool touched = false;
        for (LinkRecord& r : rt->links) {
            if (r.sourcePtr != link || r.source.Get() != link) continue;
            r.costOverride = link->costOverride();
            r.activated = link->activated();
            // The flag comes from the authored area, not the link's id: area 2 gives flag 4. Zero
            // closes the link to planning.
            if (r.ref) rt->mesh->setPolyFlags(r.ref, r.activated ? static_cast<unsigned short>(1u << r.area) : 0);
            touched = true;
        }
        if (touched) RefreshNavMeshCosts(*d);
    }
}

struct NavAgentsImpl {
    static NavMeshRuntime* Runtime(NavMeshData* d) { return d ? d->runtime_ : nullptr; }
};

namespace {

struct Hooks {
    bool installed = false;
};
Hooks& H() {
    static Hooks h;  // frame hooks stay registered across engine resets, like every area's
    return h;
}

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

}  // namespace

// The guard matters: a second registration would step the crowds twice a frame.
void NavMeshAgent::InstallFrameHooks() {
    if (H().installed) return;
    H().installed = true;
    FrameLoop::AddPhaseCallback(FramePhase::Navigation, [] { NavMeshAgent::UpdateAll(Time::deltaTime()); });
    FrameLoop::AddPhaseCallback(FramePhase::PathRequests, [] { NavMeshAgent::PlanAll(); });
}

// --- joining and leaving

bool NavMeshAgent::Join(Vector3 p, bool writeTransform) {
    // Takes the first registered mesh with a polygon in the box, not the nearest of them all.
    // Detour's extents are half sizes, so radius 0.5 and height 2 search 1 unit to each side and 2
    // up and down. On a mesh it is already on, the agent keeps its slot.
    const float centre[3] = {p.x, p.y, p.z};
    const float ext[3] = {2 * radius, height, 2 * radius};
    dtQueryFilter any;
    any.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    for (int i = 0; i < NavMesh::MeshCount(); ++i) {
        NavMeshRuntime* rt = NavAgentsImpl::Runtime(NavMesh::MeshAt(i));
        if (!rt || !rt->query) continue;
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(rt->query->findNearestPoly(centre, ext, &any, &ref, nearest)) || !ref) continue;
        if (rt_ != rt) {
            // The old slot is given up before the new one is sure, so if the crowd cannot be made
            // or is full the agent ends up on no mesh; further meshes are not tried.
            Leave();
            if (!rt->EnsureCrowd()) return false;
            dtCrowdAgentParams params{};
            params.radius = radius;
            params.height = height;
            params.maxAcceleration = acceleration;
            params.maxSpeed = speed;
            params.collisionQueryRange = radius * 12;
            params.pathOptimizationRange = radius * 30;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                                 DT_CROWD_OPTIMIZE_TOPO;
            params.userData = this;
            int slot = rt->crowd->addAgent(nearest, &params);
            if (slot < 0) {
                Debug::LogError("NavMeshAgent: the crowd is full (" + std::to_string(kMaxAgents) + " agents)", this);
                return false;
            }
            rt_ = rt;
            slot_ = slot;
            rt->slots[static_cast<size_t>(slot)] = this;
            // Records what the crowd was given, so PreStep can tell when a setting has changed.
            appliedSpeed_ = speed;
            appliedAccel_ = acceleration;
            appliedRadius_ = radius;
            appliedHeight_ = height;
        }
        // Puts the agent at the found point, whether its slot is new or reused. The corridor
        // becomes that one polygon, found with this agent's area mask, whereas addAgent searches
        // with the crowd's filter. Velocity, target, pending request and any crossing are dropped,
        // so a path does not survive a join.
        dtCrowdAgent* ag = rt->crowd->getEditableAgent(slot_);
        ag->corridor.reset(ref, nearest);
        ag->boundary.reset();
        ag->partial = false;
        dtVcopy(ag->npos, nearest);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        ag->ncorners = 0;
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        rt->crowd->resetMoveTarget(slot_);
        held_ = crowdCrossing_ = pending_ = false;
        link_ = OffMeshLinkData{};
        reportedOffMesh_ = false;
        lastWritten_ = V(nearest);
        if (writeTransform && updatePosition) transform()->SetPosition(lastWritten_);
        return true;
    }
    // Nothing near on any mesh: the agent gives up the place it had. The warning comes once per
    // agent, as a later successful join does not rearm it.
    Leave();
    if (!reportedPlacement_) {
        reportedPlacement_ = true;
        Debug::LogWarning("Failed to create agent because it is not close enough to the NavMesh", this);
    }
    return false;
}

// Does nothing harmful for an agent that is on no mesh. The slot is cleared before Detach, which
// forgets the runtime and index needed to reach it.
void NavMeshAgent::Leave() {
    if (rt_ && slot_ >= 0) {
        if (rt_->crowd) rt_->crowd->removeAgent(slot_);
        rt_->slots[static_cast<size_t>(slot_)] = nullptr;
    }
    Detach();
}

// Touches the agent's own fields only, so the runtime's destructor can call it while the crowd is
// going away.
void NavMeshAgent::Detach() {
    rt_ = nullptr;
    slot_ = -1;
    held_ = crowdCrossing_ = pending_ = false;
    link_ = OffMeshLinkData{};
}

void NavMeshAgent::OnEnable() { Join(transform()->position(), true); }
void NavMeshAgent::OnDisable() { Leave(); }
// Without this the slot table would keep a pointer to a destroyed agent.
NavMeshAgent::~NavMeshAgent() { Leave(); }

// Teleports and drops the current path. A false result for an enabled agent means it is no longer
// on the mesh it had, not that it stayed where it was.
bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) return false;
    return Join(position, true);
}

bool NavMeshAgent::isOnNavMesh() const { return rt_ && slot_ >= 0 && rt_->registrations > 0; }

// --- requests

// The destination's place on the mesh: the nearest point within the agent's own box (two radii
// across, one height up and down) stands for the destination itself; failing that, the nearest
// within its reach (ten radii across, two heights up and down) is as close as the path can go,
// so the path is partial.
bool NavMeshAgent::FindTarget(Vector3 target, const dtQueryFilter& filter) {
    // With radius 0.5 and height 2 the half sizes are 1, 2, 1 and then 5, 4, 5. A target 3 units
    // beside the mesh misses the first box and is found by the second, with `targetOff_` true. The
    // fields are written on success alone, so a failed search keeps the earlier target.
    const float want[3] = {target.x, target.y, target.z};
    const float near[3] = {2 * radius, height, 2 * radius};
    const float reach[3] = {10 * radius, 2 * height, 10 * radius};
    dtPolyRef ref = 0;
    float pos[3];
    bool off = false;
    if (dtStatusFailed(rt_->query->findNearestPoly(want, near, &filter, &ref, pos)) || !ref) {
        off = true;
        ref = 0;
        if (dtStatusFailed(rt_->query->findNearestPoly(want, reach, &filter, &ref, pos)) || !ref) return false;
    }
    targetRef_ = ref;
    targetPos_ = V(pos);
    targetOff_ = off;
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isOnNavMesh() || !isActiveAndEnabled()) {
        // Logged once until the next successful join, so a call made every frame does not flood
        // the log.
        if (!reportedOffMesh_) {
            reportedOffMesh_ = true;
            Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                            this);
        }
        return false;
    }
    // A copy, so this agent's area mask does not leak into the filter shared by the mesh, while
    // the current costs come along.
    dtQueryFilter filter = rt_->filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    if (!FindTarget(target, filter)) {
        if (!reportedUnreachable_) {
            reportedUnreachable_ = true;
            Debug::LogError("NavMeshAgent.SetDestination: (" + std::to_string(target.x) + ", " +
                                std::to_string(target.y) + ", " + std::to_string(target.z) +
                                ") has no NavMesh within reach; the agent stops",
                            this);
        }
        // The destination reads as asked; with no way towards it the agent stands.
        destination_ = target;
        ResetPath();
        return false;
    }
    destination_ = target;
    // Leaves the work to PlanAll. Several calls before that phase cost one plan, and the agent
    // follows its old path meanwhile.
    pending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    pending_ = false;
    // A held agent's crowd target is left alone; just the pending request is dropped.
    if (isOnNavMesh() && !held_) rt_->crowd->resetMoveTarget(slot_);
}

// Plans at once instead of through the crowd's request queue, then fills in the crowd agent's
// fields as a finished request would leave them. `pending_` is cleared first, so a failed plan is
// not tried again each frame.
void NavMeshAgent::Plan() {
    dtCrowdAgent* ag = rt_->crowd->getEditableAgent(slot_);
    pending_ = false;
    dtQueryFilter filter = rt_->filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    // Found when the destination was set; looked for again only if that place is gone since.
    if (!rt_->query->isValidPolyRef(static_cast<dtPolyRef>(targetRef_), &filter) && !FindTarget(destination_, filter)) {
        rt_->crowd->resetMoveTarget(slot_);
        ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
        return;
    }
    const dtPolyRef targetRef = static_cast<dtPolyRef>(targetRef_);
    const float targetPos[3] = {targetPos_.x, targetPos_.y, targetPos_.z};
    dtPolyRef path[kMaxPath];
    int n = 0;
    // When the target cannot be reached, Detour returns the path to the polygon it found closest
    // to it, which the check of the last polygon picks up.
    rt_->query->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, targetPos, &filter, path, &n, kMaxPath);
    if (n <= 0) {
        rt_->crowd->resetMoveTarget(slot_);
        ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
        return;
    }
    float reqPos[3];
    dtVcopy(reqPos, targetPos);
    bool partial = path[n - 1] != targetRef;
    // The corridor must end inside its last polygon, so a partial path aims at that polygon's
    // closest point to the target.
    if (partial) rt_->query->closestPointOnPoly(path[n - 1], targetPos, reqPos, nullptr);
    ag->corridor.setCorridor(reqPos, path, n);
    ag->boundary.reset();
    // A path can reach its polygon and still be partial, when the destination itself lay off the
    // mesh.
    ag->partial = partial || targetOff_;
    ag->targetRef = targetRef;
    dtVcopy(ag->targetPos, targetPos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // Finds the corners now, so steeringTarget and remainingDistance describe the new path before
    // the crowd's next step.
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, rt_->query, &filter);
}

void NavMeshAgent::PlanAll() {
    for (int i = 0; i < NavMesh::MeshCount(); ++i) {
        NavMeshRuntime* rt = NavAgentsImpl::Runtime(NavMesh::MeshAt(i));
        if (!rt || !rt->crowd) continue;
        // A held agent keeps its request until the link is completed; planning now would replace
        // the corridor that still holds the link.
        for (NavMeshAgent* a : rt->slots)
            if (a && a->pending_ && !a->held_) a->Plan();
    }
}

// --- the crowd step

void NavMeshAgent::PreStep() {
    dtCrowd* crowd = rt_->crowd;
    dtCrowdAgent* ag = crowd->getEditableAgent(slot_);
    if (held_) return;
    // The transform moved by someone else: follow along the surface, path kept.
    if (updatePosition) {
        Vector3 p = transform()->position();
        // Differences up to 0.0001 units count as rounding. movePosition slides along the surface,
        // so a move over a wall or gap stops at the edge and PostStep writes that point back; Warp
        // is the way to jump.
        if ((p - lastWritten_).sqrMagnitude() > 1e-8f) {
            const float np[3] = {p.x, p.y, p.z};
            ag->corridor.movePosition(np, rt_->query, &rt_->filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
        }
    }
    bool moving = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    bool halt = isStopped;
    // Stopping sets the speed to 0 and keeps the target, so the agent goes on if the distance
    // grows again. With stoppingDistance 1 it halts at 0.8 left; an unknown distance reads as
    // infinity and never halts it.
    if (!halt && moving && stoppingDistance > 0) halt = remainingDistance() <= stoppingDistance;
    float wantSpeed = halt ? 0.0f : speed;
    if (wantSpeed != appliedSpeed_ || acceleration != appliedAccel_ || radius != appliedRadius_ ||
        height != appliedHeight_) {
        // Starts from the agent's present parameters so that its user data and other flags
        // survive.
        dtCrowdAgentParams params = ag->params;
        params.maxSpeed = wantSpeed;
        params.maxAcceleration = acceleration;
        params.radius = radius;
        params.height = height;
        params.collisionQueryRange = radius * 12;
        params.pathOptimizationRange = radius * 30;
        // Avoidance needs a speed to sample; a halted agent just brakes.
        params.updateFlags = static_cast<unsigned char>(halt ? (params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE)
                                                             : (params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE));
        crowd->updateAgentParameters(slot_, &params);
        appliedSpeed_ = wantSpeed;
        appliedAccel_ = acceleration;
        appliedRadius_ = radius;
        appliedHeight_ = height;
    }
    // The crowd starts a crossing when the first link of the corridor is this near; find it
    // the same way, so the agent can be held short of it instead.
    pendingLink_.valid = false;
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !moving) return;
    const dtPolyRef* path = ag->corridor.getPath();
    int n = ag->corridor.getPathCount();
    // Starts at 1 because the previous polygon tells Detour from which side the link is entered,
    // and so which end is the start. The first link settles the matter, near or not.
    for (int i = 1; i < n; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        rt_->mesh->getTileAndPolyByRefUnsafe(path[i], &tile, &poly);
        if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        float s[3], e[3];
        if (dtStatusFailed(rt_->mesh->getOffMeshConnectionPolyEndPoints(path[i - 1], path[i], s, e))) break;
        float trigger = ag->params.radius * kTriggerRadii;
        // Compares squared horizontal distances, so height does not count.
        if (dtVdist2DSqr(ag->npos, s) >= trigger * trigger) break;
        // Turns the polygon's area id back into a link index: id 7 is link 2.
        int index = poly->getArea() - NavMesh::kAuthoredAreas;
        OffMeshLinkData d;
        d.valid = true;
        d.startPos = V(s);
        d.endPos = V(e);
        if (index >= 0 && index < static_cast<int>(rt_->links.size())) {
            d.area = rt_->links[static_cast<size_t>(index)].area;
            d.link_ = rt_->links[static_cast<size_t>(index)].source;
        }
        if (!autoTraverseOffMeshLink) {
            // From here the crowd neither steers nor moves the agent. The link's reference is kept
            // so that CompleteOffMeshLink can find it in the corridor.
            held_ = true;
            link_ = d;
            linkRef_ = path[i];
            ag->state = DT_CROWDAGENT_STATE_OFFMESH;  // the crowd leaves it alone
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            ag->ncorners = 0;
        } else {
            // Just a candidate: PostStep takes it if the crowd does start the crossing in this
            // step.
            pendingLink_ = d;
        }
        break;
    }
}

void NavMeshAgent::PostStep(float dt) {
    dtCrowdAgent* ag = rt_->crowd->getEditableAgent(slot_);
    if (held_) return;
    if (autoTraverseOffMeshLink) {
        bool crossing = ag->state == DT_CROWDAGENT_STATE_OFFMESH;
        // Taken on the first step of a crossing alone. On later steps PreStep has already cleared
        // `pendingLink_`, and copying it again would lose the link.
        if (crossing && !crowdCrossing_) link_ = pendingLink_;
        if (!crossing) link_ = OffMeshLinkData{};
        crowdCrossing_ = crossing;
    }
    if (updatePosition) {
        // Remembering the written position lets the next PreStep tell an outside move from the
        // agent's own.
        lastWritten_ = V(ag->npos);
        transform()->SetPosition(lastWritten_);
    }
    if (updateRotation) {
        Vector3 v(ag->vel[0], 0, ag->vel[2]);
        // Below a speed of 0.01 the direction is mostly noise, so the agent keeps its facing.
        if (v.sqrMagnitude() > 1e-4f)
            transform()->SetRotation(
                Quaternion::RotateTowards(transform()->rotation(), Quaternion::LookRotation(v), angularSpeed * dt));
    }
}

void NavMeshAgent::UpdateAll(float dt) {
    // Also turns away NaN. A paused frame leaves agents and transforms alone.
    if (!(dt > 0)) return;
    for (int i = 0; i < NavMesh::MeshCount(); ++i) {
        NavMeshRuntime* rt = NavAgentsImpl::Runtime(NavMesh::MeshAt(i));
        if (!rt || !rt->crowd || rt->registrations <= 0) continue;
        // All agents go in before the crowd steps, so neighbours avoid each other by this frame's
        // positions and settings.
        for (NavMeshAgent* a : rt->slots)
            if (a) a->PreStep();
        rt->crowd->update(dt, nullptr);
        for (NavMeshAgent* a : rt->slots)
            if (a) a->PostStep(dt);
    }
}

// Puts a held agent at the link's far end and lets it walk on. Moving the corridor over the link
// drops the polygons up to it, so the rest of the path stays usable without a new plan. Does
// nothing when the agent is not held.
void NavMeshAgent::CompleteOffMeshLink() {
    if (!held_ || !isOnNavMesh()) return;
    dtCrowdAgent* ag = rt_->crowd->getEditableAgent(slot_);
    dtPolyRef refs[2];
    float s[3], e[3];
    held_ = false;
    bool moved = ag->corridor.moveOverOffmeshConnection(static_cast<dtPolyRef>(linkRef_), refs, s, e, rt_->query);
    Vector3 end = link_.endPos;
    link_ = OffMeshLinkData{};
    if (!moved) {
        // The corridor no longer holds the link: start again from its end.
        Vector3 dest = destination_;
        // Read before Join, which resets the target state.
        bool had = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
        Join(end, true);
        if (had) SetDestination(dest);
        return;
    }
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag->npos, ag->corridor.getPos());
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->boundary.reset();
    lastWritten_ = V(ag->npos);
    if (updatePosition) transform()->SetPosition(lastWritten_);
}

// --- reads

bool NavMeshAgent::pathPending() const {
    // Covers a request waiting for PlanAll; the states below cover replans that the crowd starts
    // by itself.
    if (pending_) return true;
    if (!isOnNavMesh()) return false;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(slot_);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    if (!isOnNavMesh()) return false;
    // True for partial paths too, and still true after arrival until the path is reset.
    return rt_->crowd->getAgent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPartial() const { return hasPath() && rt_->crowd->getAgent(slot_)->partial; }

Vector3 NavMeshAgent::velocity() const {
    if (!isOnNavMesh() || held_) return Vector3::zero;
    return V(rt_->crowd->getAgent(slot_)->vel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!isOnNavMesh() || held_) return Vector3::zero;
    // The velocity after obstacle avoidance, before acceleration limits are applied.
    return V(rt_->crowd->getAgent(slot_)->nvel);
}

Vector3 NavMeshAgent::nextPosition() const {
    // With updatePosition off this can differ from the transform, which is then left to the
    // caller.
    if (!isOnNavMesh()) return transform()->position();
    return V(rt_->crowd->getAgent(slot_)->npos);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!hasPath()) return nextPosition();
    const dtCrowdAgent* ag = rt_->crowd->getAgent(slot_);
    return ag->ncorners > 0 ? V(ag->cornerVerts) : V(ag->npos);
}

float NavMeshAgent::remainingDistance() const {
    // Adds up the legs between corners: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) gives 7. The sum
    // counts as the answer only if the last corner is marked as the path's end; when a link comes
    // first the result is infinity. No path gives 0, so check hasPath before reading 0 as arrived.
    if (!hasPath()) return 0;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(slot_);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = 0;
    const float* v = ag->cornerVerts;
    const unsigned char* f = ag->cornerFlags;
    n = ag->ncorners;
    float sum = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        sum += dtVdist(prev, v + i * 3);
        prev = v + i * 3;
    }
    if (n > 0 && (f[n - 1] & DT_STRAIGHTPATH_END)) return sum;
    if (n > 0 && (f[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return std::numeric_limits<float>::infinity();
    if (n < DT_CROWDAGENT_MAX_CORNERS && n > 0) return std::numeric_limits<float>::infinity();
    // The crowd's few corners do not reach the end: look further.
    dtPathCorridor& corridor = const_cast<dtPathCorridor&>(ag->corridor);
    n = corridor.findCorners(verts, flags, polys, kMaxCorners, rt_->query, &rt_->filter);
    sum = 0;
    prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        sum += dtVdist(prev, verts + i * 3);
        prev = verts + i * 3;
    }
    if (n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END)) return sum;
    return n == 0 ? 0.0f : std::numeric_limits<float>::infinity();
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    // Empty off the mesh, and just the agent's position without a path. Otherwise that position
    // comes first, followed by at most 32 corners; the list stops at the first off-mesh link.
    std::vector<Vector3> out;
    if (!isOnNavMesh()) return out;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(slot_);
    out.push_back(V(ag->npos));
    if (!hasPath()) return out;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    dtPathCorridor& corridor = const_cast<dtPathCorridor&>(ag->corridor);
    int n = corridor.findCorners(verts, flags, polys, kMaxCorners, rt_->query, &rt_->filter);
    for (int i = 0; i < n; ++i) out.push_back(V(verts + i * 3));
    return out;
}

}  // namespace engine
