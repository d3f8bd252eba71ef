#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace slowfire {

// Switches the player's arm models between the one-gun and the two-gun pose.
class HandManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> normalArms;
    engine::Handle<engine::GameObject> akimboArms;

    void SwitchToAkimbo() { ShowArms(true); }
    void SwitchToNormal() { ShowArms(false); }
    bool inAkimboPose() const { return akimboPose_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("normalArms", normalArms);
        v.Field("akimboArms", akimboArms);
    }

private:
    void ShowArms(bool akimbo);

    bool akimboPose_ = false;
};

} // namespace slowfire
