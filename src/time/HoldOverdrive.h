#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace slowfire {

// The weapon-change button's hold and tap. So far only the events guns answer.
class HoldOverdrive : public engine::Component {
public:
    static inline engine::Event<> OnHold;  // released after a hold: manual reload
    static inline engine::Event<> OnTouch; // released after a tap: weapon switch
};

} // namespace slowfire
