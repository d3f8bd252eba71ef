#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldReset.h"

namespace slowfire {

class ObjectPooler;

// Fixed indices of the game-wide pool of world effects and items that bullets, the bullet-stop
// field and the perks draw from (the surface impact, and the blast of explosives at 5, are each
// bullet's defaultHitParticle).
namespace WorldItem {
constexpr int Blood = 1;        // on a body
constexpr int SecondImpact = 2; // under the surface impact of a default hit
constexpr int BulletStop = 3;
constexpr int ShieldSpark = 4;
constexpr int ExplosiveProjectile = 6; // the explosive-death perk's blast
constexpr int PiercingProjectile = 7;  // the piercing-shot perk's bullet
} // namespace WorldItem

// The persistent game controller as the subsystems below the run flow call it; GameManager
// implements it and takes the role when it becomes the single instance.
class GameController {
public:
    // The game-wide pool of world effects, or null.
    virtual ObjectPooler* WorldItemPool() const = 0;
    // The game-wide pool of collectibles that loot drops hand out, or null.
    virtual ObjectPooler* CollectibleItemPool() const = 0;
    // The bullet-stop pickup was taken.
    virtual void GetAbility() = 0;
    // An enemy died.
    virtual void PlayKillSound() = 0;
    // A next-level button was pressed (fromSave false), or a saved run resumes (true).
    virtual void GenerateNextLevel(int index, bool fromSave) = 0;
    // The player died: the run ends.
    virtual void CallGameOver() = 0;
    // Exit zones: the headquarters' starts a run, the tutorial's leads to the headquarters,
    // a combat level's completes it.
    virtual void GenerateFirstLevel() = 0;
    virtual void DestroyTutorialLevel() = 0;
    virtual void ChangeLevel() = 0;
    // The tutorial's last part closed.
    virtual void DestroyTutorial() = 0;
    // The save forgets the tutorial: it runs again at the next start of the game scene.
    virtual void ResetTutorial() = 0;
    // Levels completed in this run.
    virtual int LevelCompletedCount() const = 0;

    // The world's controller, or null when none lives.
    static GameController* Current() { return dynamic_cast<GameController*>(current->Get()); }

protected:
    ~GameController() = default;
    static void TakeRole(engine::Component& controller) { *current = &controller; }

private:
    static inline engine::WorldStatic<engine::Handle<engine::Component>> current{engine::Handle<engine::Component>{}};
};

} // namespace slowfire
