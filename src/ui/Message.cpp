/*
 * Shows a text in a container and plays a clip whose event hides the container again. Awake finds
 * the clip player and hooks up that event, so it has to run before ActivateMessage can animate
 * anything.
 */
#include "ui/Message.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace slowfire {

namespace {
constexpr size_t kLongestMessage = 128; // room made at load: a banner in the fight copies into it
}

void Message::Awake()
{
    // An instance that fails the claim leaves before hooking up the clip, so its OnDestroy has no
    // handlers to remove.
    if (!ClaimInstance())
        return;
    if (engine::Text* label = textUI.Get())
        label->text.reserve(kLongestMessage);
    animation_ = GetComponent<engine::ClipPlayer>();
    if (engine::ClipPlayer* clip = animation_.Get())
        clip->AddEventHandler("DeactivateMessage", this, &Message::DeactivateMessage);
    // Starts hidden; the first ActivateMessage shows the container.
    DeactivateMessage();
}

void Message::OnDestroy()
{
    if (engine::ClipPlayer* clip = animation_.Get())
        clip->RemoveEventHandlers(this);
}

void Message::ActivateMessage(const std::string& messageText)
{
    if (engine::Text* text = textUI.Get())
        text->SetText(messageText);
    if (engine::GameObject* container = messageContainer.Get())
        container->SetActive(true);
    if (engine::ClipPlayer* clip = animation_.Get())
        clip->Play();
}

void Message::DeactivateMessage()
{
    if (engine::GameObject* container = messageContainer.Get())
        container->SetActive(false);
}

} // namespace slowfire
