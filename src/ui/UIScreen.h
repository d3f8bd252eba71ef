#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
}

namespace slowfire {

// One screen of the interface (title, HUD, pause, settings...). With an animation state
// machine on its object, starting sets its "show" trigger and closing its "hide" trigger, and
// the animations' end events report back; without one, a closed screen would never leave the
// view, so it is shown while started and hidden when closed, its animations ending at once.
class UIScreen : public engine::Component {
public:
    engine::CallbackList onScreenStart;
    engine::CallbackList onScreenClose;
    engine::CallbackList onShowAnimationEnd;
    engine::CallbackList onHideAnimationEnd;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("onScreenStart", onScreenStart);
        v.Field("onScreenClose", onScreenClose);
        v.Field("onShowAnimationEnd", onShowAnimationEnd);
        v.Field("onHideAnimationEnd", onHideAnimationEnd);
    }

    virtual void StartScreen();
    virtual void CloseScreen();
    void TriggerEndShowAnimationEvent() { onShowAnimationEnd.Invoke(); }
    void TriggerEndHideAnimationEvent() { onHideAnimationEnd.Invoke(); }

    // Animated screens stay active when closed; the others are active only while shown.
    bool IsAnimated() const;

private:
    engine::Animator* Animation() const;
};

} // namespace slowfire
