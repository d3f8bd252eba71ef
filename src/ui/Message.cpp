#include "ui/Message.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace slowfire {

void Message::Awake()
{
    if (ClaimInstance())
        DeactivateMessage();
}

void Message::ActivateMessage(std::string_view messageText)
{
    if (engine::Text* text = textUI.Get())
        text->SetText(messageText);
    if (engine::GameObject* container = messageContainer.Get())
        container->SetActive(true);
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideLater());
}

void Message::DeactivateMessage()
{
    if (engine::GameObject* container = messageContainer.Get())
        container->SetActive(false);
}

engine::Coroutine Message::HideLater()
{
    co_await engine::WaitForSecondsRealtime{displaySeconds};
    DeactivateMessage();
}

} // namespace slowfire
