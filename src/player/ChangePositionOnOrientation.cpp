#include "player/ChangePositionOnOrientation.h"

#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace slowfire {

void ChangePositionOnOrientation::Start()
{
    MoveTo(defaultPosition);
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
