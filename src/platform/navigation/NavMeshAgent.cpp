/*
 * Keeps one object walking as an agent in a Detour crowd and copies the crowd's result back to its
 * transform. NavigationWorld attaches the agent through JoinCrowd, then brackets a crowd update
 * with PrepareStep, which pushes changed settings in, and FinishStep, which writes position and
 * heading out. mesh_ and slot_ are set and cleared together, and a null mesh_ means the agent is
 * in no crowd. The step methods, LeaveCrowd and WriteTransform use mesh_ without a test, so they
 * need an agent that has joined. A destination outlives a change of mesh, because JoinCrowd
 * requests its path again.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavMeshSurface.h"

#include <DetourCommon.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kMinTurnSpeed = 0.1f;     // metres per second below which the heading is kept
constexpr float kMovedByHand = 1e-4f;     // metres between the placed and the found position
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// A failed request counts as neither planning nor valid, so after one both pathPending and hasPath
// answer false.
bool Planning(unsigned char state)
{
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The top speed comes in apart from the agent's own field because a halted or braking agent gets
// less. The query ranges grow with the radius: 0.5 gives 6 metres for neighbours and walls and 15
// for shortening the path.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed)
{
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius, 0.01f);
    params.height = std::max(agent.height, 0.01f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = std::max(maxSpeed, 0.0f);
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = kSteering;
    return params;
}

} // namespace

void NavMeshAgent::OnEnable() { NavigationWorld::Ensure(world()).AddAgent(*this); }

void NavMeshAgent::OnDisable()
{
    hasDestination_ = false; // enabled again, it starts without a path
    if (NavigationWorld* navigation = world().GetSystem<NavigationWorld>())
        navigation->RemoveAgent(*this);
}

// Both failures return before destination_ changes, so an earlier path goes on.
bool NavMeshAgent::SetDestination(const Vector3& target)
{
    if (!mesh_)
        return ReportOffMesh("SetDestination");
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!mesh_->FindNearest(target, kEndpointReach, ref, nearest)) {
        Debug::LogWarning("NavMeshAgent '" + gameObject().name() + "': no navigation mesh near the destination " +
                          DescribePoint(target));
        return false;
    }
    destination_ = nearest;
    hasDestination_ = true;
    return RequestPath();
}

// Looks the polygon up again, since a polygon reference means something only in its own mesh and
// JoinCrowd calls this after a change of mesh. Success only queues the request; crowd updates do
// the planning.
bool NavMeshAgent::RequestPath()
{
    dtPolyRef ref = 0;
    Vector3 nearest;
    float target[3];
    ToDetour(destination_, target);
    hasDestination_ = mesh_->FindNearest(destination_, kEndpointReach, ref, nearest) &&
                      mesh_->crowd->requestMoveTarget(slot_, ref, target);
    return hasDestination_;
}

// Also works off the mesh, where it drops the destination that JoinCrowd would otherwise pick up.
void NavMeshAgent::ResetPath()
{
    hasDestination_ = false;
    if (mesh_)
        mesh_->crowd->resetMoveTarget(slot_);
}

bool NavMeshAgent::Warp(const Vector3& position)
{
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshAgent '" + gameObject().name() + "': Warp needs an enabled agent");
        return false;
    }
    NavigationWorld& navigation = NavigationWorld::Ensure(world());
    Vector3 nearest;
    dtPolyRef polygon = 0;
    NavMeshRuntime* mesh = navigation.MeshNear(position, kEndpointReach, nearest, polygon);
    if (!mesh) {
        Debug::LogWarning("NavMeshAgent '" + gameObject().name() + "': cannot warp to " + DescribePoint(position) +
                          ", no navigation mesh is there");
        return false;
    }
    // The mesh was found before leaving, so a target off every mesh costs the agent nothing. It
    // leaves even when the mesh is the same, to get a new corridor at the new place.
    if (mesh_)
        LeaveCrowd();
    // Must come before JoinCrowd, which would plan a path to the old destination.
    hasDestination_ = false;
    return JoinCrowd(*mesh, nearest);
}

void NavMeshAgent::Move(const Vector3& offset)
{
    if (!mesh_) {
        ReportOffMesh("Move");
        return;
    }
    dtCrowdAgent* agent = mesh_->crowd->getEditableAgent(slot_);
    float target[3];
    ToDetour(FromDetour(agent->npos) + offset, target);
    // The corridor slides the point along the surface and keeps its polygons in step, so the path
    // still starts under the agent. The point reached can fall short of the target, hence the copy
    // back into npos.
    agent->corridor.movePosition(target, mesh_->query.get(), &mesh_->filter);
    dtVcopy(agent->npos, agent->corridor.getPos());
    WriteTransform();
}

// Sets the actual, the adjusted and the desired velocity together: the crowd pulls vel towards the
// planned one, so vel alone would be braked away. With a valid path the next update plans them
// afresh.
void NavMeshAgent::SetVelocity(const Vector3& newVelocity)
{
    if (!mesh_)
        return;
    dtCrowdAgent* agent = mesh_->crowd->getEditableAgent(slot_);
    ToDetour(newVelocity, agent->vel);
    ToDetour(newVelocity, agent->nvel);
    ToDetour(newVelocity, agent->dvel);
}

// Pulls the corridor straight and adds up its legs: corners (0,0,0), (3,0,0) and (3,0,4) give 3 +
// 4 = 7. The corner buffer is shared through NavigationWorld, and a path with more corners than it
// holds is measured only as far as they fit.
float NavMeshAgent::remainingDistance() const
{
    if (!hasPath())
        return pathPending() ? Mathf::Infinity : 0.0f;
    const dtCrowdAgent* agent = mesh_->crowd->getAgent(slot_);
    auto& corners = NavigationWorld::Ensure(world()).scratch_->corners;
    const int maxCorners = static_cast<int>(corners.size() / 3);
    int count = 0;
    mesh_->query->findStraightPath(agent->npos, agent->corridor.getTarget(), agent->corridor.getPath(),
                                   agent->corridor.getPathCount(), corners.data(), nullptr, nullptr, &count,
                                   maxCorners, 0);
    float distance = 0.0f;
    for (int i = 1; i < count; ++i)
        distance += Vector3::Distance(FromDetour(&corners[3 * (i - 1)]), FromDetour(&corners[3 * i]));
    return distance;
}

bool NavMeshAgent::pathPending() const
{
    return mesh_ && hasDestination_ && Planning(mesh_->crowd->getAgent(slot_)->targetState);
}

bool NavMeshAgent::hasPath() const
{
    return mesh_ && hasDestination_ && mesh_->crowd->getAgent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

Vector3 NavMeshAgent::velocity() const { return mesh_ ? FromDetour(mesh_->crowd->getAgent(slot_)->vel) : Vector3(); }

Vector3 NavMeshAgent::desiredVelocity() const
{
    return mesh_ ? FromDetour(mesh_->crowd->getAgent(slot_)->dvel) : Vector3();
}

bool NavMeshAgent::JoinCrowd(NavMeshRuntime& mesh, const Vector3& position)
{
    float at[3];
    ToDetour(position, at);
    const float maxSpeed = isStopped ? 0.0f : speed;
    const dtCrowdAgentParams params = ParamsFor(*this, maxSpeed);
    const int slot = mesh.crowd->addAgent(at, &params);
    if (slot < 0) {
        Debug::LogWarning("NavMeshAgent '" + gameObject().name() + "': the navigation mesh of '" +
                          mesh.surface->gameObject().name() + "' holds as many agents as its settings allow");
        return false;
    }
    // Set before RequestPath and WriteTransform, which both work through mesh_ and slot_.
    mesh_ = &mesh;
    slot_ = slot;
    ++mesh.agentCount;
    applied_ = {params.maxSpeed, params.maxAcceleration, params.radius, params.height};
    if (hasDestination_)
        RequestPath();
    WriteTransform();
    return true;
}

// Keeps hasDestination_, so that joining again resumes the journey.
void NavMeshAgent::LeaveCrowd()
{
    mesh_->crowd->removeAgent(slot_);
    --mesh_->agentCount;
    mesh_ = nullptr;
    slot_ = -1;
}

void NavMeshAgent::PrepareStep()
{
    // Compares squares, with a small tolerance for rounding. A moved agent needs a new slot, as
    // its corridor still starts at the old place; if no mesh takes it, there are no parameters to
    // update.
    if ((transform().position() - placed_).sqrMagnitude() > kMovedByHand * kMovedByHand) {
        LeaveCrowd();
        if (!NavigationWorld::Ensure(world()).Attach(*this, true))
            return;
    }
    const dtCrowdAgentParams params = ParamsFor(*this, AllowedSpeed());
    const Applied wanted{params.maxSpeed, params.maxAcceleration, params.radius, params.height};
    if (wanted.maxSpeed != applied_.maxSpeed || wanted.acceleration != applied_.acceleration ||
        wanted.radius != applied_.radius || wanted.height != applied_.height) {
        mesh_->crowd->updateAgentParameters(slot_, &params);
        applied_ = wanted;
    }
}

// The top speed, lowered near the end of the path so that braking at 'acceleration' halts
// the agent at its stopping distance.
float NavMeshAgent::AllowedSpeed() const
{
    if (isStopped)
        return 0.0f;
    if (!hasPath())
        return speed;
    const dtCrowdAgent* agent = mesh_->crowd->getAgent(slot_);
    // The crowd holds only the next few corners. Unless the last is the path's end, the rest of
    // the way is unknown here and no braking is due.
    if (agent->ncorners == 0 || !(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END))
        return speed;
    float toEnd = 0.0f;
    Vector3 from = FromDetour(agent->npos);
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vector3 corner = FromDetour(&agent->cornerVerts[3 * i]);
        toEnd += Vector3::Distance(from, corner);
        from = corner;
    }
    const float beforeStop = toEnd - stoppingDistance;
    if (beforeStop <= 0.0f)
        return 0.0f;
    // From v * v = 2 * a * d: at acceleration 8, 0.25 metres before the stop allow 2 metres per
    // second, while 1 metre would allow 4 and is capped by a speed of 3.5.
    return std::min(speed, std::sqrt(2.0f * std::max(acceleration, 0.0f) * beforeStop));
}

void NavMeshAgent::FinishStep(float deltaTime)
{
    WriteTransform();
    if (updateRotation)
        Face(deltaTime);
}

// Records the position it writes, or PrepareStep would take the agent's own walking for a move by
// hand.
void NavMeshAgent::WriteTransform()
{
    placed_ = FromDetour(mesh_->crowd->getAgent(slot_)->npos);
    transform().SetPosition(placed_);
}

void NavMeshAgent::Face(float deltaTime)
{
    const Vector3 v = velocity();
    if (v.x * v.x + v.z * v.z < kMinTurnSpeed * kMinTurnSpeed)
        return;
    // Yaw is measured from +z towards +x, so walking along +x asks for 90 degrees. At 120 degrees
    // per second a step of 0.02 seconds turns at most 2.4; pitch and roll are reset to zero.
    const float wanted = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
    const float yaw = Mathf::MoveTowardsAngle(transform().eulerAngles().y, wanted, angularSpeed * deltaTime);
    transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
}

bool NavMeshAgent::ReportOffMesh(const char* operation) const
{
    Debug::LogWarning("NavMeshAgent '" + gameObject().name() + "': " + operation +
                      " needs the agent on a navigation mesh");
    return false;
}

} // namespace engine
