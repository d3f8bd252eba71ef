/*
 * Starts and closes a screen along one of two paths, chosen by looking up an Animator on its
 * object at each call: triggers when there is one, direct activation and immediate end events when
 * there is none.
 */
#include "ui/UIScreen.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace slowfire {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
} // namespace

engine::Animator* UIScreen::Animation() const { return GetComponent<engine::Animator>(); }

bool UIScreen::IsAnimated() const { return Animation() != nullptr; }

void UIScreen::StartScreen()
{
    engine::Animator* animation = Animation();
    if (!animation)
        gameObject().SetActive(true);
    else
        animation->ResetTrigger(kHide);
    // Runs after the object is active or the old hide trigger is cleared, and before the show
    // begins.
    onScreenStart.Invoke();
    if (animation)
        animation->SetTrigger(kShow);
    else
        TriggerEndShowAnimationEvent();
}

void UIScreen::CloseScreen()
{
    onScreenClose.Invoke();
    if (engine::Animator* animation = Animation()) {
        animation->SetTrigger(kHide);
        return;
    }
    // Comes before the deactivation, so the end callbacks still find the object active.
    TriggerEndHideAnimationEvent();
    gameObject().SetActive(false);
}

} // namespace slowfire
