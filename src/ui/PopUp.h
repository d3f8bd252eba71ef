#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// Closes a small pop-up panel, or removes the pop-up itself (designer-wired).
class PopUp : public engine::Component {
public:
    engine::Handle<engine::GameObject> objectToDeactivate;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("objectToDeactivate", objectToDeactivate);
    }

    void deactivatePopUp();
    void DestroyMessage();
};

} // namespace slowfire
