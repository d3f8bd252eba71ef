#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector2.h"

namespace engine {
class Image;
class RectTransform;
}

namespace slowfire {

class FloatVariable;

// On the outer crosshair: its size follows the auto-aim efficiency (the held gun's, as the
// auto-aim decay and its boosts scale it), so it shows the same on-screen acceptance box
// that target detection uses; at efficiency 0 it is hidden.
class UpdateAutoCrosshairSize : public engine::Component {
public:
    engine::Handle<engine::RectTransform> currentRect;
    engine::Handle<engine::Image> currentImage;
    FloatVariable* autoAimEfficiency = nullptr; // the same asset as target detection's
    engine::Vector2 defaultSizeDelta;           // the rectangle's size at efficiency 1

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentRect", currentRect);
        v.Field("currentImage", currentImage);
        v.Field("autoAimEfficiency", autoAimEfficiency);
    }

    void OnEnable() override;

    void UpdateSize();

private:
    bool capturedDefaultSize_ = false;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
