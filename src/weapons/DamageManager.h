#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

#include <string>

namespace engine {
class AudioSource;
class Camera;
class GameObject;
struct Vector3;
}

namespace slowfire {

class ObjectPooler;

// Shows the floating damage numbers, one per hit, from the pool on its own object (index 0
// is the number template). One per scene.
class DamageManager : public SingleInstance<DamageManager> {
public:
    engine::Handle<engine::Camera> mainCam;          // places the numbers on screen
    engine::Handle<engine::GameObject> popUpParent; // UI parent of the numbers
    int randomRotationAngle = 30;                   // largest tilt of a number, degrees
    engine::Color headshotColor;
    engine::Color normalColor;
    std::string normalHitSound;
    std::string headshotSound;
    engine::Handle<engine::AudioSource> audioSource;

    engine::Handle<ObjectPooler> popUpPool;
    engine::Quaternion defaultRotation;

    void Start() override;

    void DisplayDamagePopUp(const engine::Vector3& pPosition, float pDamage, bool headshot);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mainCam", mainCam);
        v.Field("popUpParent", popUpParent);
        v.Field("randomRotationAngle", randomRotationAngle);
        v.Field("headshotColor", headshotColor);
        v.Field("normalColor", normalColor);
        v.Field("normalHitSound", normalHitSound);
        v.Field("headshotSound", headshotSound);
        v.Field("audioSource", audioSource);
    }
};

} // namespace slowfire
