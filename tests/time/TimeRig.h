#pragma once
#include "core/IntVariable.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "records/PlayerPerks.h"
#include "weapons/WeaponLevelStats.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace slowfire {
class AmmoManager;
class TimeManager;
class Weapon;
class WeaponManager;
}

namespace testing_support {

// Names of static events in the order they were raised.
// Stops watching when it goes, as the world's teardown still raises events.
struct EventLog {
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

    std::vector<std::string> raised;
    int Count(const std::string& name) const;
    void Watch(engine::Event<>& event, const char* name);

private:
    std::vector<engine::Event<>*> watched_;
};

// The game scene's time side in code: the time manager, the player's hands with the
// ammunition reserve, and held guns whose pools hold bullets.
class TimeRig {
public:
    // 'configure' runs before the time manager wakes, for fields it reads at creation.
    explicit TimeRig(engine::World& world, float reserve = 10000.0f,
                     const std::function<void(slowfire::TimeManager&)>& configure = {});
    ~TimeRig();
    TimeRig(const TimeRig&) = delete;
    TimeRig& operator=(const TimeRig&) = delete;

    // A held gun under the hands, with an animated model whose reload clip ends in a Reload
    // event; 'configure' runs before it wakes.
    slowfire::Weapon* AddGun(const std::function<void(slowfire::Weapon&)>& configure = {}, int bullets = 64);

    // Steps real seconds in frames of 'frame' real seconds.
    void StepSeconds(float seconds, float frame = 1.0f / 60.0f);
    // Holds fire until 'shots' more shots went out (at most 'limit' frames).
    void FireShots(int shots, int limit = 10000);
    // A hold of the weapon button, then frames until the reload clip has ended (if it started).
    void ManualReload(slowfire::Weapon& gun);

    float TimeScale() const;

    engine::World& world;
    slowfire::IntVariable unlockSlowMoCoolDown; // 0: slow motion has a cooldown
    static constexpr float kReloadClipLength = 0.4f; // clip seconds: 1 real second at speed 8 and scale 0.05
    engine::AnimatorController gunAnimations;
    slowfire::WeaponLevelStats level;
    slowfire::PlayerPerks perks;
    engine::Template bulletTemplate;
    slowfire::TimeManager* timeManager = nullptr;
    slowfire::WeaponManager* hands = nullptr;
    slowfire::AmmoManager* ammo = nullptr;
    EventLog events;
    int shotsFired = 0;
};

} // namespace testing_support
