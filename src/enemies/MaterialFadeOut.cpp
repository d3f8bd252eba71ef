#include "enemies/MaterialFadeOut.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace slowfire {

// The renderers' own materials are made at creation, so the fade at death allocates nothing.
void MaterialFadeOut::Awake()
{
    for (const engine::Handle<engine::Renderer>& object : objects)
        if (engine::Renderer* renderer = object.Get())
            renderer->material();
}

void MaterialFadeOut::Start()
{
    Invoke(&MaterialFadeOut::Fade, timer);
}

void MaterialFadeOut::Fade()
{
    engine::Color faded = engine::Color::white();
    faded.a = alphaValue;
    for (const engine::Handle<engine::Renderer>& object : objects)
        if (engine::Renderer* renderer = object.Get())
            renderer->material().color = faded;
}

} // namespace slowfire
