#include "AutoplayBot.h"

#include "FiringRange.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <utility>

namespace slowfire {
namespace {

// Real seconds of each step of the routine.
constexpr double kFireButtonSeconds = 1.2;
constexpr double kAutoFireSeconds = 1.5;
constexpr double kOverdriveHoldSeconds = 0.9; // past the weapon button's hold time
constexpr double kSpecialTapInterval = 0.25;
constexpr int kSpecialTaps = 8;
constexpr double kGiveUpWalkingSeconds = 15.0; // something blocks the way: go on regardless
constexpr float kArrivedMetres = 0.4f;
constexpr float kFacingDegrees = 3.0f;
constexpr float kTurnGain = 0.35f;      // share of the remaining angle turned per frame
constexpr float kMaxTurnPerFrame = 8.0f; // "Mouse X"/"Mouse Y" units
constexpr float kEyeHeight = 1.7f;       // metres above the feet

constexpr const char* kFire = "Fire";
constexpr const char* kWeaponButton = "Change Weapon";

float YawTowards(const engine::Vector3& direction)
{
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

} // namespace

AutoplayBot::AutoplayBot(engine::World& world, uint64_t seed) : world_(world), input_(world), random_(seed)
{
    for (int i = 0; i < static_cast<int>(laneOrder_.size()); ++i)
        laneOrder_[static_cast<size_t>(i)] = i;
    for (int i = static_cast<int>(laneOrder_.size()) - 1; i > 0; --i)
        std::swap(laneOrder_[static_cast<size_t>(i)], laneOrder_[static_cast<size_t>(random_.Range(0, i + 1))]);
    lane_ = laneOrder_[0];
}

void AutoplayBot::Drive()
{
    switch (phase_) {
    case Phase::WalkToLane:
        if (WalkTo(FiringRange::LanePosition(lane_)) || PhaseSeconds() > kGiveUpWalkingSeconds)
            Begin(Phase::FaceTarget);
        break;
    case Phase::FaceTarget:
        if (Face(AimPoint()))
            Begin(Phase::FireButton);
        break;
    case Phase::FireButton:
        FireByButton();
        break;
    case Phase::AutoFire:
        Face(AimPoint());
        if (PhaseSeconds() > kAutoFireSeconds)
            Begin(lanesVisited_ % 2 == 0 ? Phase::Overdrive : Phase::SwapGun);
        break;
    case Phase::Overdrive:
        HoldIntoSlowMotion();
        break;
    case Phase::SpendSpecial:
        SpendSpecialMagazine();
        break;
    case Phase::SwapGun:
        FinishLane();
        break;
    case Phase::FetchGun:
        if (WalkTo(FiringRange::PickupPosition()) || PhaseSeconds() > kGiveUpWalkingSeconds) {
            fetchedGun_ = true;
            NextLane();
        }
        break;
    }
}

void AutoplayBot::FireByButton()
{
    Face(AimPoint());
    Hold(kFire);
    if (PhaseSeconds() <= kFireButtonSeconds)
        return;
    Release(kFire);
    Begin(Phase::AutoFire);
}

void AutoplayBot::HoldIntoSlowMotion()
{
    Hold(kWeaponButton);
    if (PhaseSeconds() <= kOverdriveHoldSeconds)
        return;
    Release(kWeaponButton);
    tapsLeft_ = kSpecialTaps;
    nextTap_ = world_.time.unscaledTime + kSpecialTapInterval;
    Begin(Phase::SpendSpecial);
}

void AutoplayBot::SpendSpecialMagazine()
{
    Face(AimPoint());
    const double now = world_.time.unscaledTime;
    if (now >= nextTap_) {
        input_.TapButton(kFire);
        nextTap_ = now + kSpecialTapInterval;
        --tapsLeft_;
    }
    if (tapsLeft_ <= 0)
        Begin(Phase::SwapGun);
}

// Every third lane ends with a tap of the weapon button; the first with the walk to the stand.
void AutoplayBot::FinishLane()
{
    if (lanesVisited_ % 3 == 2)
        input_.TapButton(kWeaponButton);
    if (!fetchedGun_)
        Begin(Phase::FetchGun);
    else
        NextLane();
}

void AutoplayBot::Begin(Phase phase)
{
    Stop();
    phase_ = phase;
    phaseStart_ = world_.time.unscaledTime;
}

void AutoplayBot::NextLane()
{
    ++lanesVisited_;
    lane_ = laneOrder_[static_cast<size_t>(lanesVisited_) % laneOrder_.size()];
    Begin(Phase::WalkToLane);
}

bool AutoplayBot::Face(const engine::Vector3& point)
{
    engine::Transform* body = Body();
    if (!body)
        return false;
    const float current = YawTowards(body->forward());
    const float wanted = YawTowards(point - ShotOrigin());
    const float turn = engine::Mathf::DeltaAngle(current, wanted);
    input_.NudgeAxis("Mouse X", engine::Mathf::Clamp(turn * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame));
    const float tilt = Tilt(point);
    return std::fabs(turn) < kFacingDegrees && std::fabs(tilt) < kFacingDegrees;
}

// Raises or lowers the eyes towards 'point'; returns the angle still to go, degrees.
float AutoplayBot::Tilt(const engine::Vector3& point)
{
    const engine::Transform* body = Body();
    const engine::Transform* eyes = body ? body->Find("Main Camera") : nullptr;
    if (!eyes)
        return 0.0f;
    const engine::Vector3 offset = point - ShotOrigin();
    const float level = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    const float wanted = std::atan2(offset.y, level) * engine::Mathf::Rad2Deg;
    const float current = std::asin(engine::Mathf::Clamp(eyes->forward().y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    const float tilt = wanted - current;
    input_.NudgeAxis("Mouse Y", engine::Mathf::Clamp(tilt * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame));
    return tilt;
}

// Where shots leave from: the gun's muzzle when it has one, else the body. The gun fires
// along the eyes' view, so the bot lines that view up from the muzzle.
engine::Vector3 AutoplayBot::ShotOrigin()
{
    engine::Transform* body = Body();
    if (!body)
        return {};
    const engine::Transform* muzzle = body->FindInDescendants("Muzzle");
    return muzzle ? muzzle->position() : body->position();
}

// The plate, or on every other lane the head.
engine::Vector3 AutoplayBot::AimPoint() const
{
    const engine::Vector3 plate = FiringRange::TargetPosition(lane_);
    return lanesVisited_ % 2 == 1 ? plate + engine::Vector3{0.0f, FiringRange::kHeadAbovePlate, 0.0f} : plate;
}

bool AutoplayBot::WalkTo(const engine::Vector3& point)
{
    engine::Transform* body = Body();
    if (!body)
        return false;
    engine::Vector3 left = point - body->position();
    left.y = 0.0f;
    if (left.magnitude() < kArrivedMetres) {
        Stop();
        return true;
    }
    engine::Vector3 next = FiringRange::NextWaypoint(body->position(), point);
    engine::Vector3 offset = next - body->position();
    offset.y = 0.0f;
    next.y = body->position().y + kEyeHeight; // walk looking level
    const bool facing = Face(next);
    const float turn = std::fabs(engine::Mathf::DeltaAngle(YawTowards(body->forward()), YawTowards(offset)));
    // Slow down near the point so as not to overshoot it.
    const float pace = engine::Mathf::Clamp(left.magnitude(), 0.3f, 1.0f);
    input_.SetAxis("Vertical", facing || turn < 30.0f ? pace : 0.2f);
    return false;
}

void AutoplayBot::Hold(const char* button)
{
    if (holding_)
        return;
    input_.PressButton(button);
    holding_ = true;
}

void AutoplayBot::Release(const char* button)
{
    input_.ReleaseButton(button);
    holding_ = false;
}

void AutoplayBot::Stop()
{
    input_.SetAxis("Vertical", 0.0f);
    input_.SetAxis("Horizontal", 0.0f);
}

double AutoplayBot::PhaseSeconds() const { return world_.time.unscaledTime - phaseStart_; }

engine::Transform* AutoplayBot::Body()
{
    if (!player_) {
        const std::vector<engine::GameObject*> players = world_.FindGameObjectsWithTag("Player");
        if (!players.empty())
            player_ = players.front();
    }
    return player_ ? &player_->transform() : nullptr;
}

} // namespace slowfire
