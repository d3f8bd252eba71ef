#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// A gun as the combo parts on it see it: in a hand, or lying in the level. Item is one.
class GunItem : public engine::Component {
public:
    virtual bool onGround() const = 0;
};

} // namespace slowfire
