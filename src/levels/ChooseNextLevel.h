#pragma once
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"

namespace slowfire {

// On each advert-gated next-level button: the level selector leaves here the action that
// loads the button's level, for the advert to run once it has been watched.
class ChooseNextLevel : public engine::Component {
public:
    static constexpr const char* kNoAdvert = "No ad is available. Please try again later.";

    engine::Delegate<void()> LoadNextLevel;

    // The button was pressed: with no advert provider in the game yet, the choice is refused.
    void AskForAdvert();
};

} // namespace slowfire
