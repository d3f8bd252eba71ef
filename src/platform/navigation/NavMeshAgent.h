#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

class NavigationWorld;
struct NavMeshRuntime;

// Walks its object over the navigation mesh under it: it plans a path to a destination,
// steers round walls and other agents (DetourCrowd) and writes the result to its transform
// after LateUpdate, on scaled time; kinematic colliders under the object follow the
// transform, so bullets hit it where it walks. Moving the transform by hand places the agent
// there at the next step (turning it does not). An agent on no mesh (none built yet, or too far from one) waits and
// joins the first mesh built under it. Field changes take effect at the next step.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // metres per second along the path
    float acceleration = 8.0f;     // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f;   // degrees per second while turning to face its way
    float stoppingDistance = 0.0f; // metres short of the destination where it halts
    float radius = 0.5f;           // metres kept from other agents
    float height = 2.0f;
    bool updateRotation = true;    // turn the object to face the way it walks
    bool isStopped = false;        // halted on its path, which it keeps; resumes when cleared

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("speed", speed);
        v.Field("acceleration", acceleration);
        v.Field("angularSpeed", angularSpeed);
        v.Field("stoppingDistance", stoppingDistance);
        v.Field("radius", radius);
        v.Field("height", height);
        v.Field("updateRotation", updateRotation);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Plans a path to the point of the mesh nearest 'target' (found next step: pathPending).
    // False, logged, when the agent is on no mesh or no mesh is near the target.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Places the agent at 'position' on the mesh under it, without a path. False, logged,
    // when the agent is disabled or no mesh is there (the agent stays where it was).
    bool Warp(const Vector3& position);
    // Moves the agent by 'offset' along the mesh surface, stopping at its edges; the path is kept.
    void Move(const Vector3& offset);
    void SetVelocity(const Vector3& velocity);

    const Vector3& destination() const { return destination_; }
    // Metres left along the path; 0 without a path, infinity while the path is being planned.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    Vector3 velocity() const;
    // The velocity the path asks for, before steering and acceleration.
    Vector3 desiredVelocity() const;
    bool isOnNavMesh() const { return mesh_ != nullptr; }

private:
    friend class NavigationWorld;
    struct Applied {
        float maxSpeed = -1.0f;
        float acceleration = -1.0f;
        float radius = -1.0f;
        float height = -1.0f;
    };

    // Used by NavigationWorld.
    bool JoinCrowd(NavMeshRuntime& mesh, const Vector3& position);
    void LeaveCrowd();
    void PrepareStep();
    void FinishStep(float deltaTime);

    bool RequestPath();
    float AllowedSpeed() const;
    void WriteTransform();
    void Face(float deltaTime);
    bool ReportOffMesh(const char* operation) const;

    NavMeshRuntime* mesh_ = nullptr; // the mesh it walks on, owned by its surface
    int slot_ = -1;                  // its index in that mesh's crowd
    Vector3 destination_;
    bool hasDestination_ = false;
    Vector3 placed_; // where the agent last put its transform; elsewhere means moved by hand
    Applied applied_;
};

} // namespace engine
