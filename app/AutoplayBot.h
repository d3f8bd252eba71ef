#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {
class RectTransform;
class Transform;
class World;
}

namespace slowfire {

// The scripted player of the autoplay: first walks to the weapon stand and taps the akimbo
// button of the pickup prompt to take a second gun, then works through the range lane by
// lane in an order the seed shuffles. At each lane it walks to the firing line, turns to
// the target (the plate, or the head every other lane), holds still while automatic fire
// shoots at what the auto-aim locks, then holds the fire button; every second lane it
// holds the weapon button into slow motion and fires the special magazine out; every
// other lane ends with a tap of the weapon button to switch guns. It only feeds the
// scripted input source (axes, buttons and a finger on the screen), on real time, so it
// plays whatever the player rig is made of; only the fire control setting it chooses, as a
// player would, to automatic fire.
class AutoplayBot {
public:
    AutoplayBot(engine::World& world, uint64_t seed);

    // Feeds the input of the coming frame; call before each World::Step.
    void Drive();

private:
    enum class Phase { WalkToLane, FaceTarget, FireButton, AutoFire, Overdrive, SpendSpecial, SwapGun, FetchGun };

    void ChooseAutomaticFire();
    void FireByButton();
    void HoldIntoSlowMotion();
    void SpendSpecialMagazine();
    void FinishLane();
    void FetchGun();
    const engine::RectTransform* AkimboButton() const;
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
    // The main camera: the view turns with the look, the body may not.
    const engine::Transform* Eyes() const;

    engine::World& world_;
    engine::ScriptedInput input_;
    engine::Random random_;
    engine::Handle<engine::GameObject> player_;
    std::array<int, 6> laneOrder_{};
    int lanesVisited_ = 0;
    int lane_ = 0;
    Phase phase_ = Phase::FetchGun;
    double phaseStart_ = 0.0;
    bool holding_ = false;
    bool pointerDown_ = false;
    bool choseAutomaticFire_ = false;
};

} // namespace slowfire
