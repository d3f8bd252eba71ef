#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

namespace slowfire {

// The settings screen's reset-tutorial button: the save forgets the tutorial, so the next start
// of the game runs it again, and a confirmation shows for a second of real time (the settings
// are opened from the pause, where scaled time stands still).
class ResetTutorial : public engine::Component {
public:
    engine::Handle<engine::GameObject> text; // the confirmation
    float textSeconds = 1.0f;                // real seconds

    void Reset();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("text", text);
        v.Field("textSeconds", textSeconds);
    }

private:
    engine::Coroutine HideText();

    engine::CoroutineHandle hiding_;
};

} // namespace slowfire
