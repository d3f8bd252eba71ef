/*
 * Passes the reset on to the current game controller and shows a confirmation that a coroutine
 * hides again.
 */
#include "levels/ResetTutorial.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"

namespace slowfire {

void ResetTutorial::Reset()
{
    if (GameController* game = GameController::Current())
        game->ResetTutorial();
    if (engine::GameObject* confirmation = text.Get())
        confirmation->SetActive(true);
    // A second press drops the earlier timer, which would otherwise hide the text too soon.
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideText());
}

engine::Coroutine ResetTutorial::HideText()
{
    co_await engine::WaitForSecondsRealtime{textSeconds};
    if (engine::GameObject* confirmation = text.Get())
        confirmation->SetActive(false);
}

} // namespace slowfire
