#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Camera;
class GameObject;
}

namespace slowfire {

class CustomWalkerController;

// The parts of the player rig, as designer data names them: the rig template sets its own
// body, camera and weapon holder, and the game scene adds the hands and the aiming HUD that
// join it. Whoever assembles the rig reads them here, so objects can be renamed freely.
class PlayerRig : public engine::Component {
public:
    engine::Handle<CustomWalkerController> walker;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::GameObject> weaponHolder;
    engine::Handle<engine::GameObject> hands; // go under the weapon holder
    engine::Handle<engine::GameObject> hud;   // the aiming HUD, which looks through the camera

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("walker", walker);
        v.Field("camera", camera);
        v.Field("weaponHolder", weaponHolder);
        v.Field("hands", hands);
        v.Field("hud", hud);
    }
};

} // namespace slowfire
