#pragma once

namespace engine {
class World;
}

namespace slowfire {

// The on-screen controls and marks of the range, built in code until the game scene
// carries the game's HUD: a look pad over the right half, the joystick bottom left, the
// fire, weapon and reload buttons bottom right, the crosshair in the middle and the
// range's name top left. Laid out on a 1280 x 720 reference that scales to any window and
// keeps to the corners in portrait.
class RangeHud {
public:
    static void Build(engine::World& world);
};

} // namespace slowfire
