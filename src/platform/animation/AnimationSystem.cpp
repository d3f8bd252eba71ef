#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

// Room for a level's animated objects and its pooled pop-ups, so enabling them never grows
// the lists in play.
constexpr size_t kReservedPerKind = 1024;

AnimationSystem::AnimationSystem()
{
    animators_.reserve(kReservedPerKind);
    players_.reserve(kReservedPerKind);
}

AnimationSystem& AnimationSystem::Ensure(World& world)
{
    if (AnimationSystem* system = world.GetSystem<AnimationSystem>())
        return *system;
    return world.AddSystem<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) { animators_.push_back(&animator); }
void AnimationSystem::Remove(Animator& animator) { Drop(animators_, animator); }
void AnimationSystem::Add(ClipPlayer& player) { players_.push_back(&player); }
void AnimationSystem::Remove(ClipPlayer& player) { Drop(players_, player); }

void AnimationSystem::AfterUpdate()
{
    stepping_ = true;
    ForEach(animators_, [](Animator& animator) { animator.StepFrame(); });
    ForEach(players_, [](ClipPlayer& player) { player.StepFrame(); });
    stepping_ = false;
    std::erase(animators_, nullptr);
    std::erase(players_, nullptr);
}

void AnimationSystem::AfterLateUpdate()
{
    stepping_ = true;
    ForEach(animators_, [](Animator& animator) { animator.SolveIK(); });
    stepping_ = false;
    std::erase(animators_, nullptr);
}

template <class T, class Call>
void AnimationSystem::ForEach(std::vector<T*>& list, Call call)
{
    // By index: an event may enable another animated object (appended, stepped from the
    // next frame) or disable one (left as null until the pass ends).
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (T* item = list[i]; item && !item->IsDestroyed())
            call(*item);
}

template <class T>
void AnimationSystem::Drop(std::vector<T*>& list, T& item)
{
    const auto found = std::find(list.begin(), list.end(), &item);
    if (found == list.end())
        return;
    if (stepping_)
        *found = nullptr;
    else
        list.erase(found);
}

} // namespace engine
