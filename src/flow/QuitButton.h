#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Ends the application (wired to a button).
class QuitButton : public engine::Component {
public:
    void QuitGame();

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }
};

} // namespace slowfire
