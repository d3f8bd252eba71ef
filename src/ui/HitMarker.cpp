/*
 * Shows a mark on a head or body hit and counts it down in Update. The remaining time is the only
 * state, and isShown reads it.
 */
#include "ui/HitMarker.h"

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "signals/ProjectileSignals.h"

namespace slowfire {

namespace {
constexpr int kHeadHit = 0;
constexpr int kBodyHit = 1;
} // namespace

void HitMarker::OnEnable()
{
    subs_.Add(ProjectileSignals::OnHitInfo, this, &HitMarker::OnHit);
    SetShown(false);
}

// Without this, a mark disabled with 0.1 s left would still report itself as shown.
void HitMarker::OnDisable() { shownFor_ = 0.0f; }

void HitMarker::Update()
{
    if (shownFor_ <= 0.0f)
        return;
    shownFor_ -= world().time.unscaledDeltaTime;
    if (shownFor_ <= 0.0f)
        SetShown(false);
}

void HitMarker::OnHit(int hitIndex, engine::GameObject*)
{
    if (hitIndex != kHeadHit && hitIndex != kBodyHit)
        return;
    if (engine::Graphic* graphic = marker.Get())
        graphic->color = hitIndex == kHeadHit ? headColor : bodyColor;
    // Set anew, not added: at 0.15 s, a second hit after 0.1 s hides the mark at 0.25 s.
    shownFor_ = showSeconds;
    SetShown(true);
}

void HitMarker::SetShown(bool shown)
{
    if (engine::Graphic* graphic = marker.Get())
        graphic->SetEnabled(shown);
}

} // namespace slowfire
