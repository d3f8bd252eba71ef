#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {
class Transform;
class World;
}

namespace slowfire {

// The scripted player of the autoplay: works through the range lane by lane in an order the
// seed shuffles. At each lane it walks to the firing line, turns to the target, fires by
// the fire button (at the plate, or at the head every other lane), then holds still for
// automatic fire; every second lane it holds the
// weapon button into slow motion and empties the special magazine; every third it taps the
// weapon button to switch guns; after the first lane it fetches the gun on the weapon
// stand to go akimbo. It only feeds the scripted input source, on real time, so it plays
// whatever the player rig is made of.
class AutoplayBot {
public:
    AutoplayBot(engine::World& world, uint64_t seed);

    // Feeds the input of the coming frame; call before each World::Step.
    void Drive();

private:
    enum class Phase { WalkToLane, FaceTarget, FireButton, AutoFire, Overdrive, SpendSpecial, SwapGun, FetchGun };

    void FireByButton();
    void HoldIntoSlowMotion();
    void SpendSpecialMagazine();
    void FinishLane();
    void Begin(Phase phase);
    void NextLane();
    // Turns and tilts towards 'point'; true when facing it within a few degrees.
    bool Face(const engine::Vector3& point);
    float Tilt(const engine::Vector3& point);
    engine::Vector3 AimPoint() const;
    engine::Vector3 ShotOrigin();
    // Walks towards 'point'; true once there.
    bool WalkTo(const engine::Vector3& point);
    void Stop();
    // One button at a time is held down.
    void Hold(const char* button);
    void Release(const char* button);
    double PhaseSeconds() const;
    engine::Transform* Body();

    engine::World& world_;
    engine::ScriptedInput input_;
    engine::Random random_;
    engine::Handle<engine::GameObject> player_;
    std::array<int, 6> laneOrder_{};
    int lanesVisited_ = 0;
    int lane_ = 0;
    bool fetchedGun_ = false;
    Phase phase_ = Phase::WalkToLane;
    double phaseStart_ = 0.0;
    double nextTap_ = 0.0;
    int tapsLeft_ = 0;
    bool holding_ = false;
};

} // namespace slowfire
