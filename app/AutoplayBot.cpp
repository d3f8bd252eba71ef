#include "AutoplayBot.h"

#include "FiringRange.h"
#include "enemies/EnemyHealth.h"
#include "flow/GameManager.h"
#include "flow/PlayAnimationTitleButton.h"
#include "levels/EndZone.h"
#include "levels/LevelSelector.h"
#include "levels/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerRig.h"
#include "player/SettingsManager.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "weapons/AmmoManager.h"

#include <cmath>

#include <utility>

namespace slowfire {
namespace {

// Real seconds of each step of the routine.
constexpr double kFireButtonSeconds = 1.2;
constexpr double kAutoFireSeconds = 2.0; // first, while the spread is narrow: automatic fire waits out its recovery
constexpr double kOverdriveHoldSeconds = 1.8; // past the weapon button's hold time
constexpr double kSlowMotionOnsetSeconds = 0.5;
constexpr double kGiveUpSpendingSeconds = 12.0;
constexpr float kNormalTimeScale = 0.999f;
constexpr double kGiveUpWalkingSeconds = 15.0; // something blocks the way: go on regardless
constexpr float kArrivedMetres = 0.4f;
constexpr float kFacingDegrees = 3.0f;
constexpr float kTurnGain = 0.35f;      // share of the remaining angle turned per frame
constexpr float kMaxTurnPerFrame = 8.0f; // "Mouse X"/"Mouse Y" units
constexpr float kEyeHeight = 1.7f;       // metres above the feet

constexpr double kTapInterval = 0.5;         // real seconds between two taps on a screen
constexpr double kReadingSeconds = 1.0;      // a screen of choices is read before a tap
constexpr double kReplanSeconds = 1.0;       // a path over the mesh is planned again this often
constexpr float kMeshSearchMetres = 4.0f;
constexpr float kCornerMetres = 0.8f;
constexpr int kLevelScenePosition = 1;
constexpr double kEnemySearchSeconds = 0.5;
constexpr float kFightingMetres = 12.0f; // closer than this it stands and shoots
constexpr double kStalledSeconds = 3.0;  // no hit for this long: something is in the way
constexpr double kStuckSeconds = 1.5;    // walking without getting anywhere for this long...
constexpr float kStuckMetres = 0.3;
constexpr double kSidestepSeconds = 0.8; // ...steps aside for this long
constexpr float kCloseMetres = 6.0f;     // a stalled fight this close circles the enemy instead
constexpr float kPointBlankMetres = 3.0f; // closer than this the gun beside the eyes misses: back off
constexpr double kCircleSeconds = 2.0;    // one way round, then the other
constexpr double kDryFireSeconds = 3.0;   // fire held without spending: the gun is spent or broken

constexpr const char* kFire = "Fire";
constexpr const char* kWeaponButton = "Change Weapon";
constexpr const char* kReload = "Reload";
// The tutorial's panels, and what closes each; the others close on a reload tap.
constexpr int kFirePanel = 1;
constexpr int kStrafePanel = 2;
constexpr int kSwapPanel = 4;
constexpr int kTapFinger = 3;
constexpr int kAutomaticFire = 1; // the fire control setting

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
    if (!choseAutomaticFire_)
        ChooseAutomaticFire();
    // A tap on the screen lasts one frame.
    if (pointerDown_) {
        input_.TouchUp(kTapFinger);
        pointerDown_ = false;
    }
    const Stage stage = CurrentStage();
    if (stage != stage_)
        Enter(stage);
    switch (stage_) {
    case Stage::Title: TapPlay(); break;
    case Stage::Loading: Stop(); break;
    case Stage::Tutorial: WalkTheTutorial(); break;
    case Stage::Headquarters: PlayTheRange(); break;
    case Stage::Combat: CrossTheLevel(); break;
    case Stage::LevelCompleted: TakeTheFreeLevel(); break;
    case Stage::PerkChoice: TakeTheFirstButtonOf(GameManager::Instance()->perkScreen.Get()); break;
    case Stage::GameOver: TakeTheFirstButtonOf(GameManager::Instance()->GameOverScreen.Get()); break;
    }
}

// Where the game is, as its controller and screens say.
AutoplayBot::Stage AutoplayBot::CurrentStage() const
{
    const GameManager* game = GameManager::Instance();
    if (!game || !game->gameInitialized)
        return Stage::Title;
    const UIManager* ui = UIManager::Instance();
    const UIScreen* screen = ui ? ui->CurrentScreen() : nullptr;
    if (screen && screen == game->LevelCompleted.Get())
        return Stage::LevelCompleted;
    if (screen && screen == game->perkScreen.Get())
        return Stage::PerkChoice;
    if (screen && screen == game->GameOverScreen.Get())
        return Stage::GameOver;
    const engine::Scene* level = world_.scenes().GetSceneAt(kLevelScenePosition);
    if (!level || level->buildIndex() != game->currentLevelSceneIndex())
        return Stage::Loading;
    if (level->buildIndex() == game->museumLevelIndex)
        return Stage::Headquarters;
    return game->tutorialDone ? Stage::Combat : Stage::Tutorial;
}

void AutoplayBot::Enter(Stage stage)
{
    Stop();
    Release(kFire);
    stage_ = stage;
    stageStart_ = world_.time.unscaledTime;
    pathPlanned_ = -1.0;
    if (stage == Stage::Headquarters) {
        lanesVisited_ = 0;
        lane_ = laneOrder_[0];
        Begin(Phase::FetchGun);
    }
}

void AutoplayBot::TapPlay()
{
    const auto* play = world_.FindObjectOfType<PlayAnimationTitleButton>();
    Tap(play ? play->GetComponent<engine::RectTransform>() : nullptr);
}

// Towards the exit; each open panel is closed by doing what it teaches (the last one, which
// teaches the hold into slow motion, also takes a reload tap: the walk out stays at full pace).
void AutoplayBot::WalkTheTutorial()
{
    const auto* tutorial = world_.FindObjectOfType<TutorialManager>();
    if (tutorial && tutorial->panelOpen()) {
        Stop();
        DoWhatThePanelTeaches(tutorial->progress);
        return;
    }
    if (const engine::Transform* exit = LevelExit())
        WalkMeshTo(exit->position());
}

void AutoplayBot::DoWhatThePanelTeaches(int panel)
{
    switch (panel) {
    case kFirePanel: TapEvery(kFire); break;
    case kStrafePanel: input_.SetAxis("Horizontal", 1.0f); break;
    case kSwapPanel: TapEvery(kWeaponButton); break;
    default: TapEvery(kReload); break;
    }
}

void AutoplayBot::TapEvery(const char* button)
{
    if (world_.time.unscaledTime - lastTap_ <= kTapInterval)
        return;
    input_.TapButton(button);
    lastTap_ = world_.time.unscaledTime;
}

void AutoplayBot::PlayTheRange()
{
    switch (phase_) {
    case Phase::WalkToLane:
        if (WalkTo(FiringRange::LanePosition(lane_)) || PhaseSeconds() > kGiveUpWalkingSeconds)
            Begin(Phase::FaceTarget);
        break;
    case Phase::FaceTarget:
        if (Face(AimPoint()))
            Begin(Phase::AutoFire);
        break;
    case Phase::FireButton:
        FireByButton();
        break;
    case Phase::AutoFire:
        Face(AimPoint());
        if (PhaseSeconds() > kAutoFireSeconds)
            Begin(Phase::FireButton);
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
        FetchGun();
        break;
    case Phase::LeaveRange:
        LeaveRange();
        break;
    }
}

// The waves first: the exit opens once they are cleared.
void AutoplayBot::CrossTheLevel()
{
    if (const EnemyHealth* enemy = NearestEnemy()) {
        Fight(*enemy);
        return;
    }
    Release(kFire);
    if (const engine::Transform* exit = LevelExit())
        WalkMeshTo(exit->position());
}

void AutoplayBot::Fight(const EnemyHealth& enemy)
{
    const engine::GameObject* aim = enemy.aimingPoint.Get();
    const engine::Vector3 target = aim ? aim->transform().position() : enemy.transform().position();
    if (enemy.currentHealth < enemyHealth_) {
        enemyHealth_ = enemy.currentHealth;
        enemyHurt_ = world_.time.unscaledTime;
    }
    const engine::Transform* body = Body();
    const float distance = body ? engine::Vector3::Distance(body->position(), target) : 0.0f;
    const double stalledFor = world_.time.unscaledTime - enemyHurt_ - kStalledSeconds;
    if (distance > kFightingMetres || (stalledFor > 0.0 && distance > kCloseMetres)) {
        // Closing in on a fight that stalled keeps the trigger down: the circling round it
        // takes the body in and out of that distance.
        if (distance > kFightingMetres)
            Release(kFire);
        WalkMeshTo(target);
        return;
    }
    Stop();
    if (stalledFor > 0.0) {
        const bool clockwise = static_cast<int>(stalledFor / kCircleSeconds) % 2 == 0;
        input_.SetAxis("Horizontal", clockwise ? 1.0f : -1.0f);
    }
    if (distance < kPointBlankMetres)
        input_.SetAxis("Vertical", -1.0f);
    if (Face(target)) {
        Hold(kFire);
        SwapWhenDry();
    }
}

// A gun that no longer spends the reserve while its trigger is held gives way to the other.
void AutoplayBot::SwapWhenDry()
{
    const AmmoManager* ammo = AmmoManager::Instance();
    const double now = world_.time.unscaledTime;
    if (!ammo || ammo->totalAmmo != ammoSeen_) {
        ammoSeen_ = ammo ? ammo->totalAmmo : 0.0f;
        ammoSpent_ = now;
        return;
    }
    if (now - ammoSpent_ < kDryFireSeconds)
        return;
    Release(kFire);
    input_.TapButton(kWeaponButton);
    ammoSpent_ = now;
}

// Walks the world's objects rather than asking for a list: nothing is allocated in play.
const EnemyHealth* AutoplayBot::NearestEnemy()
{
    const EnemyHealth* current = enemy_.Get();
    const bool fighting = current && !current->isDead && current->gameObject().activeInHierarchy();
    if ((fighting || !current) && world_.time.unscaledTime - enemySought_ < kEnemySearchSeconds)
        return current;
    enemySought_ = world_.time.unscaledTime;
    enemy_ = nullptr;
    const engine::Transform* body = Body();
    const engine::Scene* level = world_.scenes().GetSceneAt(kLevelScenePosition);
    float nearest = 0.0f;
    for (const auto& object : world_.objects()) {
        if (!body || object->IsDestroyed() || !object->activeInHierarchy() || object->scene() != level)
            continue;
        EnemyHealth* enemy = object->GetComponent<EnemyHealth>();
        if (!enemy || enemy->isDead)
            continue;
        const float distance = engine::Vector3::Distance(body->position(), object->transform().position());
        if (!enemy_ || distance < nearest) {
            enemy_ = enemy;
            nearest = distance;
        }
    }
    if (enemy_.Get() != current) {
        enemyHealth_ = enemy_ ? enemy_->currentHealth : 0.0f;
        enemyHurt_ = world_.time.unscaledTime;
    }
    return enemy_.Get();
}

void AutoplayBot::TakeTheFreeLevel()
{
    Stop();
    if (StageSeconds() < kReadingSeconds)
        return;
    const LevelSelector* selector = GameManager::Instance()->levelSelector.Get();
    const engine::Button* free = selector && selector->buttons.size() > 1 ? selector->buttons[1].Get() : nullptr;
    if (free && free->interactable)
        Tap(free->GetComponent<engine::RectTransform>());
}

void AutoplayBot::TakeTheFirstButtonOf(const UIScreen* screen)
{
    Stop();
    if (StageSeconds() < kReadingSeconds)
        return;
    const engine::Button* button = screen ? screen->GetComponentInChildren<engine::Button>() : nullptr;
    Tap(button ? button->GetComponent<engine::RectTransform>() : nullptr);
}

// As a player sets it in the settings, once they are loaded: the gun fires by itself at a
// locked target. The choice is not saved, so the player's own settings stay as they were.
void AutoplayBot::ChooseAutomaticFire()
{
    SettingsManager* settings = world_.FindObjectOfType<SettingsManager>();
    if (!settings || !settings->loaded())
        return;
    settings->SetFireControlType(kAutomaticFire);
    choseAutomaticFire_ = true;
}

void AutoplayBot::FireByButton()
{
    Face(AimPoint());
    Hold(kFire);
    if (PhaseSeconds() <= kFireButtonSeconds)
        return;
    Release(kFire);
    Begin(lanesVisited_ % 2 == 0 ? Phase::Overdrive : Phase::SwapGun);
}

void AutoplayBot::HoldIntoSlowMotion()
{
    Hold(kWeaponButton);
    if (PhaseSeconds() <= kOverdriveHoldSeconds)
        return;
    Release(kWeaponButton);
    Begin(Phase::SpendSpecial);
}

// Fires the special magazine out: slow motion ends with its last bullet (or never began,
// the slow motion cooling down).
void AutoplayBot::SpendSpecialMagazine()
{
    Face(AimPoint());
    Hold(kFire);
    const bool slow = world_.time.timeScale < kNormalTimeScale;
    if ((slow || PhaseSeconds() < kSlowMotionOnsetSeconds) && PhaseSeconds() < kGiveUpSpendingSeconds)
        return;
    Release(kFire);
    Begin(Phase::SwapGun);
}

// Every other lane ends with a tap of the weapon button.
void AutoplayBot::FinishLane()
{
    if (lanesVisited_ % 2 == 1)
        input_.TapButton(kWeaponButton);
    NextLane();
}

// At the stand, the prompt offers the gun in reach: its akimbo button takes it as the
// second gun.
void AutoplayBot::FetchGun()
{
    const bool there = WalkTo(FiringRange::PickupPosition());
    const engine::RectTransform* button = AkimboButton();
    if (there && button) {
        lastTap_ = -1.0;
        Tap(button);
        Begin(Phase::WalkToLane);
    } else if (PhaseSeconds() > kGiveUpWalkingSeconds) {
        Begin(Phase::WalkToLane);
    }
}

// A whole pass over the lanes done: out through the exit that starts a run.
void AutoplayBot::LeaveRange()
{
    if (const engine::Transform* exit = LevelExit())
        WalkTo(exit->position());
}

const engine::RectTransform* AutoplayBot::AkimboButton() const
{
    const UIManager* ui = UIManager::Instance();
    const engine::GameObject* button = ui ? ui->akimboSelection.Get() : nullptr;
    return button && button->activeInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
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
    if (lanesVisited_ >= static_cast<int>(laneOrder_.size())) {
        Begin(Phase::LeaveRange);
        return;
    }
    lane_ = laneOrder_[static_cast<size_t>(lanesVisited_) % laneOrder_.size()];
    Begin(Phase::WalkToLane);
}

bool AutoplayBot::Face(const engine::Vector3& point)
{
    const engine::Transform* eyes = Eyes();
    if (!eyes)
        return false;
    const float current = YawTowards(eyes->forward());
    const float wanted = YawTowards(point - ShotOrigin());
    const float turn = engine::Mathf::DeltaAngle(current, wanted);
    input_.NudgeAxis("Mouse X", engine::Mathf::Clamp(turn * kTurnGain, -kMaxTurnPerFrame, kMaxTurnPerFrame));
    const float tilt = Tilt(point);
    return std::fabs(turn) < kFacingDegrees && std::fabs(tilt) < kFacingDegrees;
}

// Raises or lowers the eyes towards 'point'; returns the angle still to go, degrees.
float AutoplayBot::Tilt(const engine::Vector3& point)
{
    const engine::Transform* eyes = Eyes();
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

// Where the view is taken from: the gun sits just below the eyes, and the hands turn it
// onto what the auto-aim locks.
engine::Vector3 AutoplayBot::ShotOrigin()
{
    const engine::Transform* eyes = Eyes();
    return eyes ? eyes->position() : engine::Vector3{};
}

// The plate, or on every other lane the head.
engine::Vector3 AutoplayBot::AimPoint() const
{
    const engine::Vector3 plate = FiringRange::TargetPosition(lane_);
    return lanesVisited_ % 2 == 1 ? plate + engine::Vector3{0.0f, FiringRange::kHeadAbovePlate, 0.0f} : plate;
}

bool AutoplayBot::WalkTo(const engine::Vector3& point)
{
    const engine::Transform* body = Body();
    return body && WalkStraightTo(point, FiringRange::NextWaypoint(body->position(), point));
}

// Towards 'next' on the way to 'point'; true once at 'point'.
bool AutoplayBot::WalkStraightTo(const engine::Vector3& point, const engine::Vector3& next)
{
    engine::Transform* body = Body();
    if (!body || !Eyes())
        return false;
    engine::Vector3 left = point - body->position();
    left.y = 0.0f;
    if (left.magnitude() < kArrivedMetres) {
        Stop();
        return true;
    }
    engine::Vector3 offset = next - body->position();
    offset.y = 0.0f;
    engine::Vector3 eyeLevel = next;
    eyeLevel.y = body->position().y + kEyeHeight; // walk looking level
    const bool facing = Face(eyeLevel);
    const float turn = std::fabs(engine::Mathf::DeltaAngle(YawTowards(Eyes()->forward()), YawTowards(offset)));
    // Slow down near the point so as not to overshoot it.
    const float pace = engine::Mathf::Clamp(left.magnitude(), 0.3f, 1.0f);
    input_.SetAxis("Vertical", facing || turn < 30.0f ? pace : 0.2f);
    return false;
}

bool AutoplayBot::WalkMeshTo(const engine::Vector3& goal)
{
    const engine::Transform* body = Body();
    if (!body)
        return false;
    if (pathPlanned_ < 0.0 || world_.time.unscaledTime - pathPlanned_ > kReplanSeconds) {
        engine::NavMeshHit from;
        engine::NavMeshHit to;
        const bool onMesh = engine::NavMesh::SamplePosition(body->position(), from, kMeshSearchMetres) &&
                            engine::NavMesh::SamplePosition(goal, to, kMeshSearchMetres);
        if (!onMesh || !engine::NavMesh::CalculatePath(from.position, to.position, path_))
            path_.Clear();
        pathCorner_ = 0;
        pathPlanned_ = world_.time.unscaledTime;
    }
    const auto corners = path_.corners();
    while (pathCorner_ + 1 < static_cast<int>(corners.size())) {
        engine::Vector3 gap = corners[static_cast<size_t>(pathCorner_)] - body->position();
        gap.y = 0.0f;
        if (gap.magnitude() > kCornerMetres)
            break;
        ++pathCorner_;
    }
    const engine::Vector3 next = corners.empty() ? goal : corners[static_cast<size_t>(pathCorner_)];
    const bool there = WalkStraightTo(goal, next);
    if (!there)
        SidestepWhenStuck(body->position());
    return there;
}

// Something the mesh does not know of (a prop, a terminal) holds the body: a step back and
// aside, to the left and the right in turn, and the path is planned again.
void AutoplayBot::SidestepWhenStuck(const engine::Vector3& position)
{
    const double now = world_.time.unscaledTime;
    const bool sidestepping = now < sidestepUntil_;
    input_.SetAxis("Horizontal", sidestepping ? (sidestepLeft_ ? -1.0f : 1.0f) : 0.0f);
    if (sidestepping) {
        input_.SetAxis("Vertical", -0.5f); // and back, out of a corner
        return;
    }
    if (engine::Vector3::Distance(position, stuckFrom_) > kStuckMetres) {
        stuckFrom_ = position;
        stuckSince_ = now;
        return;
    }
    if (now - stuckSince_ < kStuckSeconds)
        return;
    sidestepLeft_ = !sidestepLeft_;
    sidestepUntil_ = now + kSidestepSeconds;
    stuckSince_ = now + kSidestepSeconds;
    pathPlanned_ = -1.0;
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

double AutoplayBot::StageSeconds() const { return world_.time.unscaledTime - stageStart_; }

void AutoplayBot::Tap(const engine::RectTransform* widget)
{
    if (!widget || !widget->gameObject().activeInHierarchy() || world_.time.unscaledTime - lastTap_ < kTapInterval)
        return;
    const std::array<engine::Vector2, 4> corners = widget->ScreenCorners();
    input_.TouchDown(kTapFinger, (corners[0] + corners[2]) * 0.5f);
    pointerDown_ = true;
    lastTap_ = world_.time.unscaledTime;
}

// The exit zone of the level being played.
const engine::Transform* AutoplayBot::LevelExit()
{
    const engine::Scene* level = world_.scenes().GetSceneAt(kLevelScenePosition);
    if (exit_ && exit_->gameObject().scene() == level)
        return &exit_->transform();
    exit_ = nullptr;
    for (EndZone* exit : world_.FindObjectsOfType<EndZone>())
        if (exit->gameObject().scene() == level)
            exit_ = exit;
    return exit_ ? &exit_->transform() : nullptr;
}

const engine::Transform* AutoplayBot::Eyes() const
{
    const engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

engine::Transform* AutoplayBot::Body()
{
    if (!player_) {
        const PlayerRig* rig = world_.FindObjectOfType<PlayerRig>();
        if (rig && rig->walker)
            player_ = &rig->walker->gameObject();
    }
    return player_ ? &player_->transform() : nullptr;
}

} // namespace slowfire
