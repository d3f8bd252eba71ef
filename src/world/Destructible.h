#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
struct Vector3;
}

namespace slowfire {

// A prop that swaps to pre-broken pieces when shot or run into: the intact object goes, the
// pieces are flung from the blow and what is left stays in place. It breaks once; later
// reports (two pellets in one frame, a shot at a flung piece) do nothing, so a sequence
// hears of it only once.
class Destructible : public engine::Component {
public:
    engine::Handle<engine::GameObject> destroyedObjectsParent; // inactive until destruction
    std::vector<engine::Handle<engine::Rigidbody>> destroyedObjects;
    engine::Handle<engine::GameObject> leftOver; // inactive until destruction
    engine::Handle<engine::GameObject> initialObject;
    engine::Handle<engine::GameObject> aimTarget; // may be empty
    std::string destructionSound;
    engine::Handle<engine::AudioSource> audioSource;
    engine::CallbackList OnDestroyCalls; // "OnDestroy" in data; the name is taken by the hook

    bool isDestroyed = false;

    void Awake() override;
    void Start() override;

    void DestroyObject(const engine::Vector3& bulletPosition, float bulletForce);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("destroyedObjectsParent", destroyedObjectsParent);
        v.Field("destroyedObjects", destroyedObjects);
        v.Field("leftOver", leftOver);
        v.Field("initialObject", initialObject);
        v.Field("aimTarget", aimTarget);
        v.Field("destructionSound", destructionSound);
        v.Field("audioSource", audioSource);
        v.Field("OnDestroy", OnDestroyCalls);
    }

private:
    void PushPieces(const engine::Vector3& bulletPosition, float bulletForce);
    void SwapIntactForLeftOver();
    void PlayDestructionSound();
};

} // namespace slowfire
