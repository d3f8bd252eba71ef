#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Vector2.h"

namespace engine {

class World;

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };
ENGINE_ENUM_NAMES(ScreenOrientation, Portrait, LandscapeLeft, LandscapeRight, AutoRotation)

// The screen the game shows on: its size in pixels and its orientation. A portrait screen
// is taller than wide and a landscape one wider than tall, so turning between them swaps
// width and height. With AutoRotation the screen follows the way the device is held
// (SetDeviceOrientation: the app on a phone, or a test), among the allowed orientations.
// Raises OnChanged after any change of size or orientation.
class Screen final : public WorldSystem {
public:
    bool autorotateToPortrait = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    static Screen& Ensure(World& world);

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // What the screen shows now: never AutoRotation.
    ScreenOrientation orientation() const { return current_; }
    // What the game asked for: possibly AutoRotation.
    ScreenOrientation requestedOrientation() const { return requested_; }
    bool isLandscape() const { return current_ != ScreenOrientation::Portrait; }

    // The window or panel size, as it is in the current orientation. Sizes below 1 are raised to 1.
    void SetResolution(int width, int height);
    void SetOrientation(ScreenOrientation orientation);
    // How the device is held; only AutoRotation follows it. AutoRotation itself is ignored.
    void SetDeviceOrientation(ScreenOrientation orientation);

    Event<> OnChanged;

private:
    bool Allowed(ScreenOrientation orientation) const;
    void Show(ScreenOrientation orientation);

    int width_ = 1920;
    int height_ = 1080;
    ScreenOrientation current_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation requested_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation device_ = ScreenOrientation::LandscapeLeft;
};

} // namespace engine
