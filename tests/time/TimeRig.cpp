#include "TimeRig.h"

#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "player/TouchInputManager.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <algorithm>

namespace testing_support {

int EventLog::Count(const std::string& name) const
{
    return static_cast<int>(std::count(raised.begin(), raised.end(), name));
}

EventLog::~EventLog()
{
    for (engine::Event<>* event : watched_)
        event->RemoveAll(this);
}

void EventLog::Watch(engine::Event<>& event, const char* name)
{
    watched_.push_back(&event);
    struct Entry {
        EventLog* log;
        const char* name;
    };
    static_assert(sizeof(Entry) <= 2 * sizeof(void*));
    event.Add(this, [entry = Entry{this, name}] { entry.log->raised.emplace_back(entry.name); });
}

TimeRig::TimeRig(engine::World& world_, float reserve)
    : world(world_), bulletTemplate{"bullet", [](engine::World& w) { return w.CreateGameObject("bullet"); }}
{
    using slowfire::TimeManager;
    world.BeginBuild();
    timeManager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    timeManager->unlockSlowMoCoolDown = &unlockSlowMoCoolDown;
    hands = world.CreateGameObject("WeaponManager")->AddComponent<slowfire::WeaponManager>();
    ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = reserve;
    world.EndBuild();

    events.Watch(TimeManager::OnUseSlowMo, "OnUseSlowMo");
    events.Watch(TimeManager::OnEndSlowMo, "OnEndSlowMo");
    events.Watch(TimeManager::OnStartCD, "OnStartCD");
    events.Watch(TimeManager::OnEndCD, "OnEndCD");
    events.Watch(TimeManager::OnResumeGame, "OnResumeGame");
    events.Watch(TimeManager::OnBeforeAbilityActivation, "OnBeforeAbilityActivation");
    events.Watch(TimeManager::OnActivateAbility, "OnActivateAbility");
    events.Watch(TimeManager::OnFinishAbilityActivation, "OnFinishAbilityActivation");
    events.Watch(slowfire::Weapon::OnManualReload, "OnManualReload");
    events.Watch(slowfire::Weapon::OnFinishSpecialMag, "OnFinishSpecialMag");
    slowfire::Weapon::OnFire.Add(this, [rig = this] { ++rig->shotsFired; });
}

TimeRig::~TimeRig()
{
    slowfire::Weapon::OnFire.RemoveAll(this);
}

slowfire::Weapon* TimeRig::AddGun(const std::function<void(slowfire::Weapon&)>& configure, int bullets)
{
    world.BeginBuild();
    engine::GameObject* gun = world.CreateGameObject("gun");
    gun->transform().SetParent(&hands->transform(), false);
    auto* pool = gun->AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&bulletTemplate, bullets, true});
    auto* weapon = gun->AddComponent<slowfire::Weapon>();
    weapon->levels = {&level};
    weapon->perks = &perks;
    if (configure)
        configure(*weapon);
    world.EndBuild();
    world.Step(1.0f / 60.0f); // its first frame
    return weapon;
}

void TimeRig::StepSeconds(float seconds, float frame)
{
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    world.StepFrames(frames, frame);
}

void TimeRig::FireShots(int shots, int limit)
{
    const int target = shotsFired + shots;
    slowfire::TouchInputManager::Fire = true;
    for (int frame = 0; frame < limit && shotsFired < target; ++frame)
        world.Step(1.0f / 60.0f);
    slowfire::TouchInputManager::Fire = false;
}

void TimeRig::ManualReload(slowfire::Weapon& gun)
{
    slowfire::HoldOverdrive::OnHold.Raise();
    gun.Reload();
}

float TimeRig::TimeScale() const
{
    return world.time.timeScale;
}

} // namespace testing_support
