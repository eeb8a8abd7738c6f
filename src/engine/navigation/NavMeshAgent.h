#pragma once
// Navigation agents on DetourCrowd: one crowd per added mesh, stepped in the navigation phase
// (4) by scaled frame time with obstacle avoidance on, agents in crowd-slot order (the lowest
// free slot when an agent joins). Destinations are planned in the path-request phase (8):
// `pathPending` holds from SetDestination until then.
//
// Off-mesh links: with `autoTraverseOffMeshLink` off the agent stops where the crowd would start
// crossing (2.25 radii from the link's start), reports the link and waits; the caller carries
// the transform across and calls CompleteOffMeshLink, which moves the corridor over the link
// and puts the agent at the link's end. With it on, the crowd crosses by itself.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

class dtQueryFilter;

namespace engine {

struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos, endPos;
    int area = 0;  // the authored area (3 under-swim, 4 jump-down)
    // The level component, null when the link has none (or it was destroyed).
    OffMeshLink* offMeshLink() const { return link_.Get(); }
    Handle<OffMeshLink> link_;
};

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // degrees per second, with updateRotation
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    // Kept as a setting: the crowd always slows down within two radii of the destination.
    bool autoBraking = true;
    bool autoTraverseOffMeshLink = true;
    // Off: the agent simulates only (nextPosition) and leaves the transform alone.
    bool updatePosition = true;
    bool updateRotation = true;
    // Brakes to a halt and stays, path kept, while true.
    bool isStopped = false;
    int areaMask = NavMesh::AllAreas;

    // Places the agent on the mesh point nearest to `position` (within 2 radii across and one
    // height up or down) and clears its path; false, and the agent off the mesh, when none.
    bool Warp(Vector3 position);
    // Off the mesh: false and one error per agent. A destination with no mesh within reach
    // (10 radii across, 2 heights up and down): false, one error per agent, and the agent
    // stands without a path (`destination` reads as asked). Else
    // planned in this frame's phase 8; a destination beyond the agent's own box (2 radii
    // across, one height) gets a partial path to the nearest point.
    bool SetDestination(Vector3 target);
    void ResetPath();
    void CompleteOffMeshLink();

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const { return held_ || crowdCrossing_; }
    const OffMeshLinkData& currentOffMeshLinkData() const { return link_; }
    bool pathPending() const;
    bool hasPath() const;
    // A partial path ends at the reachable point nearest to the destination.
    bool pathPartial() const;
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    Vector3 nextPosition() const;
    Vector3 steeringTarget() const;
    // Along the path corners; +infinity when the corners end at a link before the destination,
    // 0 without a path.
    float remainingDistance() const;
    // From the agent to the destination, or to the first link on the way.
    std::vector<Vector3> pathCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

    // The engine's frame hooks (navigation and path-request phases) and reset.
    static void InstallFrameHooks();
    static void UpdateAll(float dt);
    static void PlanAll();

private:
    friend struct NavAgentsImpl;
    friend struct NavMeshRuntime;
    friend void NavMeshRegistered(NavMeshData& data, int delta);
    void Leave();
    void Detach();  // the mesh went away
    void PreStep();
    void PostStep(float dt);
    void Plan();
    bool Join(Vector3 position, bool writeTransform);
    bool FindTarget(Vector3 target, const dtQueryFilter& filter);

    NavMeshRuntime* rt_ = nullptr;
    int slot_ = -1;
    bool pending_ = false;
    bool held_ = false;
    bool crowdCrossing_ = false;
    bool reportedOffMesh_ = false;
    bool reportedPlacement_ = false;
    bool reportedUnreachable_ = false;
    // Where the destination lies on the mesh, found by SetDestination; off: beyond the agent's
    // own box, so the path can only be partial.
    unsigned long long targetRef_ = 0;
    Vector3 targetPos_;
    bool targetOff_ = false;
    Vector3 destination_;
    Vector3 lastWritten_;
    OffMeshLinkData link_;
    OffMeshLinkData pendingLink_;
    unsigned long long linkRef_ = 0;
    float appliedSpeed_ = -1;
    float appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace engine
