/*
 * Runs the game frame and owns the objects in it. Step updates the clock, then runs starts, fixed
 * steps, updates, delayed calls, late updates and coroutines, and frees what was passed to Destroy
 * last. An object goes from creation through waking (Awake, OnEnable) and a queued Start into the
 * update lists, and leaves in two stages: marked first, freed later. Hooks may create, enable,
 * disable or destroy while a list is being walked, so those walks go by index, and removed entries
 * become holes or cancel marks that are tidied up when no walk depends on them.
 */
#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/WorldReset.h"

#include <algorithm>

namespace engine {

namespace {

World*& CurrentWorld()
{
    static World* current = nullptr;
    return current;
}

// Components lie apart on the heap, each over two cache lines: asking for the ones a few
// places ahead in an update list hides most of the wait for them.
constexpr size_t kPrefetchDistance = 8;
constexpr size_t kCacheLine = 64;

// Index 0 asks for entry 8; in a list of 20, index 11 asks for the last entry and later ones ask
// for nothing. Components removed from the list leave null entries, hence the pointer check.
void PrefetchAhead(const std::vector<Component*>& items, size_t index)
{
    if (index + kPrefetchDistance >= items.size())
        return;
    if (const auto* bytes = reinterpret_cast<const char*>(items[index + kPrefetchDistance])) {
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + kCacheLine);
    }
}

// Collects an object and its descendants, parents before children.
void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectHierarchy(child->gameObject(), out);
}

} // namespace

// The members are built while the previous world is still current, so previous_ can record it;
// this world takes over in the body, once its members exist.
World::World(uint64_t seed)
    : random(seed), previous_(CurrentWorld()), coroutines_(time), scenes_(std::make_unique<SceneManager>(*this))
{
    // Room for what a level enables at once, so a pooled object's first enable (its Start
    // queued, its updates listed) never grows these lists in play.
    constexpr size_t kReservedComponents = 1024;
    startQueue_.reserve(kReservedComponents);
    for (UpdateList* list : {&updates_, &lateUpdates_, &fixedUpdates_})
        list->items.reserve(kReservedComponents);
    CurrentWorld() = this;
    CoroutineScheduler::SetCurrent(&coroutines_);
}

World::~World()
{
    // Every object gets its OnDisable and OnDestroy, so subscriptions are removed as in play.
    while (!objects_.empty()) {
        // DestroyNow takes a whole hierarchy, so climbing to the root lets each round remove one
        // complete tree. Looking at the back afresh each round also picks up objects that an
        // OnDestroy created.
        GameObject* root = objects_.back().get();
        while (root->transform().parent())
            root = &root->transform().parent()->gameObject();
        DestroyNow(*root);
    }
    // Services outlive the objects, whose OnDisable and OnDestroy may still call them. Statics are
    // reset last, when none of this world's objects or services remain to touch them.
    systems_.clear();
    scenes_.reset();
    WorldResettable::ResetAll();
    // A world that is not the current one leaves the current pointers alone.
    if (CurrentWorld() == this) {
        CurrentWorld() = previous_;
        CoroutineScheduler::SetCurrent(previous_ ? &previous_->coroutines_ : nullptr);
    }
}

World& World::Current() { return *CurrentWorld(); }
World* World::TryCurrent() { return CurrentWorld(); }

// ---- the frame ---------------------------------------------------------------------------

