#include "EventTally.h"
#include "Game.h"
#include "ToTheHeadquarters.h"
#include "Work.h"
#include "core/GameController.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"
#include "enemies/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/MissileAirStrike.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "world/Destructible.h"
#include "world/GlassPane.h"
#include "world/Target.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using slowfire::Game;
using slowfire::Projectile;

constexpr const char* kBulletTemplate = "PlayerBullet"; // what the SMGs and the launcher fire
constexpr int kTargets = 200;
constexpr int kTargetColumns = 20;
constexpr float kFrontRowZ = 14.0f;
constexpr float kTargetHeight = 1.55f;
constexpr int kLauncherBullets = 520;
constexpr float kBulletSpeed = 130.0f;
constexpr float kSlowMotionScale = 0.05f;
// Striking bullets start this far before the front row: about 50 frames of flight at 0.05.
constexpr float kStrikeDistance = 5.4f;
// Bullets fired into the sky fly this far: about 425 frames at 0.05.
constexpr float kSkyRange = 46.0f;
constexpr float kGlassPaneX = -2.0f; // the glass pane's frame stands in front of these columns
constexpr float kGlassPaneHalfWidth = 1.7f;
constexpr int kWarmUpFrames = 900; // longer than a sky flight: the launcher is in its steady state
constexpr int kFewestFlying = 450;
constexpr int kMostFlying = 500;
constexpr int kSubSteps = 6; // PlayerBullet's sub-step rays per frame
constexpr int kFramesToSeeAHitInFreezes = 240;
constexpr int kMostSetUpFrames = 180 * 60; // from the title to the headquarters

bool Flying(const Projectile& bullet)
{
    return bullet.gameObject().activeInHierarchy() && !bullet.hasHit && !bullet.isBeingDisable;
}

std::string BenchDataDir() { return (std::filesystem::temp_directory_path() / "slowfire-heavy-bench").string(); }

// The range from content/ with 200 training targets in rows behind the firing line (made to
// stand all run), the player holding two SMGs (akimbo) in slow motion with automatic fire and
// the fire button held, and a launcher on the firing line keeping its pooled bullets in the
// air: every frame it fires one bullet straight at a front-row target and one into the sky,
// and takes back the ones whose flight is over. About 450-500 bullets fly at once, half of
// those launched end on a target.
class HeavyRange {
public:
    bool Load()
    {
        if (!game.Load())
            return false;
        game.SetScreenSize(1280, 720);
        if (!bench::PlayToTheHeadquarters(game, kMostSetUpFrames))
            return false;
        const engine::Template* target = game.content().FindTemplate("TrainingTarget");
        const engine::Template* bullet = game.content().FindTemplate(kBulletTemplate);
        if (!target || !bullet)
            return false;
        engine::World& w = game.world();
        w.BeginBuild();
        PlaceTargets(*target);
        launcher_ = w.CreateGameObject("Launcher")->AddComponent<slowfire::ObjectPooler>();
        launcher_->itemsToPool.push_back({bullet, kLauncherBullets, false});
        w.EndBuild();
        for (engine::Transform* child : launcher_->transform().children())
            launched_.push_back(child->gameObject().GetComponent<Projectile>());
        for (int column = 0; column < kTargetColumns; ++column)
            if (std::abs(ColumnX(column) - kGlassPaneX) > kGlassPaneHalfWidth)
                clearColumns_.push_back(column);
        StandDownEnemies();
        return KeepThePlayerStanding() && ChooseAutomaticFire();
    }

    // Two SMGs in the hands: the loadout's SMG in the main hand, the stand's as the second.
    bool GoAkimboWithSMGs()
    {
        slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
        if (!hands)
            return false;
        for (int i = 0; i < 4 && !HoldsSMG(hands->HeldGun(false)); ++i) {
            hands->SwapWeapon();
            game.Step(Game::kFrameSeconds);
        }
        hands->weaponAvailable = game.world().Find("SMG Pickup");
        hands->SwitchWeapon(true);
        game.Step(Game::kFrameSeconds);
        return HoldsSMG(hands->HeldGun(false)) && HoldsSMG(hands->HeldGun(true));
    }

    // Plays until the launcher's flights are in their steady state, with the range's glass and
    // props broken and the world pool's blasts shown once, as after minutes of play. The pooled
    // bullets are not flown ahead: their pools prepared them at load.
    void WarmUp()
    {
        BreakTheRange();
        ShowEveryBlastOnce();
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Frame();
    }

