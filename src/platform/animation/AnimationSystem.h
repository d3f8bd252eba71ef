#pragma once
#include "platform/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class ClipPlayer;
class World;

// Steps every enabled Animator and ClipPlayer after Update, each by its own clock, and runs
// the animators' inverse-kinematics pass after LateUpdate.
// Cost: two passes over the enabled animators per frame; nothing allocated.
class AnimationSystem final : public WorldSystem {
public:
    // The world's animation system, added on first use.
    static AnimationSystem& Ensure(World& world);
    AnimationSystem();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    void AfterUpdate() override;
    void AfterLateUpdate() override;

private:
    template <class T, class Call>
    void ForEach(std::vector<T*>& list, Call call);
    template <class T>
    void Drop(std::vector<T*>& list, T& item);

    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    bool stepping_ = false;
};

} // namespace engine
