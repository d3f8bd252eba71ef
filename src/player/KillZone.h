#pragma once
#include "platform/core/Component.h"

#include <string>

namespace slowfire {

// A trigger volume under the level that catches what falls out of it: the player is put
// back, anything with health is killed through its health (so its death runs and a wave
// still ends), a pooled object goes back to its pool, and any other thing is removed whole.
class KillZone : public engine::Component {
public:
    std::string playerTag = "Player";

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerTag", playerTag);
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace slowfire