void World::Step(float unscaledDeltaSeconds)
{
    const float realDelta = std::max(0.0f, unscaledDeltaSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = realDelta;
    // The cap applies before the scale: a real delta of 0.5 with a maximum of 0.1 and a scale of
    // 0.5 gives 0.05, while unscaledTime still advances by 0.5.
    time.deltaTime = std::min(realDelta, time.maximumDeltaTime) * time.timeScale;
    time.unscaledTime += realDelta;
    time.time += time.deltaTime;

    // By index: a system's hook may add the first instance of another service.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->FrameStart();
    scenes_->Advance();
    // Starts come before both fixed steps and updates, so a component enabled late in the last
    // frame, or by Advance just above, is started before its first update.
    RunStarts();
    RunFixedSteps();
    RunHook(updates_, &Component::updateSlot_, &Component::Update);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->AfterUpdate();
    RunDelayedCalls();
    coroutines_.ResumeAfterUpdate();
    RunHook(lateUpdates_, &Component::lateUpdateSlot_, &Component::LateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->AfterLateUpdate();
    coroutines_.ResumeAtEndOfFrame();
    // Freeing waits until here so that objects destroyed earlier in the frame stay in memory while
    // other hooks may still hold pointers to them.
    RunDestruction();
}

void World::StepFrames(int frames, float unscaledDeltaSeconds)
{
    for (int i = 0; i < frames; ++i)
        Step(unscaledDeltaSeconds);
}

void World::RunStarts()
{
    // Starts queued by other Starts run in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // The queue holds ids, so a component freed since it was queued resolves to null. One
        // disabled and enabled again before this pass is queued twice: its first entry starts it
        // and started_ rejects the second.
        auto* component = static_cast<Component*>(Object::Resolve(startQueue_[i]));
        if (!component || !component->isActiveAndEnabled() || component->started_)
            continue;
        component->startQueued_ = false;
        component->started_ = true;
        component->Start();
    }
    startQueue_.clear();
}

// Spends the frame's scaled time in whole fixed steps and carries the rest over. With a step of
// 0.02 and a frame of 0.05, starting from zero, two steps run, 0.01 stays in the accumulator and
// fixedInterpolation becomes 0.5.
void World::RunFixedSteps()
{
    const float frameDelta = time.deltaTime;
    fixedAccumulator_ += frameDelta;
    const double step = time.fixedDeltaTime;
    // The tolerance lets a step run when rounding leaves the accumulator just short of it; the
    // accumulator can then dip below zero, which the clamp after the loop undoes. A step of zero
    // would never end the loop, so it runs none.
    while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time.fixedTime += step;
        // Hooks that read deltaTime during a fixed step see the fixed length; the frame's own
        // value is put back after the loop.
        time.deltaTime = time.fixedDeltaTime;
        RunHook(fixedUpdates_, &Component::fixedUpdateSlot_, &Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(time.fixedDeltaTime);
        coroutines_.ResumeAfterFixedStep();
    }
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
    time.deltaTime = frameDelta;
    time.fixedInterpolation = step > 0.0 ? static_cast<float>(std::min(1.0, fixedAccumulator_ / step)) : 0.0f;
}

void World::RunHook(UpdateList& list, int Component::*slot, void (Component::*hook)())
{
    // Holes are closed before the walk and not during it, because compaction moves entries and
    // would make the index skip some.
    CompactList(list, slot);
    // Components enabled during the pass are appended and, if already started, run too.
    for (size_t i = 0; i < list.items.size(); ++i) {
        PrefetchAhead(list.items, i);
        Component* component = list.items[i];
        // A component enabled during Update is listed at once but not started, so it is passed
        // over until RunStarts has reached it in the next frame.
        if (component && component->started_ && !component->IsDestroyed())
            (component->*hook)();
    }
}

// An entry is visited once per walk, so a late repeating call catches up by one call a frame: due
// at 1.0 with repeat 0.5, at time 2.2 it runs, moves to 1.5 and runs again next frame. A call
// scheduled without delay during the walk is reached in the same walk.
void World::RunDelayedCalls()
{
    ++delayedCallWalk_;
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        DelayedCall& call = delayedCalls_[i];
        if (call.cancelled || call.due > time.time + 1e-6)
            continue;
        // The id is resolved before the raw target pointer is used, since the owner may have been
        // freed after scheduling. Whether the owner is enabled plays no part here.
        if (!Object::Resolve(call.owner)) {
            call.cancelled = true;
            continue;
        }
        Component* target = call.target;
        const Component::Method method = call.method;
        // The entry is settled before the method runs, so a one-shot call no longer counts as
        // pending inside its own method and can be scheduled again there. The floor of 1e-4 makes
        // a repeat of zero still move forward.
        if (call.repeat >= 0.0f)
            call.due += std::max(call.repeat, 1e-4f);
        else
            call.cancelled = true;
        (target->*method)(); // may schedule or cancel calls: 'call' is not used after this
    }
    --delayedCallWalk_;
    // Erasing shifts entries, so it waits until no walk is active. CancelCalls follows the same
    // counter.
    if (delayedCallWalk_ == 0)
        std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

void World::RunDestruction()
{
    for (DelayedDestroy& pending : delayedDestroys_) {
        if (pending.due > time.time + 1e-6)
            continue;
        // Without a delay, Destroy appends only to destroyQueue_, so delayedDestroys_ does not
        // change under this loop and the target is freed further down in the same pass.
        if (Object* target = Object::Resolve(pending.target))
            Destroy(target);
        // An empty id, with serial 0, marks the entry as spent for the erase below.
        pending.target = {};
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target.serial == 0; });

    // OnDestroy may destroy more; those are completed in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i];
        if (!target)
            continue;
        // A game object takes its whole hierarchy with it, and DestroyNow nulls the queue entries
        // that pointed into it. A lone component is taken apart here and its object stays.
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            DestroyNow(*object);
            continue;
        }
        auto* component = static_cast<Component*>(target);
        GameObject& owner = component->gameObject();
        if (component->isActiveAndEnabled())
            DisableComponent(*component);
        // Coroutines stop before the component is freed, so none resumes on it. The erase below
        // ends its lifetime; the pointer must not be used after that.
        coroutines_.StopAll(*component);
        if (component->awoken_)
            component->OnDestroy();
        std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
    }
    destroyQueue_.clear();
}

