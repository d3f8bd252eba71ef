#pragma once
#include "platform/animation/AnimationEventReceivers.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
class GameObject;
struct AnimatorState;
struct AnimatorTransition;

// Normal follows the game clock (stops at time scale 0); UnscaledTime follows real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_ENUM_NAMES(AnimatorUpdateMode, Normal, UnscaledTime)
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Plays a controller's state machines on one object: one state per layer, transitions on
// parameters and exit times, animation events and state behaviours. Stepped by the
// AnimationSystem after Update. Unknown state, parameter and event names are logged once.
class Animator : public Component {
public:
    // Shared designer data; set it before the object wakes, or later with SetController
    // (a plain assignment is picked up by the next Play, Set... or step).
    AnimatorController* controller = nullptr;
    float speed = 1.0f;                       // playback speed of every layer
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Bones the hand goals move, by their weights, away from where the model holds them.
    Handle<GameObject> leftHandBone;
    Handle<GameObject> rightHandBone;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("controller", controller);
        v.Field("speed", speed);
        v.Field("updateMode", updateMode);
        v.Field("leftHandBone", leftHandBone);
        v.Field("rightHandBone", rightHandBone);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the controller's default states; parameters return to their defaults.
    void SetController(AnimatorController* newController);

    // Plays a state from 'normalizedTime' (0 its start, 1 its end) on one layer, or on every
    // layer that has it when layer is -1. Cancels a running transition.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // The state playing on the layer (the source while a transition runs); empty without one.
    std::string_view GetCurrentStateName(int layer = 0) const;
    // Unbounded: a looping state at 2.25 is a quarter into its third loop.
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    std::string_view GetNextStateName(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Handlers of animation events by event name; they come before the operations the type
    // registry exposes on this object and its parents (AnimationEventReceivers). Remove
    // them with RemoveEventHandlers when their owner is disabled.
    template <class T, class C>
    void AddEventHandler(std::string_view functionName, T* owner, void (C::*method)())
    {
        receivers_.Add(functionName, owner, method);
    }
    template <class T, class C>
    void AddEventHandler(std::string_view functionName, T* owner, void (C::*method)(const AnimationEvent&))
    {
        receivers_.Add(functionName, owner, method);
    }
    void RemoveEventHandlers(const void* owner) { receivers_.RemoveAll(owner); }

    // A behaviour owned by this animator for one state; null (logged) for an unknown state.
    // Those the controller's states name in data are copied in when the controller is set.
    template <class T, class... A>
    T* AddBehaviour(std::string_view stateName, int layer = 0, A&&... args)
    {
        auto behaviour = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = behaviour.get();
        return AttachBehaviour(stateName, layer, std::move(behaviour)) ? raw : nullptr;
    }

    // The first behaviour of type T on any state, the copies made from data included; null
    // when there is none.
    template <class T>
    T* GetBehaviour() const
    {
        for (const BehaviourSlot& slot : behaviours_)
            if (T* found = dynamic_cast<T*>(slot.behaviour.get()))
                return found;
        return nullptr;
    }

    // Hand and foot targets, kept as values for the renderer.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { GoalOf(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { GoalOf(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return GoalOf(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return GoalOf(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return GoalOf(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return GoalOf(goal).rotationWeight; }

    // One step of every layer by this frame's time of the update mode (AnimationSystem).
    void StepFrame();
    // The inverse-kinematics pass, after LateUpdate (AnimationSystem): the object's
    // IAnimatorIKHandler components set the goals of each layer, then the hand bones follow.
    void SolveIK();
    // One step by 'deltaSeconds' of clip time before speeds; nothing happens at 0.
    void Advance(float deltaSeconds);

private:
    struct Playback {
        int state = -1;
        double seconds = 0.0;  // clip time since the state started, loops unrolled
        double previous = 0.0; // 'seconds' before the last step
        bool entered = false;  // enter behaviours and inclusive first event pass done
    };
    struct LayerPlayback {
        Playback current;
        Playback next; // state = -1 when no transition runs
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
    };
    struct Value {
        float number = 0.0f; // float and int parameters
        bool flag = false;   // bool and trigger parameters
    };
    struct BehaviourSlot {
        int layer;
        int state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    // A bone's local pose in the model, taken when the animator wakes.
    struct BoneRest {
        Vector3 position;
        Quaternion rotation;
    };

    void Sync();
    void Build();
    void CopyStateBehaviours();
    bool AttachBehaviour(std::string_view stateName, int layer, std::unique_ptr<StateMachineBehaviour> behaviour);
    void AdvanceLayer(int layer, float deltaSeconds);
    bool AdvancePlayback(int layer, Playback& playback, float deltaSeconds);
    void FinishFade(int layer);
    void TryTransitions(int layer);
    bool TryTransition(int layer, const AnimatorTransition& transition, bool fromAnyState);
    bool ConditionsHold(const AnimatorTransition& transition);
    void ConsumeTriggers(const AnimatorTransition& transition);
    void StartTransition(int layer, int destination, float duration);
    void PlayOnLayer(int layer, int state, float normalizedTime);
    void Enter(int layer, Playback& playback);
    void Exit(int layer, Playback leaving);
    template <class F>
    void ForBehaviours(int layer, int state, F&& call);
    void FireEvent(const AnimationEvent& event);

    const AnimatorState* StateAt(int layer, int state) const;
    int FindState(int layer, std::string_view name) const;
    int FindParameter(std::string_view name) const;
    Value* ParameterValue(std::string_view name);
    const Value* ParameterValue(std::string_view name) const;
    float NormalizedTime(int layer, const Playback& playback) const;
    bool ReachedExitTime(int layer, const Playback& playback, float exitTime) const;
    bool ValidLayer(int layer) const;
    void ReportOnce(std::string_view what, std::string_view name) const;
    void TakeBoneRest(const Handle<GameObject>& bone, BoneRest& rest) const;
    void PlaceBone(const Handle<GameObject>& bone, const BoneRest& rest, const IKGoal& goal) const;
    IKGoal& GoalOf(AvatarIKGoal goal) { return goals_[static_cast<int>(goal)]; }
    const IKGoal& GoalOf(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }

    AnimatorController* built_ = nullptr; // the controller the playbacks below belong to
    std::vector<LayerPlayback> layers_;
    std::vector<Value> values_;
    std::vector<BehaviourSlot> behaviours_;
    AnimationEventReceivers receivers_;
    std::array<IKGoal, 4> goals_{};
    BoneRest leftHandRest_;
    BoneRest rightHandRest_;
    uint32_t playbackVersion_ = 0; // grows when Play or SetController replaces playbacks
    struct Reported {
        std::string_view what; // one of the fixed messages
        std::string name;
    };
    mutable std::vector<Reported> reported_;
};

} // namespace engine
