#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
}

namespace slowfire {

// The fire button's answer to a finger: its images fade almost out while it is pressed and
// come back to their own opacity when it is released.
class FireButtonFeedback : public engine::Component {
public:
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Image> bgImage;
    float defaultAlpha = 1.0f;   // of buttonImage, at creation
    float defaultBgAlpha = 1.0f; // of bgImage, at creation

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("buttonImage", buttonImage);
        v.Field("bgImage", bgImage);
    }

    void Awake() override;

    void FadeOut();
    void FadeIn();
};

} // namespace slowfire
