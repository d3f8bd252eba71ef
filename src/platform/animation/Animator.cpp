/*
 * Turns elapsed time into state playback. A step first rebuilds the playbacks if the controller
 * pointer has changed, then moves a layer's current state; after that it either looks for a
 * transition to start or moves the fading target as well. Animation events and state behaviours
 * run in the middle of a step and may call Play or SetController, so AdvancePlayback compares a
 * version counter after its callbacks and gives up the layer's step when it has moved. The
 * inverse-kinematics pass is separate: it collects goals from handler components, then poses the
 * hand bones.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

// ReportOnce stores views of these texts, not copies, so a message passed to it must outlive the
// animator, as a literal does.
constexpr std::string_view kUnknownState = "unknown state";
constexpr std::string_view kUnknownParameter = "unknown parameter";
constexpr std::string_view kUnknownLayer = "unknown layer";
constexpr std::string_view kNoHandler = "no handler for animation event";

bool Holds(AnimatorConditionMode mode, float number, bool flag, float threshold)
{
    switch (mode) {
    case AnimatorConditionMode::If: return flag;
    case AnimatorConditionMode::IfNot: return !flag;
    case AnimatorConditionMode::Greater: return number > threshold;
    case AnimatorConditionMode::Less: return number < threshold;
    // An exact comparison. Integers are stored as floats, so it is reliable for them up to
    // 16777216 in size.
    case AnimatorConditionMode::Equals: return number == threshold;
    case AnimatorConditionMode::NotEqual: return number != threshold;
    }
    return false;
}

int DefaultStateOf(const AnimatorLayer& layer)
{
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == layer.defaultState)
            return static_cast<int>(i);
    // Falls back to the first state when the default name matches none. The -1 of an empty layer
    // is refused by StateAt, so nothing plays there.
    return layer.states.empty() ? -1 : 0;
}

} // namespace

void Animator::Awake()
{
    Sync();
    // The rest pose has to be read before the first SolveIK moves the bones; PlaceBone starts from
    // it in later frames.
    TakeBoneRest(leftHandBone, leftHandRest_);
    TakeBoneRest(rightHandBone, rightHandRest_);
}

void Animator::OnEnable() { AnimationSystem::Ensure(world()).Add(*this); }

void Animator::OnDisable()
{
    // Looks the system up without Ensure, so that disabling an animator never adds a system to the
    // world.
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>())
        system->Remove(*this);
}

void Animator::SetController(AnimatorController* newController)
{
    controller = newController;
    // Builds even when the pointer is unchanged, which restarts the same controller from its
    // default states.
    Build();
}

// Called first by the operations that change or step playback. The const queries do not call it,
// so after a plain assignment they still answer for the old controller.
void Animator::Sync()
{
    if (controller != built_)
        Build();
}

void Animator::Build()
{
    // Exit calls come before anything is cleared: the handlers can still ask for state names, and
    // the behaviours they belong to still exist.
    for (int layer = 0; layer < layerCount(); ++layer) {
        Exit(layer, layers_[layer].current);
        Exit(layer, layers_[layer].next);
    }
    // With the same controller the layer and state indices stay valid, so the behaviours are kept,
    // including those added through AddBehaviour.
    const bool changed = controller != built_;
    if (changed)
        behaviours_.clear(); // they belong to the old controller's states
    built_ = controller;
    // Tells a step that is under way further up the call stack that its Playback reference is
    // about to die.
    ++playbackVersion_;
    layers_.clear();
    values_.clear();
    if (!built_)
        return;
    built_->SortEvents();
    for (const AnimatorParameter& parameter : built_->parameters) {
        const bool isNumber = parameter.type == AnimatorParameterType::Float || parameter.type == AnimatorParameterType::Int;
        const float number = parameter.type == AnimatorParameterType::Int ? static_cast<float>(parameter.defaultInt)
                                                                            : parameter.defaultFloat;
        // values_ runs parallel to the controller's parameters, so one index serves both. An Int
        // with default 3 becomes {3, false}, a Bool with default true {0, true}, and a Trigger
        // starts as {0, false} whatever its defaults say.
        values_.push_back({isNumber ? number : 0.0f, parameter.type == AnimatorParameterType::Bool && parameter.defaultBool});
    }
    layers_.resize(built_->layers.size());
    // Only the state index is set. 'entered' stays false, so the enter calls wait for the first
    // step that isn't zero.
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].current.state = DefaultStateOf(built_->layers[i]);
    if (changed)
        CopyStateBehaviours();
}

// Gives this animator its own instances, since the controller is shared. AttachBehaviour syncs
// before it appends, so these copies precede the behaviours added by code.
void Animator::CopyStateBehaviours()
{
    for (int layer = 0; layer < layerCount(); ++layer) {
        const std::vector<AnimatorState>& states = built_->layers[layer].states;
        for (int state = 0; state < static_cast<int>(states.size()); ++state)
            for (int i = 0; i < states[state].behaviours.size(); ++i)
                behaviours_.push_back({layer, state, states[state].behaviours.Instantiate(i)});
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Sync();
    // Only -1 means all layers; another negative number goes to ValidLayer and is logged.
    if (layer != -1) {
        if (!ValidLayer(layer))
            return;
        const int state = FindState(layer, stateName);
        if (state < 0)
            return ReportOnce(kUnknownState, stateName);
        return PlayOnLayer(layer, state, normalizedTime);
    }
    bool played = false;
    for (int each = 0; each < layerCount(); ++each) {
        const int state = FindState(each, stateName);
        if (state >= 0) {
            PlayOnLayer(each, state, normalizedTime);
            played = true;
        }
    }
    // A name missing from some layers is normal here, so it is reported only if no layer had it.
    if (!played)
        ReportOnce(kUnknownState, stateName);
}

void Animator::PlayOnLayer(int layer, int state, float normalizedTime)
{
    LayerPlayback& playback = layers_[layer];
    // Copies, because the originals are overwritten before the exit calls at the end. With that
    // order an exit handler sees the new state, and if it calls Play itself, its choice is not
    // overwritten here.
    const Playback leaving = playback.current;
    const Playback fading = playback.next;
    const float length = StateAt(layer, state)->clip.length;
    // For a 2 second clip, 0.5 starts at 1.0 s and 2.25 at 4.5 s. Negative times start at 0; there
    // is no upper limit.
    const double start = std::max(0.0, static_cast<double>(normalizedTime) * length);
    playback.current = {state, start, start, false};
    playback.next = {};
    ++playbackVersion_;
    Exit(layer, leaving);
    Exit(layer, fading);
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (Value* parameter = ParameterValue(name))
        parameter->flag = value;
}

// A trigger is a flag that stays set until a transition consumes it or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::SetFloat(std::string_view name, float value)
{
    if (Value* parameter = ParameterValue(name))
        parameter->number = value;
}

void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

bool Animator::GetBool(std::string_view name) const
{
    const Value* parameter = ParameterValue(name);
    return parameter && parameter->flag;
}

float Animator::GetFloat(std::string_view name) const
{
    const Value* parameter = ParameterValue(name);
    return parameter ? parameter->number : 0.0f;
}

// Drops the fraction: a float parameter of 2.7 reads as 2, and -2.7 as -2.
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

std::string_view Animator::GetCurrentStateName(int layer) const
{
    const AnimatorState* state = ValidLayer(layer) ? StateAt(layer, layers_[layer].current.state) : nullptr;
    // The view points into the controller's own string, so copy it if it must outlast the
    // controller's states.
    return state ? std::string_view(state->name) : std::string_view();
}

float Animator::GetCurrentNormalizedTime(int layer) const
{
    return ValidLayer(layer) ? NormalizedTime(layer, layers_[layer].current) : 0.0f;
}

bool Animator::IsInState(std::string_view stateName, int layer) const
{
    // A layer without a state reports an empty name, so an empty argument would otherwise match
    // it.
    return !stateName.empty() && GetCurrentStateName(layer) == stateName;
}

bool Animator::IsInTransition(int layer) const { return ValidLayer(layer) && layers_[layer].next.state >= 0; }

std::string_view Animator::GetNextStateName(int layer) const
{
    const AnimatorState* state = ValidLayer(layer) ? StateAt(layer, layers_[layer].next.state) : nullptr;
    return state ? std::string_view(state->name) : std::string_view();
}

// Clamping keeps the blend in PlaceBone between the rest pose and the goal; 1.4 is stored as 1.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).positionWeight = Mathf::Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).rotationWeight = Mathf::Clamp01(weight); }

bool Animator::AttachBehaviour(std::string_view stateName, int layer, std::unique_ptr<StateMachineBehaviour> behaviour)
{
    Sync();
    if (!ValidLayer(layer))
        return false;
    const int state = FindState(layer, stateName);
    if (state < 0) {
        ReportOnce(kUnknownState, stateName);
        return false;
    }
    // If the state is already playing, the new behaviour gets updates from then on but no enter
    // call until the state is entered again.
    behaviours_.push_back({layer, state, std::move(behaviour)});
    return true;
}

void Animator::StepFrame()
{
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void Animator::SolveIK()
{
    const auto& components = gameObject().components();
    // At least one round, so handlers are called with layer 0 even when there is no controller. By
    // index, because a handler may add components.
    for (int layer = 0; layer < std::max(layerCount(), 1); ++layer)
        for (size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i].get(); !c->IsDestroyed() && c->isActiveAndEnabled())
                if (auto* handler = dynamic_cast<IAnimatorIKHandler*>(c))
                    handler->OnAnimatorIK(layer);
    // Goals are shared by all layers, so where handlers set one more than once, the last write
    // decides. They also persist between frames until changed.
    PlaceBone(leftHandBone, leftHandRest_, GoalOf(AvatarIKGoal::LeftHand));
    PlaceBone(rightHandBone, rightHandRest_, GoalOf(AvatarIKGoal::RightHand));
}

void Animator::TakeBoneRest(const Handle<GameObject>& bone, BoneRest& rest) const
{
    if (const GameObject* b = bone.Get())
        rest = {b->transform().localPosition(), b->transform().localRotation()};
}

// From the rest pose each frame, so that a partial weight does not creep towards the goal.
void Animator::PlaceBone(const Handle<GameObject>& bone, const BoneRest& rest, const IKGoal& goal) const
{
    GameObject* b = bone.Get();
    if (!b)
        return;
    Transform& t = b->transform();
    // With rest at 0, goal at 10 and weight 0.5 the bone lands on 5 in each frame; without this
    // reset it would go 5, 7.5, 8.75. The blends below use world space, so they follow the
    // parent's movement.
    t.SetLocalPosition(rest.position);
    t.SetLocalRotation(rest.rotation);
    if (goal.positionWeight > 0.0f)
        t.SetPosition(Vector3::Lerp(t.position(), goal.position, goal.positionWeight));
    if (goal.rotationWeight > 0.0f)
        t.SetRotation(Quaternion::Slerp(t.rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::Advance(float deltaSeconds)
{
    Sync();
    const float step = deltaSeconds * speed;
    // While paused, or at speed 0, enter calls, transitions and behaviour updates all wait.
    if (step == 0.0f)
        return;
    for (int layer = 0; layer < layerCount(); ++layer)
        AdvanceLayer(layer, step);
}

void Animator::AdvanceLayer(int layer, float deltaSeconds)
{
    if (!AdvancePlayback(layer, layers_[layer].current, deltaSeconds))
        return;
    // Transitions are tested only when no fade runs, so one transition cannot interrupt another.
    // Play and SetController can.
    if (layers_[layer].next.state < 0)
        return TryTransitions(layer);
    if (!AdvancePlayback(layer, layers_[layer].next, deltaSeconds))
        return;
    // Fetched only now, after the callbacks, when the layer is known to be intact.
    LayerPlayback& playback = layers_[layer];
    // Fades run on the animator's speed but not the state's. A 0.25 s fade at speed 2 with 0.05 s
    // frames adds 0.1 per step and ends on the third. The absolute value lets it finish in reverse
    // playback too.
    playback.fadeElapsed += std::abs(deltaSeconds);
    if (playback.fadeElapsed >= playback.fadeDuration)
        FinishFade(layer);
}

// False when an event or a behaviour replaced the playbacks; 'playback' is stale then.
bool Animator::AdvancePlayback(int layer, Playback& playback, float deltaSeconds)
{
    const AnimatorState* state = StateAt(layer, playback.state);
    if (!state)
        return true;
    const uint32_t version = playbackVersion_;
    // Read before Enter sets 'entered', because the event pass below still needs to know that this
    // is the first step.
    const bool first = !playback.entered;
    if (first) {
        Enter(layer, playback);
        if (version != playbackVersion_)
            return false;
    }
    const double from = playback.seconds;
    // From 1.0 s, a step of 0.1 at state speed 2 gives 1.2 s. Reverse playback stops at 0, while
    // forward time runs on past the clip's end.
    const double to = std::max(0.0, from + static_cast<double>(deltaSeconds) * state->speed);
    const int stateIndex = playback.state;
    // Both times are stored before events fire, so a handler that asks for the normalized time
    // gets the new one. ReachedExitTime later uses the pair as this step's interval.
    playback.previous = from;
    playback.seconds = to;
    state->clip.ForEachEventPassed(from, to, first, [&](const AnimationEvent& event) {
        FireEvent(event);
        return version == playbackVersion_;
    });
    if (version != playbackVersion_)
        return false;
    ForBehaviours(layer, stateIndex, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, layer); });
    return version == playbackVersion_;
}

void Animator::FinishFade(int layer)
{
    LayerPlayback& playback = layers_[layer];
    const Playback leaving = playback.current;
    // The target keeps its time and its 'entered' mark, so its clip continues from where the fade
    // brought it and is not entered twice.
    playback.current = playback.next;
    playback.next = {};
    Exit(layer, leaving);
}

void Animator::TryTransitions(int layer)
{
    // Any-state transitions take precedence over the state's own; within a list the first that can
    // start wins, and at most one starts per step.
    for (const AnimatorTransition& transition : built_->layers[layer].anyStateTransitions)
        if (TryTransition(layer, transition, true))
            return;
    if (const AnimatorState* state = StateAt(layer, layers_[layer].current.state))
        for (const AnimatorTransition& transition : state->transitions)
            if (TryTransition(layer, transition, false))
                return;
}

bool Animator::TryTransition(int layer, const AnimatorTransition& transition, bool fromAnyState)
{
    // With neither a condition nor an exit time it would fire at once, so it is ignored.
    if (transition.conditions.empty() && !transition.hasExitTime)
        return false;
    const int destination = FindState(layer, transition.destination);
    if (destination < 0) {
        ReportOnce(kUnknownState, transition.destination);
        return false;
    }
    const Playback& current = layers_[layer].current;
    // Without this check an any-state transition on a bool that stays true would keep restarting
    // its own destination. A state's own transition to itself is not restricted.
    if (fromAnyState && destination == current.state && !transition.canTransitionToSelf)
        return false;
    if (transition.hasExitTime && !ReachedExitTime(layer, current, transition.exitTime))
        return false;
    if (!ConditionsHold(transition))
        return false;
    // Triggers are spent only once the transition is certain, and before it starts: an exit
    // handler run by StartTransition may set the same trigger again, and that must survive.
    ConsumeTriggers(transition);
    StartTransition(layer, destination, transition.duration);
    return true;
}

// All conditions must hold. An empty list passes, which leaves the exit time to decide; an unknown
// parameter fails the transition.
bool Animator::ConditionsHold(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value* value = ParameterValue(condition.parameter);
        if (!value || !Holds(condition.mode, value->number, value->flag, condition.threshold))
            return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = FindParameter(condition.parameter);
        if (index >= 0 && built_->parameters[index].type == AnimatorParameterType::Trigger)
            values_[index].flag = false;
    }
}

void Animator::StartTransition(int layer, int destination, float duration)
{
    LayerPlayback& playback = layers_[layer];
    if (duration > 0.0f) {
        // The source stays current and keeps playing; the destination is entered on the next step.
        playback.next = {destination, 0.0, 0.0, false};
        playback.fadeDuration = duration;
        playback.fadeElapsed = 0.0f;
        return;
    }
    // Without a duration the switch is immediate, and the exit handlers already see the
    // destination as current.
    const Playback leaving = playback.current;
    playback.current = {destination, 0.0, 0.0, false};
    Exit(layer, leaving);
}

void Animator::Enter(int layer, Playback& playback)
{
    // Marked before the handlers run: if one of them calls Play, this state then counts as entered
    // and gets its exit call. 'playback' must not be touched after the handlers.
    playback.entered = true;
    const int state = playback.state;
    ForBehaviours(layer, state, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, layer); });
}

void Animator::Exit(int layer, Playback leaving)
{
    // A state replaced before its first step was never entered, so it gets no exit call either.
    if (!leaving.entered)
        return;
    ForBehaviours(layer, leaving.state, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, layer); });
}

template <class F>
void Animator::ForBehaviours(int layer, int state, F&& call)
{
    // By index: a behaviour may add another while it runs.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].layer == layer && behaviours_[i].state == state)
            call(*behaviours_[i].behaviour);
}

void Animator::FireEvent(const AnimationEvent& event)
{
    if (!receivers_.Dispatch(event, gameObject()))
        ReportOnce(kNoHandler, event.functionName);
}

const AnimatorState* Animator::StateAt(int layer, int state) const
{
    if (!built_ || state < 0 || layer < 0 || layer >= static_cast<int>(built_->layers.size()))
        return nullptr;
    const auto& states = built_->layers[layer].states;
    return state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

int Animator::FindState(int layer, std::string_view name) const
{
    // One lookup covers three cases: no controller, a bad layer, and a layer without states. Among
    // duplicate names the first wins.
    if (!StateAt(layer, 0))
        return -1;
    const auto& states = built_->layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(std::string_view name) const
{
    if (!built_)
        return -1;
    for (size_t i = 0; i < built_->parameters.size(); ++i)
        if (built_->parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

Animator::Value* Animator::ParameterValue(std::string_view name)
{
    // Must come before the lookup, so that the index fits the current controller. The pointer
    // returned holds only until the next Build.
    Sync();
    return const_cast<Value*>(std::as_const(*this).ParameterValue(name));
}

const Animator::Value* Animator::ParameterValue(std::string_view name) const
{
    const int index = FindParameter(name);
    if (index < 0) {
        ReportOnce(kUnknownParameter, name);
        return nullptr;
    }
    return &values_[index];
}

float Animator::NormalizedTime(int layer, const Playback& playback) const
{
    const AnimatorState* state = StateAt(layer, playback.state);
    if (!state)
        return 0.0f;
    // 3 s into a 2 s clip gives 1.5. A clip without length counts as fully played, so an exit time
    // of 1 or less is met at once.
    return state->clip.length > 0.0f ? static_cast<float>(playback.seconds / state->clip.length) : 1.0f;
}

// A looping state with an exit time below 1 may leave each time a loop passes that point,
// not at any moment after it; otherwise once it has played that far.
bool Animator::ReachedExitTime(int layer, const Playback& playback, float exitTime) const
{
    const AnimatorState* state = StateAt(layer, playback.state);
    const float now = NormalizedTime(layer, playback);
    // Here the test stays true once passed. An exit time of 2.5 on a looping clip means after two
    // and a half loops.
    if (!state || !state->clip.loop || exitTime >= 1.0f || state->clip.length <= 0.0f)
        return now >= exitTime;
    // Some k + exitTime within [before, now].
    const double before = playback.previous / state->clip.length;
    // With exit time 0.75, a step from 1.70 to 1.80 gives ceil(0.95) = 1 and floor(1.05) = 1, so
    // it leaves. The next, from 1.80 to 1.90, gives 2 and 1, so it waits for the following loop.
    return std::ceil(before - exitTime) <= std::floor(static_cast<double>(now) - exitTime);
}

bool Animator::ValidLayer(int layer) const
{
    if (layer >= 0 && layer < layerCount())
        return true;
    // Enough for a 32-bit int, which needs at most 11 characters with its sign.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, layer);
    ReportOnce(kUnknownLayer, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    return false;
}

void Animator::ReportOnce(std::string_view what, std::string_view name) const
{
    for (const Reported& done : reported_)
        if (done.what == what && done.name == name)
            return;
    // The name is copied because the caller's text may be short-lived, like the digits in
    // ValidLayer. Transitions can repeat the same failure in every step, hence the list of what
    // has been logged.
    reported_.push_back({what, std::string(name)});
    Debug::LogWarning("Animator on \"" + gameObject().name() + "\": " + std::string(what) + " \"" + std::string(name) + "\"");
}

} // namespace engine
