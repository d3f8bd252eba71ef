/*
 * Turns a value and a maximum into a target between 0 and 1 and moves two sliders to it. UpdateBar
 * places one slider at once, then StartSettling lets Step move the other after a delay, driven by
 * a repeating invoke or by a coroutine. Step ends the run itself when both sliders have reached
 * the target.
 */
#include "ui/ProgressBar.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"

#include <algorithm>

namespace slowfire {

void ProgressBar::OnDisable() { StopSettling(); }

// No maximum, or a value below zero (health past death), reads as an empty bar: the trailing
// bar could never reach a target under the sliders' floor and would step for ever.
void ProgressBar::UpdateBar(float pValue, float maxValue, float pAddValue)
{
    engine::Slider* value = valueSlider.Get();
    if (!value || !isActiveAndEnabled())
        return;
    targetValue = maxValue > 0.0f ? std::max(pValue / maxValue, 0.0f) : 0.0f;
    if (engine::Text* text = counter.Get(); text && displayCounter)
        text->SetText(FormatNumber(pValue));
    if (targetValue > 1.0f) {
        targetValue = 1.0f;
        return;
    }
    // On a gain the trailing bar jumps ahead and the value bar climbs to it: from 0.5 to 0.75, the
    // band between them narrows from below. On a loss the value bar drops at once and the trailing
    // bar shrinks down.
    if (engine::Slider* after = afterValueBar.Get(); after && pAddValue != 0.0f)
        after->SetValue(targetValue);
    if (value->value() >= targetValue)
        value->SetValue(targetValue);
    StartSettling();
}

void ProgressBar::ResetBar()
{
    if (engine::Slider* value = valueSlider.Get())
        value->SetValue(1.0f);
    if (engine::Slider* after = afterValueBar.Get())
        after->SetValue(1.0f);
}

void ProgressBar::StartSettling()
{
    // Each update restarts the shrinkTimer wait, so losses that follow one another faster than
    // that shrink as one band.
    StopSettling();
    settling_ = true;
    if (inTimeScale)
        InvokeRepeating(&ProgressBar::Step, shrinkTimer, shrinkSpeed);
    else
        settle_ = StartCoroutine(SettleInRealTime());
}

void ProgressBar::StopSettling()
{
    // Both clocks are stopped whatever inTimeScale says now, so changing it during a run leaves no
    // steps of the other clock behind.
    CancelInvoke(&ProgressBar::Step);
    StopCoroutine(settle_);
    settle_ = {};
    settling_ = false;
}

engine::Coroutine ProgressBar::SettleInRealTime()
{
    co_await engine::WaitForSecondsRealtime{shrinkTimer};
    while (settling_) {
        Step();
        // Step may just have finished the run; testing again avoids one more wait.
        if (settling_)
            co_await engine::WaitForSecondsRealtime{shrinkSpeed};
    }
}

void ProgressBar::Step()
{
    engine::Slider* value = valueSlider.Get();
    engine::Slider* after = afterValueBar.Get();
    if (value && value->value() < targetValue)
        value->SetValue(value->value() + kStep);
    if (after && after->value() > targetValue)
        after->SetValue(after->value() - kStep);
    // Passing the target counts as settled, since fixed steps seldom land on it: from 0.25 toward
    // 0.255 the value bar stops at 0.26.
    const bool valueSettled = !value || value->value() >= targetValue;
    const bool afterSettled = !after || after->value() <= targetValue;
    if (!valueSettled || !afterSettled)
        return;
    // The cancel ends the scaled repeat and the cleared flag ends the real-time loop. Both come
    // before CallBack, so an override finds IsSettling() false.
    CancelInvoke(&ProgressBar::Step);
    settling_ = false;
    CallBack();
}

} // namespace slowfire
