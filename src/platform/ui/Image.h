#pragma once
#include "platform/data/EnumNames.h"
#include "platform/core/SpriteRef.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
ENGINE_ENUM_NAMES(ImageType, Simple, Filled)
// Horizontal and vertical fills grow from the origin edge; radial ones sweep round the centre.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A sprite (or a plain colour without one) drawn over the widget's rectangle; as a Filled
// image only the fillAmount fraction shows, which makes bars and radial timers.
class Image final : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0 to 1
    int fillOrigin = 0;      // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectGraphic(v);
        v.Field("sprite", sprite);
        v.Field("type", type);
        v.Field("fillMethod", fillMethod);
        v.Field("fillAmount", fillAmount);
        v.Field("fillOrigin", fillOrigin);
        v.Field("fillClockwise", fillClockwise);
    }

    void SetFillAmount(float amount);
};

} // namespace engine