// ---- objects -----------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string_view name)
{
    auto object = std::make_unique<GameObject>(*this, name);
    GameObject* raw = object.get();
    // Invariant: worldIndex_ is the object's position in objects_. RemoveObject relies on it to
    // find the entry without a search.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    SetScene(*raw, scenes_->TargetScene());
    // During a build the object only joins the batch, and EndBuild makes it live. Outside one it
    // is live and active at once; having no components yet, it needs no Wake.
    if (buildDepth_ > 0) {
        buildBatch_.push_back(raw);
    } else {
        raw->live_ = true;
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

GameObject* World::Instantiate(const Template& original, Transform* parent)
{
    if (!original.build) {
        Debug::LogError("Instantiate: the template is empty");
        return nullptr;
    }
    // The build keeps everything the template creates asleep until the parent is set, so Awake
    // already sees the final hierarchy.
    BeginBuild();
    GameObject* root = original.build(*this);
    if (root && parent)
        root->transform().SetParent(parent, false);
    EndBuild();
    return root;
}

GameObject* World::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent)
{
    // This outer build keeps the inner Instantiate's EndBuild from waking anything, so Awake and
    // OnEnable see the final position. It is closed even when no root came back, which keeps the
    // depth balanced.
    BeginBuild();
    GameObject* root = Instantiate(original, parent);
    if (root)
        root->transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild()
{
    // Only the outermost EndBuild wakes: at depth 2 the count drops to 1 and the batch keeps
    // growing. A call without a matching BeginBuild does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0)
        return;
    std::vector<GameObject*> batch;
    // The batch is taken out first because an Awake may start a build of its own, which then fills
    // a fresh batch.
    batch.swap(buildBatch_);
    // An object roots a built hierarchy when its parent is not in the batch. Every object not
    // yet live is in it, so only a live parent needs the search (rare: a live object that got
    // a component during the build); decided before any is marked live.
    std::vector<GameObject*> roots;
    for (GameObject* object : batch) {
        // Say A, with child B, was built under a live P that is not in the batch: A is a root,
        // while B is not because A is not live yet. Waking A reaches B. If P is in the batch too,
        // only P's own parent decides, and A is woken through P.
        const Transform* parent = object->transform().parent();
        const bool root = !parent || (parent->gameObject().live_ &&
                                      std::find(batch.begin(), batch.end(), &parent->gameObject()) == batch.end());
        if (root)
            roots.push_back(object);
    }
    // The whole batch becomes live before the first Wake, which refuses objects that are not live
    // and would otherwise stop at the children.
    for (GameObject* object : batch)
        object->live_ = true;
    for (GameObject* object : roots)
        if (!object->IsDestroyed())
            Wake(*object);
}

void World::Destroy(Object* target, float delaySeconds)
{
    if (!target || target->IsDestroyed())
        return;
    // A delayed target stays unmarked and usable until its time comes. The delay counts in scaled
    // time, so it stands still while timeScale is 0.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({target->id(), time.time + delaySeconds});
        return;
    }
    // A target that is not a GameObject is taken to be a Component; the static_cast requires it.
    // The mark set here also makes a second Destroy return early, so a target is queued once.
    if (auto* object = dynamic_cast<GameObject*>(target))
        MarkDestroyed(*object);
    else
        static_cast<Component*>(target)->MarkDestroyed();
    destroyQueue_.push_back(target);
}

void World::MarkDestroyed(GameObject& object)
{
    object.MarkDestroyed();
    for (auto& component : object.components_)
        component->MarkDestroyed();
    for (Transform* child : object.transform().children())
        MarkDestroyed(child->gameObject());
}

void World::DestroyNow(GameObject& object)
{
    // A queued entry for this object or one of its descendants must not outlive it. The list
    // is the world's, kept between destructions (one nested in an OnDestroy gets a new one).
    std::vector<GameObject*> hierarchy;
    hierarchy.swap(destroyedHierarchy_);
    hierarchy.clear();
    CollectHierarchy(object, hierarchy);
    MarkDestroyed(object);
    // Deactivate ignores the destroyed mark, so OnDisable still runs, and it runs throughout the
    // hierarchy before the first OnDestroy below.
    Deactivate(object);
    for (GameObject* member : hierarchy)
        for (auto& component : member->components_)
            if (component->awoken_) {
                // Cleared before the hook, so a nested destruction reaching the same component
                // does not call OnDestroy twice.
                component->awoken_ = false;
                component->OnDestroy();
            }
    // Entries are nulled and not erased, because RunDestruction may be walking this queue by
    // index.
    for (auto& queued : destroyQueue_)
        for (GameObject* member : hierarchy) {
            if (queued == member)
                queued = nullptr;
            for (auto& component : member->components_)
                if (queued == component.get())
                    queued = nullptr;
        }
    // Cuts the link to a parent outside the hierarchy, which would otherwise keep a pointer to a
    // freed transform.
    object.transform().SetParent(nullptr, true);
    // The list has parents before children, so walking it backwards frees children first.
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it)
        RemoveObject(**it);
    destroyedHierarchy_.swap(hierarchy);
}

