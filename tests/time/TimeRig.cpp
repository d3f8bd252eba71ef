/*
 * Builds a small weapon scene around a time manager and drives it frame by frame for tests. The
 * constructor creates the managers, subscribes an event log and a shot counter to the game's
 * static events, and prepares the animations shared by the guns that AddGun makes. FireShots and
 * ManualReload then press the game's own inputs and step the world until the result shows. The
 * static events outlive the rig, so both it and its log unsubscribe when destroyed.
 */
#include "TimeRig.h"

#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "player/TouchInputManager.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "weapons/animatorController.h"

#include <algorithm>

namespace testing_support {

namespace {

// The clip takes the state's name, so one string identifies both.
engine::AnimatorState State(const char* name, float length, bool loop)
{
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = length;
    state.clip.loop = loop;
    return state;
}

} // namespace

int EventLog::Count(const std::string& name) const
{
    return static_cast<int>(std::count(raised.begin(), raised.end(), name));
}

// Each watched event holds a callback with a raw pointer to this log, so it must be removed before
// the log is gone.
EventLog::~EventLog()
{
    for (engine::Event<>* event : watched_)
        event->RemoveAll(this);
}

// Appends the name to raised each time the event fires, so the log keeps the order across events.
// The pointer to the name is stored, not the text, so pass a string literal.
void EventLog::Watch(engine::Event<>& event, const char* name)
{
    watched_.push_back(&event);
    struct Entry {
        EventLog* log;
        const char* name;
    };
    // Keeps the captured data within two pointers; a larger Entry stops the build.
    static_assert(sizeof(Entry) <= 2 * sizeof(void*));
    event.Add(this, [entry = Entry{this, name}] { entry.log->raised.emplace_back(entry.name); });
}

TimeRig::TimeRig(engine::World& world_, float reserve, const std::function<void(slowfire::TimeManager&)>& configure)
    : world(world_), bulletTemplate{"bullet", [](engine::World& w) { return w.CreateGameObject("bullet"); }}
{
    using slowfire::TimeManager;
    world.BeginBuild();
    timeManager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    timeManager->unlockSlowMoCoolDown = &unlockSlowMoCoolDown;
    // The caller's settings go in before EndBuild, together with the rig's own.
    if (configure)
        configure(*timeManager);
    hands = world.CreateGameObject("WeaponManager")->AddComponent<slowfire::WeaponManager>();
    ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = reserve;
    world.EndBuild();

    // Watching starts after the build, so events raised while the scene is created are not in the
    // log.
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

    engine::AnimatorLayer& layer = gunAnimations.layers.emplace_back();
    layer.name = "Base";
    layer.states = {State("Idle", 1.0f, true), State("Reload Out Of Ammo", kReloadClipLength, false)};
    // Index 1 is the reload state in the list above. Its event sits at the very end of the clip,
    // so the reload completes when the clip has played through.
    layer.states[1].clip.events.push_back({kReloadClipLength, "Reload", {}});
}

TimeRig::~TimeRig()
{
    // The callback holds this rig's address; left in place, a later shot would write to a
    // destroyed counter.
    slowfire::Weapon::OnFire.RemoveAll(this);
}

// Builds a gun under the weapon manager with its own bullet pool and animated model. The configure
// callback runs after the defaults are set, so it can override them, and before the build ends.
slowfire::Weapon* TimeRig::AddGun(const std::function<void(slowfire::Weapon&)>& configure, int bullets)
{
    world.BeginBuild();
    engine::GameObject* gun = world.CreateGameObject("gun");
    gun->transform().SetParent(&hands->transform(), false);
    auto* pool = gun->AddComponent<slowfire::ObjectPooler>();
    pool->itemsToPool.push_back({&bulletTemplate, bullets, true});
    auto* weapon = gun->AddComponent<slowfire::Weapon>();
    engine::GameObject* model = world.CreateGameObject("model");
    model->transform().SetParent(&gun->transform(), false);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->controller = &gunAnimations;
    model->AddComponent<slowfire::animatorController>();
    weapon->animator = animator;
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
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 gives 6 even if the division comes out
    // just below. Less than half a frame steps nothing.
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    world.StepFrames(frames, frame);
}

// Holds the fire button down until the count is reached or limit frames have passed. It returns
// silently at the limit, so check shotsFired if the shots matter. The button is static and is
// released here for whatever runs next.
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
    // The hold signal is global; the gun passed in is just the one waited for. If no reload
    // starts, for instance during a cooldown, the loop ends without stepping a frame. The cap
    // stops a reload that never finishes from hanging the test.
    slowfire::HoldOverdrive::OnHold.Raise();
    for (int frame = 0; frame < 100000 && gun.isReloading; ++frame)
        world.Step(1.0f / 60.0f);
}

float TimeRig::TimeScale() const
{
    return world.time.timeScale;
}

} // namespace testing_support
