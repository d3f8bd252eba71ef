/*
 * Dims the two button images on FadeOut and restores on FadeIn the opacities that Awake recorded,
 * so Awake must run before the first fade.
 */
#include "weapons/FireButtonFeedback.h"

#include "platform/ui/Image.h"

namespace slowfire {

namespace {

constexpr float kPressedAlpha = 0.1f;

void SetAlpha(engine::Image* image, float alpha)
{
    if (image)
        image->SetAlpha(alpha);
}

} // namespace

void FireButtonFeedback::Awake()
{
    if (const engine::Image* image = buttonImage.Get())
        defaultAlpha = image->color.a;
    if (const engine::Image* image = bgImage.Get())
        defaultBgAlpha = image->color.a;
}

void FireButtonFeedback::FadeOut()
{
    // A fixed value, not a factor, so repeated calls do not dim further.
    SetAlpha(buttonImage.Get(), kPressedAlpha);
    SetAlpha(bgImage.Get(), kPressedAlpha);
}

void FireButtonFeedback::FadeIn()
{
    SetAlpha(buttonImage.Get(), defaultAlpha);
    SetAlpha(bgImage.Get(), defaultBgAlpha);
}

} // namespace slowfire