void World::RemoveObject(GameObject& object)
{
    for (auto& component : object.components_) {
        RemoveFromList(updates_, *component, &Component::updateSlot_);
        RemoveFromList(lateUpdates_, *component, &Component::lateUpdateSlot_);
        RemoveFromList(fixedUpdates_, *component, &Component::fixedUpdateSlot_);
    }
    std::erase(buildBatch_, &object);
    // Swap-remove: tearing down a large scene stays linear.
    const size_t index = object.worldIndex_;
    // With five objects, removing index 1 moves the one at index 4 into its place and sets its
    // worldIndex_ to 1. The order of objects_ is therefore not creation order. The removed object
    // is held in 'owned' until the list is consistent again.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    // Children were removed first; the transform holds no more links.
    owned.reset();
}

void World::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    if (object->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    SetScene(*object, scenes_->persistentScene());
}

void World::SetScene(GameObject& object, Scene* scene)
{
    object.scene_ = scene;
    for (Transform* child : object.transform().children())
        SetScene(child->gameObject(), scene);
}

// Objects still being built are not live and are left out, as are inactive and destroyed ones.
// Results come in the order of objects_, which removals change.
std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->live_ && object->activeInHierarchy() && object->CompareTag(tag))
            found.push_back(object.get());
    return found;
}

GameObject* World::FindGameObjectWithTag(std::string_view tag) const
{
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->live_ && object->activeInHierarchy() && object->CompareTag(tag))
            return object.get();
    return nullptr;
}

// With several objects of the same name, the one stored first in objects_ wins, which need not be
// the oldest.
GameObject* World::Find(std::string_view name) const
{
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->live_ && object->activeInHierarchy() && object->name() == name)
            return object.get();
    return nullptr;
}

