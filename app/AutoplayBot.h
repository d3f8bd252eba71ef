#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"

#include <array>
#include <cstdint>

namespace engine {
class RectTransform;
class Transform;
class World;
}

namespace slowfire {

class EndZone;
class EnemyHealth;
class UIScreen;

// The scripted player of the autoplay, through the whole game as a player meets it. On the
// title it taps PLAY. In the tutorial it walks to the exit and closes each panel by what it
// teaches (a reload tap, fire, a strafe, a swap). In the headquarters, the firing range
// with its gun gallery, it walks to the weapon stand and taps the akimbo button of the
// pickup prompt to take a second gun, works through the range lane by lane in an order
// the seed shuffles, then takes the exit that starts a run: at each lane it walks
// to the firing line, turns to the target (the plate, or the head every other lane), holds
// still while automatic fire shoots at what the auto-aim locks, then holds the fire button;
// every second lane it holds the weapon button into slow motion and fires the special
// magazine out; every other lane ends with a tap of the weapon button to switch guns. In a
// combat level it turns on each enemy its waves wake (walking up to one out of reach, or
// round what keeps its shots off) and fires until it falls, and once none is left walks the navigation mesh to the exit, through
// the door the cleared waves open. On the level-completed screen it takes the free level, on a perk screen the first
// perk, on the game-over screen it restarts, each after a moment to read the screen. It only
// feeds the scripted input source (axes, buttons and a finger on the screen), on real time,
// so it plays whatever the game is made of; only the fire control setting it chooses, as a
// player would, to automatic fire.
class AutoplayBot {
public:
    AutoplayBot(engine::World& world, uint64_t seed);

    // Feeds the input of the coming frame; call before each World::Step.
    void Drive();

private:
    enum class Stage { Title, Loading, Tutorial, Headquarters, Combat, LevelCompleted, PerkChoice, GameOver };
    enum class Phase { WalkToLane, FaceTarget, FireButton, AutoFire, Overdrive, SpendSpecial, SwapGun, FetchGun, LeaveRange };

    Stage CurrentStage() const;
    void Enter(Stage stage);

    // The stages.
    void TapPlay();
    void WalkTheTutorial();
    void DoWhatThePanelTeaches(int panel);
    void TapEvery(const char* button);
    void PlayTheRange();
    void CrossTheLevel();
    void Fight(const EnemyHealth& enemy);
    void SwapWhenDry();
    // The nearest living enemy awake in the level, looked for again now and then.
    const EnemyHealth* NearestEnemy();
    void TakeTheFreeLevel();
    void TakeTheFirstButtonOf(const UIScreen* screen);

    // The range.
    void ChooseAutomaticFire();
    void FireByButton();
    void HoldIntoSlowMotion();
    void SpendSpecialMagazine();
    void FinishLane();
    void FetchGun();
    void LeaveRange();
    const engine::RectTransform* AkimboButton() const;
    void Begin(Phase phase);
    void NextLane();

    // Moving and looking.
    // Turns and tilts towards 'point'; true when facing it within a few degrees.
    bool Face(const engine::Vector3& point);
    float Tilt(const engine::Vector3& point);
    engine::Vector3 AimPoint() const;
    engine::Vector3 ShotOrigin();
    // Walks towards 'point' (through the range's cover gaps); true once there.
    bool WalkTo(const engine::Vector3& point);
    bool WalkStraightTo(const engine::Vector3& point, const engine::Vector3& next);
    // Walks the navigation mesh towards 'goal', planning again now and then; true once there.
    bool WalkMeshTo(const engine::Vector3& goal);
    void SidestepWhenStuck(const engine::Vector3& position);
    void Stop();
    // One button at a time is held down.
    void Hold(const char* button);
    void Release(const char* button);
    // A finger taps the middle of 'widget' for one frame, at most every little while.
    void Tap(const engine::RectTransform* widget);
    double PhaseSeconds() const;
    double StageSeconds() const;
    engine::Transform* Body();
    // The main camera: the view turns with the look, the body may not.
    const engine::Transform* Eyes() const;
    const engine::Transform* LevelExit();

    engine::World& world_;
    engine::ScriptedInput input_;
    engine::Random random_;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<EndZone> exit_; // of the level in play, looked for once a level
    engine::Handle<EnemyHealth> enemy_;
    double enemySought_ = -1.0;
    float enemyHealth_ = 0.0f; // as last seen, to tell a fight that goes nowhere
    double enemyHurt_ = 0.0;
    float ammoSeen_ = 0.0f; // the reserve, to tell a gun that fires no more
    double ammoSpent_ = 0.0;
    std::array<int, 6> laneOrder_{};
    int lanesVisited_ = 0;
    int lane_ = 0;
    Stage stage_ = Stage::Title;
    double stageStart_ = 0.0;
    Phase phase_ = Phase::FetchGun;
    double phaseStart_ = 0.0;
    double lastTap_ = -1.0;
    engine::NavMeshPath path_;
    int pathCorner_ = 0;
    double pathPlanned_ = -1.0;
    engine::Vector3 stuckFrom_;
    double stuckSince_ = 0.0;
    double sidestepUntil_ = -1.0;
    bool sidestepLeft_ = false;
    bool holding_ = false;
    bool pointerDown_ = false;
    bool choseAutomaticFire_ = false;
};

} // namespace slowfire
