#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}

namespace slowfire {

// The trigger volume on top of a moving platform: keeps the rigid bodies that ride it. A
// rider is a body whose object carries riderTag; a body with several colliders inside is
// listed once and stays until its last collider leaves; a destroyed one leaves at once.
class TriggerAreaCheckParent : public engine::Component {
public:
    std::string riderTag = "Player";
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodiesInTriggerArea; // each rider once

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("riderTag", riderTag);
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The riders still alive.
    const std::vector<engine::Handle<engine::Rigidbody>>& Riders();
    bool HasRiders() { return !Riders().empty(); }

private:
    struct Inside {
        engine::Handle<engine::Collider> collider;
        engine::Handle<engine::Rigidbody> body;
    };

    void ListRiders();

    std::vector<Inside> inside_; // rider colliders in the volume
};

} // namespace slowfire
