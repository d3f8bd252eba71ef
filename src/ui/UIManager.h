#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// Screens, pause and orientation. So far only the in-level HUD screen that health bars sit
// under; the screen switching comes with the HUD work.
class UIManager : public SingleInstance<UIManager> {
public:
    engine::Handle<engine::GameObject> GUIScreen; // in-level HUD

    static inline engine::Event<float> OnPause; // the time scale to pause at

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("GUIScreen", GUIScreen);
    }
};

} // namespace slowfire
