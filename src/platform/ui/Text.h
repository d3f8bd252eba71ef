#pragma once
#include "platform/data/EnumNames.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

// A line or block of text drawn in the widget's rectangle in the app's font.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectGraphic(v);
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("alignment", alignment);
    }

    void SetText(std::string_view value) { text = value; }
};

} // namespace engine
