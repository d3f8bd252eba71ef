#include "ui/CrosshairTint.h"

#include "platform/ui/Graphic.h"

namespace slowfire {

void CrosshairTint::ShowTint(int state)
{
    if (state < 0 || state >= static_cast<int>(colors.size()))
        return;
    for (const engine::Handle<engine::Graphic>& handle : graphics)
        if (engine::Graphic* graphic = handle.Get())
            graphic->color = colors[static_cast<size_t>(state)];
}

} // namespace slowfire
