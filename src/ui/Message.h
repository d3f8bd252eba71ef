#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class ClipPlayer;
class GameObject;
class Text;
}

namespace slowfire {

// The one banner for short texts. Its animation (the clip player on its object) plays the
// banner in and out; the clip's "DeactivateMessage" event at its end hides it again. A new
// text replaces the shown one and restarts the animation.
class Message : public SingleInstance<Message> {
public:
    engine::Handle<engine::GameObject> messageContainer;
    engine::Handle<engine::Text> textUI;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("messageContainer", messageContainer);
        v.Field("textUI", textUI);
    }

    void Awake() override;
    void OnDestroy() override;

    void ActivateMessage(const std::string& messageText);
    void DeactivateMessage();

private:
    engine::Handle<engine::ClipPlayer> animation_;
};

} // namespace slowfire
