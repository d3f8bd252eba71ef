/*
 * Tests how the loot manager hides guns in terminals and what a terminal does when the player
 * walks in. The manager picks a spot, places an inactive gun in the terminal above it and uses a
 * counter to decide when the next gun is due. Entering a terminal plays its unlock animation,
 * whose event reveals the gun, while an empty terminal drops ammunition and moves the counter on.
 * The tests control this by storing spots, ending waves, raising the level-unloaded signal and
 * moving the player.
 */
#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "platform/physics/SphereCollider.h"
#include "progression/DataPoint.h"
#include "progression/DataPointEventHandler.h"
#include "progression/LootDrop.h"
#include "progression/LootManager.h"
#include "signals/GameManagerSignals.h"
#include "support/rig/GunRig.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using slowfire::DataPoint;
using testing_support::kRigFrame;

constexpr float kSpawnEventTime = 0.5f; // seconds into the unlock animation

// The state and its clip share one name, and the length is in seconds.
engine::AnimatorState Clip(const char* name, float length)
{
    engine::AnimatorState state;
    state.name = state.clip.name = name;
    state.clip.length = length;
    return state;
}

// Loot terminals (each with a loot spot under it, an unlock animation whose event reveals the
// gun and an ammunition drop), the loot manager over the rig's catalogue, and the player.
class LootTerminalTest : public testing::Test {
protected:
    LootTerminalTest()
    {
        // The sink captures this fixture, so the destructor has to remove it; otherwise later log
        // lines would reach a destroyed object. Each line is copied into a string because the view
        // may not outlive the call.
        engine::Debug::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        engine::AnimatorLayer& layer = terminalAnimations.layers.emplace_back();
        layer.name = "Base";
        layer.states = {Clip("Idle", 1.0f), Clip("Unlock", 1.0f), Clip("Lock", 1.0f)};
        // Index 1 is the "Unlock" state, so only opening a terminal fires the event.
        layer.states[1].clip.events.push_back({kSpawnEventTime, "Spawn", {}});
        ammoTemplate = {"Ammo", [](engine::World& w) { return w.CreateGameObject("Ammo"); }};
        ammoTable.loots = {slowfire::Loot{0, 100.0f, 2, 2}};
        // Saves go to a temporary folder, so tests neither read nor change a real save.
        save.UseDataFolder(folder);
        save.Load(false);
        world.BeginBuild();
        auto* pool = world.CreateGameObject("Collectibles")->AddComponent<slowfire::ObjectPooler>();
        pool->itemsToPool = {{&ammoTemplate, 8, false}};
        world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>()->collectibleItemPool = pool;
        for (int i = 0; i < 3; ++i)
            AddTerminal(i);
        // A spot with no terminal above it, for the error case.
        bareSpot = world.CreateGameObject("BareSpot");
        loot = world.CreateGameObject("Loot")->AddComponent<slowfire::LootManager>();
        loot->playerSave = &save;
        // Each level's table holds a single gun, so the choice within a table is fixed.
        loot->allLevelLootTables = {{"Level 1", {&assets.guns[1]}}, {"Level 2", {&assets.guns[2]}}};
        player = world.CreateGameObject("Player");
        player->SetTag("Player");
        // The terminals stand at x 0, 10 and 20 with z 0, so 50 units back the player is clear of
        // all their triggers.
        player->transform().SetPosition({0.0f, 0.0f, -50.0f});
        player->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        world.EndBuild();
        world.Step(kRigFrame);
    }
    ~LootTerminalTest() override { engine::Debug::SetSink({}); }

    void AddTerminal(int i)
    {
        engine::GameObject* object = world.CreateGameObject("Terminal" + std::to_string(i));
        object->transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        DataPoint* terminal = object->AddComponent<DataPoint>();
        engine::GameObject* model = world.CreateGameObject("Model");
        model->transform().SetParent(&object->transform(), false);
        // The animator and the event handler sit on the same child object. The handler passes the
        // animation event on to the terminal on the parent.
        auto* animator = model->AddComponent<engine::Animator>();
        animator->controller = &terminalAnimations;
        terminal->animator = animator;
        model->AddComponent<slowfire::DataPointEventHandler>()->dataPoint = terminal;
        auto* drop = object->AddComponent<slowfire::LootDrop>();
        drop->sentinelLootTable = &ammoTable;
        terminal->ammoDrop = drop;
        engine::GameObject* spot = world.CreateGameObject("Spot");
        // The spot is a child of the terminal's object; this link ties a spot to the terminal that
        // will hold its gun.
        spot->transform().SetParent(&object->transform(), false);
        terminals.push_back(terminal);
        spots.push_back(spot);
    }

