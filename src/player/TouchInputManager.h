#pragma once
#include "core/SingleInstance.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

// Touch fields and buttons. So far only the statics the guns read; the input handling that
// writes them comes with the touch controls.
class TouchInputManager : public SingleInstance<TouchInputManager> {
public:
    static inline engine::WorldStatic<bool> autoFire{false}; // automatic fire is on
    static inline engine::WorldStatic<bool> Fire{false};     // the fire button is held
};

} // namespace slowfire
