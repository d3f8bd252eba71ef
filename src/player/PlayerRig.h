#pragma once
#include "platform/core/Template.h"

#include <cstdint>
#include <string>

namespace slowfire {

class GameEvent;
class IntVariable;

// The player rig as an object template built in code: the walker body ("Player", tagged
// and on the player layer) with its footsteps and falling effect, its camera rig and weapon
// holder, and the HUD canvas with the input zones (look field, fire, reload and weapon
// buttons, movement stick). The input
// hub sits on the root, so the look input of a frame is read before the camera turns.
class PlayerRig {
public:
    struct Assets {
        IntVariable* aimControlType = nullptr;  // "AimControl"
        IntVariable* fireControlType = nullptr; // "FireControlType"
        IntVariable* controlType = nullptr;     // "ControlType": which screen half looks
        IntVariable* characterState = nullptr;  // "PlayerControllerState"
        GameEvent* characterStateEvent = nullptr;
        GameEvent* onSettingsApplied = nullptr; // "OnSettingsApllied": automatic fire follows it
        uint32_t obstacleLayers = 0;            // layer mask: what ends a dive's push
        std::string footstepSound;              // clip name; empty: silent steps
    };

    static engine::Template Template(const Assets& assets);
};

} // namespace slowfire
