#pragma once
#include "platform/core/Component.h"

namespace engine {

// Base of the widgets a player operates. Not interactable (itself or through a canvas
// group above it) means pointers reach it but change nothing.
class Selectable : public Component {
public:
    bool interactable = true;

    template <class Visitor>
    void ReflectSelectable(Visitor& v)
    {
        v.Field("interactable", interactable);
    }

    bool IsInteractable() const;
};

} // namespace engine