void World::Quit()
{
    // Indices and fresh size checks let a hook add objects or components without invalidating the
    // walk. Components that have not had Awake are skipped.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t c = 0; c < objects_[i]->components_.size(); ++c)
            if (Component* component = objects_[i]->components_[c].get(); component->awoken_)
                component->OnApplicationQuit();
}

void World::SetApplicationPaused(bool paused)
{
    if (paused == applicationPaused_)
        return;
    // Stored before the hooks run, so applicationPaused() already gives the new value inside them.
    applicationPaused_ = paused;
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t c = 0; c < objects_[i]->components_.size(); ++c)
            if (Component* component = objects_[i]->components_[c].get(); component->awoken_ && !component->IsDestroyed())
                component->OnApplicationPause(paused);
}

// ---- activation --------------------------------------------------------------------------

void World::OnComponentAttached(Component& component)
{
    GameObject& object = component.gameObject();
    if (buildDepth_ > 0) {
        // Woken with the rest of the build, after every field was set. An object that is not
        // live yet is in the batch already: only live ones need the search.
        if (object.live_ && std::find(buildBatch_.begin(), buildBatch_.end(), &object) == buildBatch_.end())
            buildBatch_.push_back(&object);
        return;
    }
    // Outside a build, Awake and OnEnable run inside this call. On an inactive object they wait
    // until it is woken.
    if (object.live_ && object.activeInHierarchy_)
        ActivateComponent(component);
}

void World::SetActive(GameObject& object, bool active)
{
    if (object.activeSelf_ == active)
        return;
    // activeSelf_ is the object's own switch and activeInHierarchy_ the result with its ancestors.
    // Switching on a child of an inactive parent only stores the flag; the child wakes when the
    // parent does.
    object.activeSelf_ = active;
    RefreshActivation(object);
}

void World::RefreshActivation(GameObject& object)
{
    if (object.live_ && !object.IsDestroyed() && ShouldBeActive(object) != object.activeInHierarchy_)
        Wake(object);
}

bool World::ShouldBeActive(const GameObject& object) const
{
    const Transform* parent = object.transform().parent();
    // Looking at the direct parent is enough, because its activeInHierarchy_ already accounts for
    // the ancestors above it.
    return object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
}

void World::Wake(GameObject& object)
{
    if (!object.live_ || object.IsDestroyed())
        return;
    if (!ShouldBeActive(object)) {
        Deactivate(object);
        return;
    }
    // Set before the children are visited, as their ShouldBeActive reads it. The object's own
    // components come first, then the children.
    object.activeInHierarchy_ = true;
    // Each call may deactivate this object again; stop as soon as one did. Components that
    // are already awake and enabled are left as they are.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_)
            return;
        ActivateComponent(*object.components_[i]);
    }
    for (size_t i = 0; i < object.transform().children().size(); ++i) {
        if (!object.activeInHierarchy_)
            return;
        Wake(object.transform().children()[i]->gameObject());
    }
}

// Sets awoken_ without enabling anything, so a later activation skips Awake and goes straight to
// OnEnable. Objects already active are left alone, together with their children.
void World::Prepare(GameObject& object)
{
    if (!object.live_ || object.IsDestroyed() || object.activeInHierarchy_)
        return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.awoken_ || component.IsDestroyed())
            continue;
        component.awoken_ = true;
        component.Awake();
    }
    for (size_t i = 0; i < object.transform().children().size(); ++i)
        Prepare(object.transform().children()[i]->gameObject());
}

void World::Deactivate(GameObject& object)
{
    if (!object.activeInHierarchy_)
        return;
    // Cleared before the hooks, so OnDisable sees the object as inactive. Coroutines stop here for
    // disabled components too, whereas switching off a single component through SetEnabled does
    // not stop them.
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        DisableComponent(component);
        coroutines_.StopAll(component);
    }
    for (size_t i = 0; i < object.transform().children().size(); ++i)
        Deactivate(object.transform().children()[i]->gameObject());
}

