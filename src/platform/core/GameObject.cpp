#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string_view name) : world_(&world), transform_(*this) { SetName(name); }

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer is a number from 0 to 31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t hooks)
{
    Component* raw = component.get();
    Attach(std::move(component), hooks);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks)
{
    Component& raw = *component;
    raw.gameObject_ = this;
    raw.time_ = &world_->time;
    raw.hooks_ = hooks;
    if (raw.name().empty())
        raw.SetName(name());
    components_.push_back(std::move(component));
    if (IsDestroyed())
        raw.MarkDestroyed();
    else
        world_->OnComponentAttached(raw);
}

void GameObject::OnParentChanged()
{
    // A child taken off its parent stays in its scene (a bullet leaving the persistent hands
    // must not end with the level that happens to be active).
    const Transform* parent = transform_.parent();
    Scene* scene = parent ? parent->gameObject().scene() : scene_;
    world_->SetScene(*this, scene ? scene : world_->scenes().TargetScene());
    world_->RefreshActivation(*this);
}

} // namespace engine