    void Frame()
    {
        if (freezes)
            KeepInSlowMotion();
        else
            game.world().time.timeScale = kSlowMotionScale;
        Launch();
        game.Step(Game::kFrameSeconds);
    }

    // Every bullet of the world, the guns' pools included; taken once, after the warm-up.
    void GatherBullets() { bullets_ = game.world().FindObjectsOfType<Projectile>(true); }

    int BulletsInFlight() const
    {
        int flying = 0;
        for (const Projectile* bullet : bullets_)
            flying += Flying(*bullet) ? 1 : 0;
        return flying;
    }

    Game game{5, BenchDataDir(), slowfire::SoundOutput::Silent};
    engine::ScriptedInput input{game.world()};
    // In the time manager's slow motion, whose every shot freezes time for half a real second;
    // otherwise time is held at the slow-motion scale and never freezes.
    bool freezes = true;

private:
    // Breaking wakes the pieces (which allocates), once: the glass pane and the props go first.
    void BreakTheRange()
    {
        engine::World& w = game.world();
        if (auto* glass = w.FindObjectOfType<slowfire::GlassPane>())
            glass->Shatter(glass->transform().position(), Vector3::forward());
        for (slowfire::Destructible* prop : w.FindObjectsOfType<slowfire::Destructible>())
            prop->DestroyObject(prop->transform().position(), 1.0f);
    }

    // The range's air-support drill drops two missiles every six game seconds (two real
    // minutes at 0.05), each blast taken in turn from the world pool, and a blast shown for the
    // first time wakes (which allocates): the pool's blasts are shown once first.
    void ShowEveryBlastOnce()
    {
        const auto* strike = game.world().FindObjectOfType<slowfire::MissileAirStrike>();
        slowfire::ObjectPooler* pool = slowfire::GameController::Current()->WorldItemPool();
        if (!strike || !pool)
            return;
        for (int i = 0; i < pool->PoolSize(strike->blastEffect); ++i)
            if (engine::GameObject* blast = pool->GetPooledObject(strike->blastEffect))
                blast->SetActive(true);
    }

    static float ColumnX(int column) { return -9.5f + static_cast<float>(column); }

    void PlaceTargets(const engine::Template& target)
    {
        for (int i = 0; i < kTargets; ++i) {
            const Vector3 at{ColumnX(i % kTargetColumns), kTargetHeight, kFrontRowZ + 1.5f * (i / kTargetColumns)};
            engine::GameObject* placed = game.world().Instantiate(target, at, engine::Quaternion::identity());
            placed->GetComponent<slowfire::Target>()->maxHealth = 1.0e9f; // stands all run
        }
    }

    // Among the targets the range's enemies would walk into the launcher's lanes and take its
    // bullets; enemies_bench measures them.
    void StandDownEnemies()
    {
        for (slowfire::EnemyHealth* enemy : game.world().FindObjectsOfType<slowfire::EnemyHealth>())
            enemy->gameObject().SetActive(false);
    }

    // Minutes of fire from both guns wear the player down (their bullets strike the hands'
    // pickup trigger on the way out), and the fight must go on.
    bool KeepThePlayerStanding()
    {
        auto* player = game.world().FindObjectOfType<slowfire::PlayerHealth>();
        if (player)
            player->SetGodMode(true);
        return player != nullptr;
    }

    bool ChooseAutomaticFire()
    {
        noCoolDown_.RuntimeValue = 1;
        noCoolDown_.InitialValue = 1;
        slowfire::TouchInputManager* controls = slowfire::TouchInputManager::Instance();
        if (!controls || !controls->fireControlType)
            return false;
        controls->fireControlType->InitialValue = 1;
        controls->UpdateFireControlType();
        return true;
    }

    static bool HoldsSMG(const slowfire::Weapon* gun)
    {
        return gun && gun->currentWeaponType == slowfire::WeaponType::SMG;
    }

    void KeepInSlowMotion()
    {
        slowfire::TimeManager* time = slowfire::TimeManager::Instance();
        if (!time)
            return;
        time->unlockSlowMoCoolDown = &noCoolDown_;
        if (!slowfire::TimeManager::inSlowMo)
            time->DoSlowMotion();
    }

