#include "player/ChangePositionOnOrientation.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/UIManager.h"

namespace slowfire {

// The place of the orientation the screen already has: the layout's event may have gone
// before this element existed.
void ChangePositionOnOrientation::Start()
{
    ChangePosition(engine::Screen::Ensure(world()).isLandscape());
    lifetime_.Add(UIManager::OnOrientationChange, this, &ChangePositionOnOrientation::ChangePosition);
}

void ChangePositionOnOrientation::ChangePosition(bool onLandscape)
{
    MoveTo(onLandscape ? landscapePosition : defaultPosition);
}

void ChangePositionOnOrientation::MoveTo(const engine::Vector3& position)
{
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {position.x, position.y};
    else
        transform().SetLocalPosition(position);
}

} // namespace slowfire
