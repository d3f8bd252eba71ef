#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

namespace slowfire {

// A level's exit: the player walking into its trigger completes the level, or, at the
// headquarters (hubPortal), starts a run, or, in the tutorial (set by the game controller),
// leads to the headquarters. It fires once per level load.
class EndZone : public engine::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    bool hubPortal = false;
    bool changingLevel = false;
    engine::Handle<engine::Collider> col;
    bool tutorial = false;

    void OnTriggerEnter(engine::Collider& other) override;
    // Opens a zone kept closed until now (its waves cleared, say).
    void OnActivateTrigger();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("hubPortal", hubPortal);
        v.Field("col", col);
    }
};

} // namespace slowfire
