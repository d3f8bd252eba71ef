#pragma once
#include "platform/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class ClipPlayer;
class World;

// Steps every enabled Animator and ClipPlayer after Update, each by its own clock.
// Cost: one pass over the enabled animators per frame; nothing allocated.
class AnimationSystem final : public WorldSystem {
public:
    // The world's animation system, added on first use.
    static AnimationSystem& Ensure(World& world);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    void AfterUpdate() override;

private:
    template <class T>
    void Step(std::vector<T*>& list);
    template <class T>
    void Drop(std::vector<T*>& list, T& item);

    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    bool stepping_ = false;
};

} // namespace engine