    // The player walks into a terminal, and out again.
    void Visit(const DataPoint& terminal)
    {
        // A step follows each move so that physics can notice the entry and then the exit. Without
        // going out again, a second visit would not be a new entry.
        player->transform().SetPosition(terminal.transform().position());
        world.Step(kRigFrame);
        player->transform().SetPosition({0.0f, 0.0f, -50.0f});
        world.Step(kRigFrame);
    }

    int GunsHidden() const
    {
        return static_cast<int>(std::count_if(terminals.begin(), terminals.end(),
                                              [](const DataPoint* t) { return static_cast<bool>(t->spawnObject); }));
    }

    // Returns the first terminal holding a gun, or null when there is none, so tests assert on
    // GunsHidden before using the result.
    DataPoint* TerminalWithGun() const
    {
        for (DataPoint* terminal : terminals)
            if (terminal->spawnObject)
                return terminal;
        return nullptr;
    }

    // Order matters here: the data folder is built from the temporary path, and the save, gun
    // assets and tables outlive the world whose objects point to them.
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    slowfire::SaveTemplate save;
    testing_support::GunAssets assets;
    engine::AnimatorController terminalAnimations;
    engine::Template ammoTemplate;
    slowfire::LootTable ammoTable;
    engine::World world;
    std::vector<DataPoint*> terminals;
    std::vector<engine::GameObject*> spots;
    engine::GameObject* bareSpot = nullptr;
    engine::GameObject* player = nullptr;
    slowfire::LootManager* loot = nullptr;
    std::vector<std::string> logged;
};

TEST_F(LootTerminalTest, ALevelWithThreeSpotsGetsOneGunAndItShowsOnlyAtTheAnimationEvent)
{
    loot->GenerateLootNoWave(spots, 3);
    ASSERT_EQ(GunsHidden(), 1);
    DataPoint* terminal = TerminalWithGun();
    engine::GameObject* gun = terminal->spawnObject.Get();
    EXPECT_FALSE(gun->activeSelf());
    Visit(*terminal);
    EXPECT_TRUE(terminal->used);
    EXPECT_FALSE(gun->activeSelf()) << "not at the moment of entry";
    // Runs about 0.6 s, a little past the event at 0.5 s, so rounding in the frame times cannot
    // leave the event just ahead.
    for (float t = 0.0f; t < kSpawnEventTime + 0.1f; t += kRigFrame)
        world.Step(kRigFrame);
    EXPECT_TRUE(gun->activeSelf());
}

TEST_F(LootTerminalTest, AnEmptyTerminalDropsAmmunitionOnceAndCountsTowardsTheNextGun)
{
    loot->GenerateLootNoWave(spots, 1);
    // There is one gun for three terminals, so the search always finds an empty one.
    DataPoint* empty = *std::find_if(terminals.begin(), terminals.end(), [](auto* t) { return !t->spawnObject; });
    Visit(*empty);
    // The second visit must not count again: the counter went to 0 when the gun was placed and
    // stands at 1, not 2.
    Visit(*empty);
    EXPECT_TRUE(empty->spawnAmmo);
    EXPECT_FLOAT_EQ(loot->lootOffsetCounter, 1.0f);
}

TEST_F(LootTerminalTest, AShutTerminalStaysClosedAndCanOpenLater)
{
    // Storing the spots places nothing yet and leaves the terminals shut, as in a level whose
    // waves are still running.
    loot->StoreLocationData(spots, 1);
    Visit(*terminals[0]);
    EXPECT_FALSE(terminals[0]->used);
    loot->GenerateLoot(); // the waves ended
    // The first visit must not have used the terminal up, so the same one opens now.
    Visit(*terminals[0]);
    EXPECT_TRUE(terminals[0]->used);
}

