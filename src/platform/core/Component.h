#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <type_traits>

namespace engine {

class Collider;
class GameObject;
class Subscriptions;
class Transform;
class World;
struct Collision;

// Base of everything attached to a scene object. The engine calls the hooks below in the
// order written down in Lifecycle.h.
class Component : public Object {
public:
    ~Component() override;

    // Created: once, when the object is first active in the hierarchy (or prepared inactive,
    // World::Prepare).
    virtual void Awake() {}
    // Enabled, and its object active in the hierarchy; after Awake.
    virtual void OnEnable() {}
    // First frame: before the first Update, once.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Every physics step (fixedDeltaTime of scaled time).
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Disabled, or its object deactivated or destroyed; after OnEnable only.
    virtual void OnDisable() {}
    // Destroyed: after OnDisable, at the end of the frame; only if Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The app went to the background (true), as a phone does when another app comes up, or
    // came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    // Inline and one load away: every Update reads it.
    const Time& time() const { return *time_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines: run by the world, stopped when this object is deactivated or destroyed.
    // Starting one on an inactive object is refused (logged, empty handle).
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls addressed by method: scaled seconds, like the game clock. They keep their
    // schedule while this component is disabled or its object inactive, and are dropped
    // when it is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds)
    {
        Schedule(AsMethod(method), delaySeconds, -1.0f);
    }
    // A repeat rate of 0 or less is refused.
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds);
    template <class T>
    void CancelInvoke(void (T::*method)())
    {
        Cancel(AsMethod(method));
    }
    void CancelInvoke() { Cancel(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const
    {
        return Pending(AsMethod(method));
    }
    bool IsInvoking() const { return Pending(nullptr); }

    using Method = void (Component::*)();

private:
    friend class World;
    friend class GameObject;
    friend class Subscriptions;

    void Adopt(Subscriptions& set);
    void Release(Subscriptions& set);
    // After OnDisable: drops the subscriptions scoped to the enabled state.
    void RemoveSubscriptionsUntilDisabled();

    template <class T>
    static Method AsMethod(void (T::*method)())
    {
        static_assert(std::is_base_of_v<Component, T>, "delayed calls go to the component's own methods");
        return static_cast<Method>(method);
    }
    void Schedule(Method method, float delay, float repeat);
    void Cancel(Method method);
    bool Pending(Method method) const;

    GameObject* gameObject_ = nullptr;
    const Time* time_ = nullptr; // the world's clock, set on attach
    Subscriptions* subscriptions_ = nullptr; // the sets declared by the concrete class
    bool enabled_ = true;
    bool awoken_ = false;
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t hooks_ = 0; // which per-frame hooks the concrete class overrides
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int fixedUpdateSlot_ = -1;
};

} // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const
{
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds)
{
    Schedule(AsMethod(method), delaySeconds, repeatSeconds > 0.0f ? repeatSeconds : 0.0f);
}

} // namespace engine
