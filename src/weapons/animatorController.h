#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class Weapon;

// On a gun's animated model: hands the events of the gun's clips (Preload, Reload, Cocking,
// EjectCase) to the Weapon among its parents, found on its first frame.
class animatorController : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    void Preload();
    void Reload();
    void Cocking();
    void EjectCase();

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

private:
    engine::Handle<Weapon> weapon_;
};

} // namespace slowfire
