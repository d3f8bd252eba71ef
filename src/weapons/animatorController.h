#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class Weapon;

// On a gun's animated model: passes the events of the reload clips to the gun above it.
class animatorController : public engine::Component {
public:
    void Start() override;

    // Animation events, by the names the clips use.
    void Preload();
    void Reload();
    void Cocking();
    void EjectCase();

private:
    engine::Handle<Weapon> weapon_;
};

} // namespace slowfire
