#pragma once
#include "platform/core/Component.h"

namespace engine {

// Fades and locks a widget and everything under it: alpha multiplies down the tree;
// a group that is not interactable, or does not block raycasts, says so for all below it
// (unless a group below ignores its parent groups).
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("ignoreParentGroups", ignoreParentGroups);
    }

    // What the enabled groups on 'object' and above it allow.
    static float GroupAlpha(const GameObject& object);
    static bool AllowInteraction(const GameObject& object);
    static bool AllowRaycasts(const GameObject& object);
};

} // namespace engine