TEST_F(LootTerminalTest, TheNextGunNeedsTwoEmptyTerminalsOpened)
{
    loot->GenerateLootNoWave(spots, 1);
    ASSERT_EQ(GunsHidden(), 1);
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
    // The old gun is cleared from its terminal, so GunsHidden counts only what the next call
    // places.
    for (DataPoint* terminal : terminals)
        terminal->spawnObject = nullptr;
    // Placing the first gun emptied the counter, so this level gets none.
    loot->GenerateLootNoWave(spots, 1);
    EXPECT_EQ(GunsHidden(), 0);
    // Each call moves the counter one step towards the next gun, standing in for an empty terminal
    // being opened. Two steps are enough for a gun to be placed again.
    loot->CountNewWeaponSpawned();
    loot->CountNewWeaponSpawned();
    loot->GenerateLootNoWave(spots, 1);
    EXPECT_EQ(GunsHidden(), 1);
}

TEST_F(LootTerminalTest, AWaveLevelWithoutLootAfterOneWithPlacesNothingOnTheOldSpots)
{
    loot->GenerateLootNoWave(spots, 1);
    for (DataPoint* terminal : terminals)
        terminal->spawnObject = nullptr;
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
    // Fills the counter so that a gun is due. If none appears, the reason is the missing spots and
    // not the counter.
    loot->lootOffsetCounter = loot->lootOffset;
    loot->GenerateLoot(); // the next level's waves end; it stored no spots
    EXPECT_EQ(GunsHidden(), 0);
    EXPECT_EQ(loot->SpotCount(), 0);
}

TEST_F(LootTerminalTest, NoSpotPlacesNothingAndKeepsTheChanceForTheNextLevel)
{
    loot->GenerateLootNoWave({}, 1);
    EXPECT_EQ(GunsHidden(), 0);
    // The counter starts full and only a placed gun empties it, so a level without spots does not
    // use up the chance.
    EXPECT_FLOAT_EQ(loot->lootOffsetCounter, loot->lootOffset);
}

TEST_F(LootTerminalTest, AnEmptyPoolPlacesNothing)
{
    world.BeginBuild();
    // This manager has neither level tables nor available loot, while the spots passed to it are
    // good ones, so the empty pool alone must stop the placement.
    auto* bare = world.CreateGameObject("NoTables")->AddComponent<slowfire::LootManager>();
    world.EndBuild();
    world.Step(kRigFrame);
    bare->GenerateLootNoWave(spots, 3);
    EXPECT_EQ(GunsHidden(), 0);
    EXPECT_FLOAT_EQ(bare->lootOffsetCounter, bare->lootOffset);
}

TEST_F(LootTerminalTest, ASpotWithoutATerminalIsReportedAndItsGunDestroyed)
{
    loot->GenerateLootNoWave({bareSpot}, 1);
    // The checks wait for one step, so that the destroyed gun is gone from the world before the
    // search.
    world.Step(kRigFrame);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "LootManager: loot spot 'BareSpot' has no DataPoint"),
              logged.end());
    EXPECT_EQ(world.FindObjectOfType<slowfire::Item>(true), nullptr);
}

struct SavedLevelCase {
    const char* name;
    int saved;
    int level;
};

class SavedLevelTest : public LootTerminalTest, public testing::WithParamInterface<SavedLevelCase> {};

TEST_P(SavedLevelTest, TheHiddenGunTakesItsSavedLevelWithinItsLevels)
{
    // The level is saved before any loot is generated, because the gun is given its level when it
    // is placed.
    save.SaveWeaponUpgrade(testing_support::kRifle, GetParam().saved);
    // Clearing the level tables and filling the available loot by hand leaves one candidate, so
    // the gun found is the one whose level was saved.
    loot->allLevelLootTables = {};
    loot->lootAvailable = {&assets.guns[1]};
    loot->GenerateLootNoWave(spots, 1);
    ASSERT_EQ(GunsHidden(), 1);
    const slowfire::Weapon* gun = TerminalWithGun()->spawnObject->GetComponent<slowfire::Weapon>();
    EXPECT_EQ(gun->levelIndex, GetParam().level);
}

// A saved level of 2 is used as it is. The gun has levels 1 to 3, so 0 is raised to 1 and 9 is
// lowered to 3.
INSTANTIATE_TEST_SUITE_P(Loot, SavedLevelTest,
                         testing::Values(SavedLevelCase{"Two", 2, 2}, SavedLevelCase{"ZeroIsOne", 0, 1},
                                         SavedLevelCase{"NineIsTheLast", 9, 3}),
                         [](const testing::TestParamInfo<SavedLevelCase>& info) { return std::string(info.param.name); });

} // namespace
