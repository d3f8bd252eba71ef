/*
 * Repeated looks drive the arrow: a look asks the target detection for an enemy, checks its
 * distance against the current range, then compares its bearing with the forward cone. The
 * low-enemy signal switches both the kind of search and the range, and the next look picks up the
 * change. The arrow starts each look hidden, so only a look that gets through these checks shows
 * it.
 */
#include "aiming/ThreatIndicator.h"

#include "aiming/Bearing.h"
#include "aiming/SphereTargetDetection.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "signals/EnemyCrowndControllerSignals.h"
#include "world/WallHackModifier.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr float kFirstLookDelay = 0.1f; // seconds of the game clock

} // namespace

void ThreatIndicator::Start()
{
    // The default range is set before subscribing, so a later status signal replaces it and is not
    // overwritten.
    HideArrow();
    range = defaultMaxRange;
    lifetime_.Add(EnemyCrowndControllerSignals::OnLastEnemiesLeft, this, &ThreatIndicator::UpdateLowEnemyStatus);
    InvokeRepeating(&ThreatIndicator::PointToThreat, kFirstLookDelay, detectionRate);
}

void ThreatIndicator::UpdateLowEnemyStatus(bool status)
{
    lowEnemyCount = status;
    range = status ? extendedRange : defaultMaxRange;
}

void ThreatIndicator::PointToThreat()
{
    // Hidden first because the early returns below must not leave an old arrow on screen.
    if (engine::Image* image = arrowImage.Get())
        image->SetEnabled(false);
    SphereTargetDetection* detection = targetDetection.Get();
    engine::Transform* enemy = detection ? FindThreat(*detection) : nullptr;
    if (!enemy)
        return;
    // Recorded before the range test, so it may name an enemy too far away for an arrow; a look
    // that finds nobody leaves it unchanged.
    target = &enemy->gameObject();
    if (engine::Vector3::Distance(transform().position(), enemy->position()) >= range)
        return;
    const float bearing = Bearing(transform(), enemy->position());
    // With maxAngle 30, a bearing of -45 shows the arrow at rotation 45, while exactly 30 hides
    // it.
    if (std::fabs(bearing) > maxAngle)
        ShowArrow(bearing);
    else
        HideArrow();
}

// Few enemies left: the remaining one, seen through walls if it can be (only enemies that
// carry a see-through modifier can).
engine::Transform* ThreatIndicator::FindThreat(SphereTargetDetection& detection) const
{
    if (!lowEnemyCount)
        return detection.GetClosest();
    engine::Transform* enemy = detection.FindRemainingEnemy();
    if (enemy)
        if (WallHackModifier* seeThrough = enemy->gameObject().GetComponentInParent<WallHackModifier>())
            seeThrough->ApplyMaterial();
    return enemy;
}

void ThreatIndicator::ShowArrow(float bearing)
{
    if (engine::RectTransform* rect = arrow.Get())
        rect->rotation = -bearing;
    // A pulse still running is left alone, since restarting it at each look would cut it short.
    if (engine::ClipPlayer* pulse = arrowAnimation.Get(); pulse && !pulse->isPlaying())
        pulse->Play();
    if (engine::Image* image = arrowImage.Get())
        image->SetEnabled(true);
}

void ThreatIndicator::HideArrow()
{
    if (engine::ClipPlayer* pulse = arrowAnimation.Get())
        pulse->Stop();
    if (engine::Image* image = arrowImage.Get())
        image->SetEnabled(false);
}

} // namespace slowfire
