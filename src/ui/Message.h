#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace engine {
class GameObject;
class Text;
}

namespace slowfire {

// The single banner for short texts (the level-completed count, the revive text, refusals).
// A new text replaces the shown one and shows for its full time again.
class Message : public SingleInstance<Message> {
public:
    engine::Handle<engine::GameObject> messageContainer;
    engine::Handle<engine::Text> textUI;
    float displaySeconds = 2.5f; // real seconds on screen, at any time scale

    void Awake() override;

    void ActivateMessage(std::string_view messageText);
    void DeactivateMessage();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("messageContainer", messageContainer);
        v.Field("textUI", textUI);
        v.Field("displaySeconds", displaySeconds);
    }

private:
    engine::Coroutine HideLater();

    engine::CoroutineHandle hiding_;
};

} // namespace slowfire
