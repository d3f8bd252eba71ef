/*
 * Holds the screen's size together with the requested, device and shown orientations. Both
 * orientation setters record their input and leave the change to Show, which turns the size if
 * needed and raises OnChanged. The autorotate flags are read only when a setter runs under
 * AutoRotation, so changing a flag turns nothing by itself.
 */
#include "platform/ui/Screen.h"

#include "platform/core/World.h"

#include <algorithm>

namespace engine {

Screen& Screen::Ensure(World& world)
{
    if (Screen* screen = world.GetSystem<Screen>())
        return *screen;
    return world.AddSystem<Screen>();
}

void Screen::SetResolution(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    OnChanged.Raise();
}

void Screen::SetOrientation(ScreenOrientation orientation)
{
    requested_ = orientation;
    // An explicit orientation is shown even if its autorotate flag is off.
    if (orientation != ScreenOrientation::AutoRotation)
        Show(orientation);
    else if (Allowed(device_))
        Show(device_);
}

void Screen::SetDeviceOrientation(ScreenOrientation orientation)
{
    if (orientation == ScreenOrientation::AutoRotation)
        return;
    // Remembered even when not followed, so a later switch to AutoRotation can use it.
    device_ = orientation;
    if (requested_ == ScreenOrientation::AutoRotation && Allowed(orientation))
        Show(orientation);
}

bool Screen::Allowed(ScreenOrientation orientation) const
{
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return autorotateToPortrait;
    case ScreenOrientation::LandscapeLeft:
        return autorotateToLandscapeLeft;
    case ScreenOrientation::LandscapeRight:
        return autorotateToLandscapeRight;
    case ScreenOrientation::AutoRotation:
        return false;
    }
    return false;
}

void Screen::Show(ScreenOrientation orientation)
{
    if (orientation == current_)
        return;
    current_ = orientation;
    const bool wantWide = orientation != ScreenOrientation::Portrait;
    // Swaps only if the shape disagrees: 1920 by 1080 becomes 1080 by 1920 for Portrait, but stays
    // as it is between the two landscapes.
    if (wantWide != (width_ >= height_) && width_ != height_)
        std::swap(width_, height_);
    OnChanged.Raise();
}

} // namespace engine
