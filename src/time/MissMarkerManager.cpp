/*
 * Shows a pooled HUD marker at the screen position where a bullet's flight ended, when the hit
 * signal reports no good hit.
 */
#include "time/MissMarkerManager.h"

#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "signals/ProjectileSignals.h"

namespace slowfire {

namespace {
constexpr int kMarkerTemplate = 0;
}

void MissMarkerManager::OnEnable()
{
    subs_.Add(ProjectileSignals::OnHitPos, this, &MissMarkerManager::DisplayMarker);
}

void MissMarkerManager::DisplayMarker(bool goodHit, engine::Vector3 pos)
{
    if (goodHit)
        return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(pos);
    if (screenPoint.z <= 0.0f)
        return;
    ObjectPooler* pool = missMarkers.Get();
    engine::GameObject* marker = pool ? pool->GetPooledObject(kMarkerTemplate) : nullptr;
    if (!marker)
        return;
    // The parent comes before the position, because reparenting without keeping the world position
    // would move a marker already placed.
    if (engine::RectTransform* holder = parent.Get())
        marker->transform().SetParent(&holder->transform(), false);
    if (auto* rect = marker->GetComponent<engine::RectTransform>())
        rect->SetScreenPosition({screenPoint.x, screenPoint.y});
    // Shown last, so a reused marker does not appear at its earlier spot.
    marker->SetActive(true);
}

} // namespace slowfire