    // Like a gun, the launcher fires on game time: not while time stands still.
    void Launch()
    {
        for (Projectile* bullet : launched_)
            if (bullet->gameObject().activeSelf() && !Flying(*bullet))
                bullet->gameObject().SetActive(false); // back to the pool
        if (game.world().time.deltaTime <= 0.0f)
            return;
        const float x = ColumnX(clearColumns_[static_cast<size_t>(next_++) % clearColumns_.size()]);
        const Vector3 from{x, kTargetHeight, kFrontRowZ - kStrikeDistance};
        Fire(from, Vector3::forward(), kStrikeDistance * 2.0f);
        Fire(from, Vector3{0.0f, 1.0f, 1.0f}.normalized(), kSkyRange);
    }

    void Fire(const Vector3& from, const Vector3& direction, float range)
    {
        engine::GameObject* bullet = launcher_->GetPooledObject(0);
        if (!bullet)
            return;
        auto* projectile = bullet->GetComponent<Projectile>();
        projectile->speed = kBulletSpeed;
        projectile->range = range;
        bullet->transform().SetPositionAndRotation(from, engine::Quaternion::LookRotation(direction));
        bullet->SetActive(true);
    }

    slowfire::ObjectPooler* launcher_ = nullptr;
    std::vector<Projectile*> launched_;
    std::vector<Projectile*> bullets_;
    std::vector<int> clearColumns_; // target columns with nothing between the launcher and them
    slowfire::IntVariable noCoolDown_;
    int next_ = 0;
};

// Flying bullets, time moving, rays and hits over the measured frames.
struct FrameTally {
    void Count(int flying, bool timeMoved, bool hit)
    {
        ++frames;
        framesTimeMoved += timeMoved ? 1 : 0;
        flyingBullets += flying;
        rays += timeMoved ? flying * kSubSteps : 0;
        minFlying = std::min(minFlying, flying);
        maxFlying = std::max(maxFlying, flying);
        framesWithHits += hit ? 1 : 0;
    }

    // With the freezes time stands still in most frames, and so do the bullets.
    void Report(benchmark::State& state, int64_t hits, bool freezes) const
    {
        const double perFrame = 1.0 / static_cast<double>(frames);
        bench::ReportWork(state, "bullets flying", static_cast<double>(flyingBullets) * perFrame,
                          minFlying >= kFewestFlying && maxFlying <= kMostFlying);
        state.counters["bullets flying min"] = minFlying;
        state.counters["bullets flying max"] = maxFlying;
        bench::ReportWork(state, "frames time moved", static_cast<double>(framesTimeMoved) * perFrame,
                          freezes || framesTimeMoved == frames);
        state.counters["rays/frame"] = static_cast<double>(rays) * perFrame;
        state.counters["hits/frame"] = static_cast<double>(hits) * perFrame;
        bench::ReportWork(state, "frames with hits", static_cast<double>(framesWithHits) * perFrame,
                          freezes ? bench::SeenIn(framesWithHits, frames, kFramesToSeeAHitInFreezes)
                                  : framesWithHits == frames);
    }

    int64_t frames = 0;
    int64_t framesTimeMoved = 0;
    int64_t flyingBullets = 0; // summed over frames, counted before each
    int64_t rays = 0;          // sub-step rays of the bullets flying when time moved
    int minFlying = 1 << 30;
    int maxFlying = 0;
    int64_t framesWithHits = 0;
};

// range(0) 0: no freeze, so time moves at 0.05 in every frame; 1: the shot freezes as the
// game has them (with both guns firing, time mostly stands still).
void BM_HeavyRangeFrame(benchmark::State& state)
{
    const bool freezes = state.range(0) == 1;
    HeavyRange range;
    range.freezes = freezes;
    if (!range.Load() || !range.GoAkimboWithSMGs()) {
        state.SkipWithError("the heavy range did not set up");
        return;
    }
    range.input.PressButton("Fire");
    range.WarmUp();
    range.GatherBullets();
    bench::EventTally hits{slowfire::Projectile::OnHitInfo};
    FrameTally frames;
    const engine::Time& clock = range.game.world().time;
    using Clock = std::chrono::steady_clock;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        const int flying = range.BulletsInFlight();
        const int64_t hitsBefore = hits.count;
        const Clock::time_point start = Clock::now();
        range.Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frames.Count(flying, clock.deltaTime > 0.0f, hits.count > hitsBefore);
    }
    allocations.ReportPer(state, "frame", frames.frames);
    frames.Report(state, hits.count, freezes);
}
BENCHMARK(BM_HeavyRangeFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
BENCHMARK_MAIN();
