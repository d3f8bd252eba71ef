#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class GameObject;
}

namespace slowfire {

// Pausing from the HUD: Pause stops the game (OnPause at time scale 0) and switches to the
// pause screen; Resume runs the designer-wired resume (the time manager's) and switches back
// to the HUD. The cancel button (Esc on a desktop) pauses from the HUD and resumes from the
// pause screen. Lives on an object that stays active.
class PauseMenu : public engine::Component {
public:
    engine::Handle<engine::GameObject> pauseScreen;
    std::string cancelButtonName = "Cancel";
    engine::CallbackList onResume;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("pauseScreen", pauseScreen);
        v.Field("cancelButtonName", cancelButtonName);
        v.Field("onResume", onResume);
    }

    void Update() override;

    void Pause();
    void Resume();
};

} // namespace slowfire