void World::ActivateComponent(Component& component)
{
    if (component.IsDestroyed() && component.awoken_)
        return;
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (component.IsDestroyed() || !component.gameObject().activeInHierarchy_)
            return;
    }
    // Awake may also change 'enabled' itself. Since awoken_ is already true, SetEnabled acts at
    // once, and activeAndEnabled_ prevents a second OnEnable here.
    if (component.enabled_ && !component.activeAndEnabled_ && !component.IsDestroyed())
        EnableComponent(component);
}

void World::EnableComponent(Component& component)
{
    // The flag, the list entries and the queued Start are in place before OnEnable, so a component
    // that disables itself there is fully undone by DisableComponent.
    component.activeAndEnabled_ = true;
    if (component.hooks_ & kHookUpdate)
        AddToList(updates_, component, &Component::updateSlot_);
    if (component.hooks_ & kHookLateUpdate)
        AddToList(lateUpdates_, component, &Component::lateUpdateSlot_);
    if (component.hooks_ & kHookFixedUpdate)
        AddToList(fixedUpdates_, component, &Component::fixedUpdateSlot_);
    // Start runs once in a component's life: enabling it again after started_ is set queues
    // nothing.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.id());
    }
    component.OnEnable();
}

void World::DisableComponent(Component& component)
{
    if (!component.activeAndEnabled_)
        return;
    component.activeAndEnabled_ = false;
    // The stale queue entry stays, but clearing the flag lets the next enable queue a new one.
    component.startQueued_ = false;
    RemoveFromList(updates_, component, &Component::updateSlot_);
    RemoveFromList(lateUpdates_, component, &Component::lateUpdateSlot_);
    RemoveFromList(fixedUpdates_, component, &Component::fixedUpdateSlot_);
    component.OnDisable();
    component.RemoveSubscriptionsUntilDisabled();
}

void World::SetEnabled(Component& component, bool enabled)
{
    if (component.enabled_ == enabled)
        return;
    component.enabled_ = enabled;
    // On an inactive or not yet awoken component only the wish is stored; ActivateComponent acts
    // on it later.
    if (!component.gameObject().activeInHierarchy_ || !component.awoken_)
        return;
    if (enabled)
        EnableComponent(component);
    else
        DisableComponent(component);
}

// A slot of -1 means not listed, otherwise it is the index in the list. Enabling a component again
// puts it at the end, so its place in the update order changes.
void World::AddToList(UpdateList& list, Component& component, int Component::*slot)
{
    if (component.*slot >= 0)
        return;
    component.*slot = static_cast<int>(list.items.size());
    list.items.push_back(&component);
}

void World::RemoveFromList(UpdateList& list, Component& component, int Component::*slot)
{
    if (component.*slot < 0)
        return;
    // Leaving a hole keeps the other slots valid and does not shift a walk in progress.
    list.items[static_cast<size_t>(component.*slot)] = nullptr;
    component.*slot = -1;
    list.dirty = true;
}

void World::CompactList(UpdateList& list, int Component::*slot)
{
    if (!list.dirty)
        return;
    // For example, [A, null, C] becomes [A, C] and the slot of C changes from 2 to 1.
    std::erase(list.items, nullptr);
    for (size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->*slot = static_cast<int>(i);
    list.dirty = false;
}

// ---- delayed calls -----------------------------------------------------------------------

void World::ScheduleCall(Component& owner, Component::Method method, float delay, float repeat)
{
    // A negative delay counts as zero. Nothing is merged: scheduling the same method twice runs it
    // twice.
    delayedCalls_.push_back({owner.id(), &owner, method, time.time + std::max(0.0f, delay), repeat, false});
}

void World::CancelCalls(const Component& owner, Component::Method method)
{
    // A null method matches every call of the owner. Entries are only marked here, as
    // RunDelayedCalls may be in the middle of the list.
    for (DelayedCall& call : delayedCalls_)
        if (call.owner == owner.id() && (method == nullptr || call.method == method))
            call.cancelled = true;
    if (delayedCallWalk_ == 0)
        std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

bool World::HasPendingCall(const Component& owner, Component::Method method) const
{
    // Cancelled entries can linger until a walk ends, so they must be skipped.
    for (const DelayedCall& call : delayedCalls_)
        if (!call.cancelled && call.owner == owner.id() && (method == nullptr || call.method == method))
            return true;
    return false;
}

} // namespace engine
