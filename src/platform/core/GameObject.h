#pragma once
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Scene;
class World;

enum HookFlag : uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
};

// Which per-frame hooks T overrides; the world only calls those.
template <class T>
constexpr uint8_t HookFlagsOf();

// A scene object: name, tag, layer, active flag, transform and components.
// Made by World::CreateGameObject or by instantiating a template.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string_view name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // 0 to 31; anything else is refused with a log line.
    void SetLayer(int layer);

    // Activation: components of an object that becomes active in the hierarchy are woken
    // and enabled; of one that stops being active, disabled. Safe inside any hook.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    template <class T, class... A>
    T* AddComponent(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component), HookFlagsOf<T>());
        return raw;
    }
    // For factories that create components by type name (designer data).
    Component* AddComponent(std::unique_ptr<Component> component, uint8_t hooks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const; // self first, then the parents
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const; // self first, depth first
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Called by Transform after a re-parent.
    void OnParentChanged();

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component, uint8_t hooks);

    World* world_;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set by the world when the object goes live
    size_t worldIndex_ = 0;          // position in the world's object list
    bool live_ = false;              // woken: false while a scene or template is still being built
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "platform/core/Component.h"

namespace engine {

template <class T>
constexpr uint8_t HookFlagsOf()
{
    uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        flags |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        flags |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        flags |= kHookFixedUpdate;
    return flags;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* found = dynamic_cast<T*>(c.get()))
                return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>())
            return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (const Transform* child : transform_.children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const
{
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* found = dynamic_cast<T*>(c.get()))
                out.push_back(found);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_)
        return;
    GetComponents(out);
    for (const Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren(out, includeInactive);
}

} // namespace engine
