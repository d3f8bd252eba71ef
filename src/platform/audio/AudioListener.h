#pragma once
#include "platform/core/Component.h"

namespace engine {

// The ears: spatial sources are attenuated and panned from this object's pose. The last
// enabled listener hears; with none, spatial sources play as if next to the player.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
