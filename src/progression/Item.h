#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// A gun as a thing in the world: held, dropped, displayed or boxed. So far only the flag the
// gun reads; pickup, drop and display come with the loot work.
class Item : public engine::Component {
public:
    bool OnGround = false; // lies in the world

    bool onGround() const { return OnGround; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("OnGround", OnGround);
    }
};

} // namespace slowfire
