#include "platform/ui/CanvasGroup.h"

namespace engine {

namespace {

// Calls 'visit' for each enabled group from 'object' upwards, stopping after a group that
// ignores its parents or when 'visit' answers false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit)
{
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled())
            continue;
        if (!visit(*group) || group->ignoreParentGroups)
            return;
    }
}

} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

} // namespace engine
