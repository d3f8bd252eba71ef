/*
 * Exercises the player's hands: cycling through the loadout, taking and pairing guns, losing
 * worn-out ones, dropping and regaining a gun around game over, restarting, and starting from a
 * save. The first group works through the rig and counts the hands' static events, the second
 * plays with scripted fingers and buttons against a small user interface, and the third loads a
 * level from the game content. In the rig tests the save and the gun settings must be in place
 * before BuildInventory, which makes the guns from them. After that a test acts on the hands and
 * compares the loadout ids, the held id, the index and the event counts, which have to agree with
 * one another.
 */
#include "support/rig/GunRig.h"

#include "GameTypes.h"

#include "flow/GameManager.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "player/TouchInputManager.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ScriptedInput.h"
#include "weapons/Item.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace testing_support;
using slowfire::Item;
using slowfire::Weapon;
using slowfire::WeaponManager;
using Ids = std::vector<int>;

namespace {

// Counts of the hands' static events.
struct HandEvents {
    HandEvents()
    {
        Watch(WeaponManager::OnWeaponSwap, swaps);
        Watch(WeaponManager::OnLoadoutEquiped, equipped);
        Watch(WeaponManager::OnPickupWeapon, pickups);
        Watch(WeaponManager::OnWeaponUndetected, undetected);
        Watch(WeaponManager::OnWeaponCanBeUpgrade, canBeUpgraded);
        Watch(WeaponManager::OnAkimbo, akimbo);
        Watch(WeaponManager::OnAkimboDisable, akimboOff);
    }
    // The events are static and outlive this object. A listener left behind would write to a dead
    // counter when a later test raises the event.
    ~HandEvents()
    {
        for (engine::Event<>* event : watched)
            event->RemoveAll(this);
    }
    void Watch(engine::Event<>& event, int& counter)
    {
        watched.push_back(&event);
        // Registered under this object as owner, so the destructor needs one RemoveAll for each
        // event. The lambda keeps the address of a member counter, so the object must stay where
        // it was built.
        event.Add(this, [count = &counter] { ++*count; });
    }

    int swaps = 0, equipped = 0, pickups = 0, undetected = 0, canBeUpgraded = 0, akimbo = 0, akimboOff = 0;
    std::vector<engine::Event<>*> watched;
};

class WeaponManagerTest : public testing::Test {
protected:
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets};
    // Listens before a test builds its inventory, so the first OnLoadoutEquiped is counted too.
    HandEvents events;

    // Taps until the gun with this id is held (at most one round of the loadout).
    void TapUntilHeld(int weaponID)
    {
        // The bound turns an id that tapping cannot reach into a failed assertion instead of an
        // endless loop. With three guns that is at most four taps, and none if the gun is already
        // held. The pistol cannot be reached this way from a loadout of three or more, because
        // taps skip it.
        for (size_t i = 0; i <= rig.LoadoutIds().size() && rig.HeldId() != weaponID; ++i)
            rig.Tap();
        // A fatal assertion in a helper returns from the helper only; the calling test is marked
        // as failed but runs on.
        ASSERT_EQ(rig.HeldId(), weaponID);
    }
    // A gun placed beside the hands and noticed by their trigger.
    Item* GunInReach(int weaponID)
    {
        // The hands learn of a gun through their trigger during physics steps, so three frames of
        // 0.02 s pass before the caller may rely on WeaponAvailable.
        Item* gun = rig.PlaceGun(weaponID, {0.0f, 0.0f, 0.6f});
        world.StepFrames(3, 0.02f);
        return gun;
    }
    // A dropped gun has to meet all of these together. A gun in the hands carries the tag "Player"
    // and hangs under a holder, so a drop that forgets the tag or the parent is caught here.
    bool LiesInTheWorld(const Item& gun) const
    {
        return gun.onGround() && gun.gameObject().CompareTag("Item") && !gun.transform().parent() &&
               !gun.IsDestroyed();
    }
};

TEST_F(WeaponManagerTest, StartHoldsTheLastGunWithOnlyItActiveAndTheHeldGunsIconShown)
{
    auto* icon = world.CreateGameObject("WeaponIcon")->AddComponent<engine::Image>();
    assets.configureGun = [](Weapon& gun) { gun.weaponIcon.name = gun.weaponName + "Icon"; };
    rig.BuildInventory({kPistol, kRifle, kShotgun});
    // Assigned after the start, so it takes a swap to see an icon. The two taps go from the
    // shotgun to the rifle and back, which also restores the starting state that the checks below
    // expect.
    rig.hands->weaponIconHolder = icon;
    rig.Tap();
    EXPECT_EQ(icon->sprite.name, "RifleIcon");
    rig.Tap();
    EXPECT_EQ(icon->sprite.name, "ShotgunIcon");

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kShotgun}));
    EXPECT_EQ(rig.HeldId(), kShotgun);
    EXPECT_EQ(rig.hands->index, 2);
    EXPECT_EQ(rig.hands->lastIndex, 2);
    EXPECT_EQ(events.equipped, 1);
    const auto& slots = rig.hands->Loadout();
    EXPECT_FALSE(slots[0].item.Get()->gameObject().activeSelf());
    EXPECT_FALSE(slots[1].item.Get()->gameObject().activeSelf());
    EXPECT_TRUE(rig.HeldGun()->isActiveAndEnabled());
    EXPECT_EQ(rig.HeldGun()->gameObject().transform().parent(), &rig.hands->weaponHolders[0].Get()->transform());
}

TEST_F(WeaponManagerTest, TheSaveAddsItsGunsAfterThePistol)
{
    // The first default gun stays and the saved guns replace the rest: the rifle of the default
    // loadout is gone, and the sniper, now last, is held.
    assets.save.playerLoadout = {kSmg, kSniper};
    rig.BuildInventory({kPistol, kRifle});
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kSmg, kSniper}));
    EXPECT_EQ(rig.HeldId(), kSniper);
}

struct CycleCase {
    const char* name;
    Ids loadout;
    // Its length also sets the number of taps. The start holds the last gun, so with three guns
    // the first tap goes from slot 2 past the pistol to the rifle in slot 1.
    Ids heldAfterEachTap;
};

class WeaponCycleTest : public WeaponManagerTest, public testing::WithParamInterface<CycleCase> {};

TEST_P(WeaponCycleTest, TapsOfTheWeaponButtonCycleThroughTheLoadout)
{
    rig.BuildInventory(GetParam().loadout);
    Ids held;
    for (size_t i = 0; i < GetParam().heldAfterEachTap.size(); ++i) {
        rig.Tap();
        held.push_back(rig.HeldId());
    }
    EXPECT_EQ(held, GetParam().heldAfterEachTap);
    // One swap for each tap and none for the start, which announces itself through
    // OnLoadoutEquiped.
    EXPECT_EQ(events.swaps, static_cast<int>(held.size()));
}

// With three or more guns the pistol in slot 0 is skipped; with two the tap wraps to it.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, WeaponCycleTest,
    testing::Values(CycleCase{"ThreeGuns", {kPistol, kRifle, kShotgun}, {kRifle, kShotgun, kRifle, kShotgun}},
                    CycleCase{"FourGuns", {kPistol, kRifle, kShotgun, kSmg}, {kRifle, kShotgun, kSmg, kRifle}},
                    CycleCase{"TwoGuns", {kPistol, kRifle}, {kPistol, kRifle, kPistol}}),
    [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

TEST_F(WeaponManagerTest, WithOneGunATapChangesNothing)
{
    rig.BuildInventory({kPistol});
    rig.Tap();
    EXPECT_EQ(rig.HeldId(), kPistol);
    EXPECT_EQ(rig.hands->index, 0);
    EXPECT_EQ(events.swaps, 0);
}

TEST_F(WeaponManagerTest, AnEmptyReserveFallsBackToThePistolAtEveryAttemptToFire)
{
    rig.BuildInventory({kPistol, kRifle, kShotgun}, 1.0f); // the shotgun costs 2
    rig.FireShots(1, 5);

    EXPECT_EQ(rig.HeldId(), kPistol);
    EXPECT_EQ(rig.hands->index, 0);
    // The fallback goes straight to slot 0 in one swap, whereas a tap with three guns would pass
    // the pistol over. The shotgun is put away but stays in the loadout.
    EXPECT_EQ(events.swaps, 1);
    EXPECT_FALSE(rig.hands->Loadout()[2].item.Get()->gameObject().activeSelf());

    const int shotsBefore = rig.shotsFired;
    rig.FireShots(3); // the free pistol still fires
    EXPECT_EQ(rig.shotsFired - shotsBefore, 3);
    // Still the 1 it began with: the shotgun's refused shot took nothing, and the three pistol
    // shots cost nothing.
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 1.0f);
}

TEST_F(WeaponManagerTest, ANewGunIsAddedWhileTheLoadoutHasRoom)
{
    rig.BuildInventory({kPistol, kRifle});
    Item* smg = GunInReach(kSmg);
    ASSERT_EQ(rig.hands->WeaponAvailable(), &smg->gameObject());

    // False takes the offered gun into the loadout; true would hold it as a second gun beside the
    // current one.
    rig.hands->SwitchWeapon(false);

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kSmg}));
    EXPECT_EQ(rig.HeldId(), kSmg);
    EXPECT_EQ(rig.hands->index, 2);
    EXPECT_EQ(smg->gameObject().tag(), "Player");
    EXPECT_FALSE(smg->onGround());
    // No frame has passed since the switch, so taking the gun must itself clear the offer rather
    // than leave it to the next physics step.
    EXPECT_EQ(rig.hands->WeaponAvailable(), nullptr);
    EXPECT_EQ(events.pickups, 1);
    EXPECT_EQ(events.undetected, 1);
    EXPECT_EQ(events.swaps, 1);
}

TEST_F(WeaponManagerTest, AFullLoadoutGivesUpTheHeldGunForTheNewOne)
{
    // Three guns count as full when one is picked up, although a default loadout may list four, as
    // in the cycle cases.
    rig.BuildInventory({kPistol, kRifle, kShotgun});
    rig.Tap(); // the rifle, slot 1
    Item* rifle = rig.hands->currentWeapon.Get();
    GunInReach(kSmg);

    rig.hands->SwitchWeapon(false);

    // The rifle leaves slot 1, the shotgun moves down into it and the new gun goes to the end, so
    // the index moves from 1 to 2.
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kShotgun, kSmg}));
    EXPECT_EQ(rig.HeldId(), kSmg);
    EXPECT_EQ(rig.hands->index, 2);
    EXPECT_TRUE(LiesInTheWorld(*rifle));
    EXPECT_FALSE(rifle->weapon()->enabled());
}

TEST_F(WeaponManagerTest, HoldingThePistolAFullLoadoutGivesUpTheGunInSlotOne)
{
    // Taps skip the pistol in a loadout of three, so an empty reserve is used to get it into the
    // hands. The pistol then keeps slot 0, and the rifle goes in its place.
    rig.BuildInventory({kPistol, kRifle, kShotgun}, 0.0f);
    rig.FireShots(1, 5); // the shotgun cannot fire: back to the pistol
    ASSERT_EQ(rig.HeldId(), kPistol);
    Item* rifle = rig.hands->Loadout()[1].item.Get();
    GunInReach(kSmg);

    rig.hands->SwitchWeapon(false);

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kShotgun, kSmg}));
    EXPECT_EQ(rig.HeldId(), kSmg);
    EXPECT_EQ(rig.hands->index, 2);
    EXPECT_TRUE(LiesInTheWorld(*rifle));
}

TEST_F(WeaponManagerTest, ASecondGunIsPairedAndPutBackIntoTheWorldByTheNextTap)
{
    rig.BuildInventory({kPistol, kRifle});
    Item* rifle = rig.hands->currentWeapon.Get();
    Item* smg = GunInReach(kSmg);

    rig.hands->SwitchWeapon(true);

    EXPECT_TRUE(rig.hands->InAkimboMode());
    EXPECT_EQ(rig.hands->currentAkimboWeapon.Get(), smg);
    // The index tells the two hands apart: 1 for the gun already held, 2 for the one added, and 0
    // again once the pair is broken up.
    EXPECT_EQ(smg->weapon()->AkimboIndex(), 2);
    EXPECT_EQ(rifle->weapon()->AkimboIndex(), 1);
    EXPECT_EQ(smg->transform().parent(), &rig.hands->weaponHolders[1].Get()->transform());
    EXPECT_TRUE(smg->weapon()->isActiveAndEnabled());
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle})); // the second gun is not carried
    EXPECT_EQ(events.akimbo, 1);
    EXPECT_EQ(events.pickups, 1);

    // One tap does two things: it ends the pairing, and it still moves on through the loadout,
    // here from the rifle to the pistol.
    rig.Tap();

    EXPECT_FALSE(rig.hands->InAkimboMode());
    EXPECT_EQ(events.akimboOff, 1);
    EXPECT_TRUE(LiesInTheWorld(*smg));
    EXPECT_EQ(rifle->weapon()->AkimboIndex(), 0);
    EXPECT_EQ(rig.HeldId(), kPistol);
}

TEST_F(WeaponManagerTest, TakingAGunWithNoneInReachDoesNothing)
{
    rig.BuildInventory({kPistol, kRifle});
    rig.hands->SwitchWeapon(false);
    rig.hands->SwitchWeapon(true);

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    EXPECT_FALSE(rig.hands->InAkimboMode());
    // The counters only ever go up, so a sum of zero means that none of the four events was
    // raised.
    EXPECT_EQ(events.pickups + events.swaps + events.akimbo + events.undetected, 0);
}

TEST_F(WeaponManagerTest, AGunTakenOnceCannotBeTakenAgainFromTheHand)
{
    rig.BuildInventory({kPistol, kRifle});
    GunInReach(kSmg);
    rig.hands->SwitchWeapon(false);
    // The gun is now in the hand, close to the trigger that noticed it. These steps give the
    // trigger the chance to offer it again, which it must not do.
    world.StepFrames(3, 0.02f);

    rig.hands->SwitchWeapon(false);

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kSmg}));
    EXPECT_EQ(events.pickups, 1);
}

// Each slot tracks its own copy: a second rifle never leaves the first one behind.
TEST_F(WeaponManagerTest, ASecondCopyOfACarriedGunIsTrackedInItsOwnSlot)
{
    rig.BuildInventory({kPistol, kRifle});
    // Handles rather than plain pointers, because they are tested after the restart has destroyed
    // the guns: a handle turns false then, where a pointer would dangle.
    const engine::Handle<Item> firstRifle = rig.hands->currentWeapon;
    const engine::Handle<Item> secondRifle = GunInReach(kRifle);
    rig.hands->SwitchWeapon(false);
    ASSERT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kRifle}));
    // Both rifles have the same id, so comparing ids could not show a mix-up; the items themselves
    // are compared.
    EXPECT_EQ(rig.hands->Loadout()[1].item, firstRifle);
    EXPECT_EQ(rig.hands->Loadout()[2].item, secondRifle);

    rig.Tap(); // wraps to slot 1: the first rifle
    EXPECT_EQ(rig.hands->currentWeapon, firstRifle);
    EXPECT_TRUE(firstRifle.Get()->weapon()->isActiveAndEnabled());
    EXPECT_FALSE(secondRifle.Get()->gameObject().activeSelf());

    slowfire::GameManager::onRestartGame.Raise();
    // Destruction takes effect with a frame, so one passes before the handles are tested.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(firstRifle);
    EXPECT_FALSE(secondRifle);
    // The argument takes in inactive guns as well. The pistol that is put away has to be counted,
    // and an old gun left inactive would show up here.
    EXPECT_EQ(world.FindObjectsOfType<Item>(true).size(), 2u); // only the new pistol and rifle
}

TEST_F(WeaponManagerTest, AGunBehindAWallIsNotOffered)
{
    rig.BuildInventory({kPistol, kRifle});
    engine::GameObject* wall = world.CreateGameObject("wall");
    wall->transform().SetPosition({0.0f, 0.0f, 0.2f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    // The box is 0.1 deep and centred at 0.2, so it fills the depth from 0.15 to 0.25, well before
    // the gun at 0.7.
    box->size = {2.0f, 2.0f, 0.1f};
    // The size was changed after the collider was added, so the new shape has to be applied before
    // the physics can use it.
    box->ApplyShapeChange();
    rig.PlaceGun(kSmg, {0.0f, 0.0f, 0.7f}); // its front is within the hands' reach, behind the wall
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(rig.hands->WeaponAvailable(), nullptr);
}

struct PromptCase {
    const char* name;
    bool onDisplay;
    bool canBeTaken;
    int inRun;
    bool shown;
    // Separate from the panel: during a run a displayed gun that can be taken is announced for
    // upgrade while the panel stays hidden, and in the headquarters, where inRun is 0, both
    // happen.
    bool upgradeOffered;
};

class WeaponPromptTest : public WeaponManagerTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(WeaponPromptTest, TheWeaponPromptFollowsWhereTheGunLies)
{
    engine::GameObject* panel = world.CreateGameObject("WeaponSelection");
    auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
    ui->weaponSelection = panel;
    // Hidden beforehand, so a visible panel can only be the result of the gun being noticed.
    panel->SetActive(false);
    assets.inRun.RuntimeValue = GetParam().inRun;
    rig.BuildInventory({kPistol, kRifle});
    Item* gun = rig.PlaceGun(kSmg, {0.0f, 0.0f, 0.6f});
    world.Step(1.0f / 60.0f); // its first frame, as a gun lying in the level
    // Set after the first frame on purpose: a gun that is on display from its first frame may
    // start out locked, as in the test of the locked gun below.
    gun->onDisplay = GetParam().onDisplay;
    gun->canBeTaken = GetParam().canBeTaken;
    world.StepFrames(3, 0.02f);

    EXPECT_EQ(panel->activeSelf(), GetParam().shown);
    // Told again on every physics step in reach.
    if (GetParam().upgradeOffered)
        EXPECT_GE(events.canBeUpgraded, 2);
    else
        EXPECT_EQ(events.canBeUpgraded, 0);

    // Hidden by something else while the gun stays in reach, the prompt comes back.
    panel->SetActive(false);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(panel->activeSelf(), GetParam().shown);

    gun->transform().SetPosition({0.0f, 0.0f, 30.0f});
    world.StepFrames(3, 0.02f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rig.hands->WeaponAvailable(), nullptr);
    // Leaving is told once, although three steps have passed since, while a gun in reach is told
    // again on each step.
    EXPECT_EQ(events.undetected, 1);
}

INSTANTIATE_TEST_SUITE_P(Guns, WeaponPromptTest,
                         testing::Values(PromptCase{"LyingInTheLevel", false, false, 1, true, false},
                                         PromptCase{"OnDisplayInARun", true, true, 1, false, true},
                                         PromptCase{"OnDisplayInTheHeadquarters", true, true, 0, true, true},
                                         PromptCase{"OnDisplayNotForTaking", true, false, 1, true, false}),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(WeaponManagerTest, ALockedGunTellsHowManyLevelsAreStillNeeded)
{
    engine::GameObject* lockInfo = world.CreateGameObject("LockInfo");
    auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
    ui->lockInfo = lockInfo;
    auto* lockText = world.CreateGameObject("LockText")->AddComponent<engine::Text>();
    ui->lockInfoText = lockText;
    lockInfo->SetActive(false);
    rig.BuildInventory({kPistol, kRifle});
    Item* gun = rig.PlaceGun(kSniper, {0.0f, 0.0f, 0.6f});
    gun->onDisplay = true; // a display stand shows it locked from its first frame
    gun->levelCountToUnlock = 4;
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(gun->gameObject().tag(), "LockItem");
    EXPECT_TRUE(lockInfo->activeSelf());
    EXPECT_EQ(lockText->text, "Complete 4 levels");
    lockInfo->SetActive(false);
    gun->levelCountToUnlock = 3;
    world.StepFrames(2, 0.02f);
    EXPECT_TRUE(lockInfo->activeSelf()) << "told again while in reach";
    EXPECT_EQ(lockText->text, "Complete 3 levels");

    rig.hands->SwitchWeapon(false); // a locked gun cannot be taken
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));

    gun->transform().SetPosition({0.0f, 0.0f, 30.0f});
    world.StepFrames(3, 0.02f);
    EXPECT_FALSE(lockInfo->activeSelf());
    EXPECT_EQ(rig.hands->WeaponAvailable(), nullptr);
}

struct WearCase {
    const char* name;
    Ids loadout;
    int wornId;
    Ids loadoutAfter;
    // -1 stands for empty hands and is used by the case whose only gun breaks.
    int heldAfter;
};

class WornOutGunTest : public WeaponManagerTest, public testing::WithParamInterface<WearCase> {};

// The worn-out gun breaks on its one point of durability, half a second after its shot.
TEST_P(WornOutGunTest, AWornOutGunLeavesTheLoadoutAndTheNextGunIsHeld)
{
    const int worn = GetParam().wornId;
    assets.configureGun = [worn](Weapon& gun) {
        if (gun.GetComponent<Item>()->weaponID == worn)
            gun.defaultDurabilty = 1.0f;
    };
    rig.BuildInventory(GetParam().loadout);
    if (GetParam().loadout.size() > 1)
        TapUntilHeld(worn);
    const engine::Handle<engine::GameObject> wornGun = &rig.hands->currentWeapon.Get()->gameObject();

    rig.FireShots(1);
    // Longer than the half second between the shot and the drop, so the loadout has already closed
    // up when it is read.
    rig.StepSeconds(0.6f);

    EXPECT_FALSE(wornGun);
    EXPECT_EQ(rig.LoadoutIds(), GetParam().loadoutAfter);
    EXPECT_EQ(rig.HeldId(), GetParam().heldAfter);
    const Ids& after = GetParam().loadoutAfter;
    const auto held = std::find(after.begin(), after.end(), GetParam().heldAfter);
    // The index is worked out from the expected ids. For MiddleOfThree the shotgun is second in
    // {pistol, shotgun}, so it is 1; for TheOnlyGun nothing is found and it is -1, which is also
    // what lastIndex gets from an empty loadout. The ids in these cases do not repeat, so the
    // first match is the right one.
    const int expectedIndex = held == after.end() ? -1 : static_cast<int>(held - after.begin());
    EXPECT_EQ(rig.hands->index, expectedIndex);
    EXPECT_EQ(rig.hands->lastIndex, static_cast<int>(GetParam().loadoutAfter.size()) - 1);
    // The index and the held gun must name the same slot. With empty hands the index is -1 and
    // cannot be used to look one up.
    if (rig.hands->index >= 0) {
        EXPECT_EQ(rig.hands->Loadout()[rig.hands->index].item, rig.hands->currentWeapon);
    }
}

// The gun that moves into the freed slot is held next: when slot 2 of four breaks, the SMG moves
// from 3 to 2 and is taken. If the last slot breaks, nothing moves up and the gun before it is
// held, as in LastOfThree and SecondOfTwo.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, WornOutGunTest,
    testing::Values(WearCase{"MiddleOfThree", {kPistol, kRifle, kShotgun}, kRifle, {kPistol, kShotgun}, kShotgun},
                    WearCase{"LastOfThree", {kPistol, kRifle, kShotgun}, kShotgun, {kPistol, kRifle}, kRifle},
                    WearCase{"SecondOfFour", {kPistol, kRifle, kShotgun, kSmg}, kRifle, {kPistol, kShotgun, kSmg}, kShotgun},
                    WearCase{"ThirdOfFour", {kPistol, kRifle, kShotgun, kSmg}, kShotgun, {kPistol, kRifle, kSmg}, kSmg},
                    WearCase{"SecondOfTwo", {kPistol, kRifle}, kRifle, {kPistol}, kPistol},
                    WearCase{"TheOnlyGun", {kRifle}, kRifle, {}, -1}),
    [](const testing::TestParamInfo<WearCase>& info) { return std::string(info.param.name); });

// Put away inside its drop's delay (a gun taken from the stand in its place), the worn-out
// gun still takes its slot with it.
TEST_F(WeaponManagerTest, AWornOutGunPutAwayBeforeItsDropLeavesTheLoadoutToo)
{
    assets.configureGun = [](Weapon& gun) {
        if (gun.GetComponent<Item>()->weaponID == kRifle)
            gun.defaultDurabilty = 1.0f;
    };
    rig.BuildInventory({kPistol, kRifle});
    TapUntilHeld(kRifle);
    const engine::Handle<engine::GameObject> wornGun = &rig.hands->currentWeapon.Get()->gameObject();
    rig.FireShots(1);
    // Adds only 0.06 s to the time since the shot, so the switch falls inside the half-second
    // delay. The assertion on the three ids below confirms that the rifle has not been dropped
    // yet.
    Item* smg = GunInReach(kSmg);
    rig.hands->SwitchWeapon(false);
    ASSERT_EQ(rig.HeldId(), kSmg);
    ASSERT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kSmg}));

    rig.StepSeconds(0.6f);

    EXPECT_FALSE(wornGun);
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kSmg}));
    for (const slowfire::LoadoutSlot& slot : rig.hands->Loadout())
        EXPECT_TRUE(slot.item) << "slot of gun " << slot.weaponID;
    EXPECT_EQ(rig.hands->currentWeapon.Get(), smg);
    // The SMG is still held but has moved from slot 2 to slot 1, so the index has to follow it
    // even though the hands did not change guns.
    EXPECT_EQ(rig.hands->index, 1);
    EXPECT_EQ(rig.hands->lastIndex, 1);
}

TEST_F(WeaponManagerTest, GameOverHoldingThePistolDropsItAndTheReviveGivesItBackInSlotZero)
{
    rig.BuildInventory({kPistol, kRifle, kShotgun}, 0.0f);
    rig.FireShots(1, 5);
    ASSERT_EQ(rig.HeldId(), kPistol);
    Item* pistol = rig.hands->currentWeapon.Get();
    // Falling back to the pistol has already counted a swap. Starting again from zero lets the
    // check at the end see the revive's swap alone.
    events.swaps = 0;

    slowfire::GameManager::onGameOver.Raise();
    // Tells the revive where the gun belongs: a dropped pistol returns to slot 0, while for
    // another gun the flag stays false and the gun is added at the end.
    EXPECT_TRUE(rig.hands->dropDefaultPistol);
    EXPECT_EQ(rig.hands->dropWeapon.Get(), pistol);
    EXPECT_TRUE(LiesInTheWorld(*pistol));
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kRifle, kShotgun}));

    slowfire::GameManager::onContinueGame.Raise();
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kShotgun}));
    EXPECT_EQ(rig.HeldId(), kPistol);
    EXPECT_EQ(rig.hands->index, 0);
    EXPECT_FALSE(rig.hands->dropDefaultPistol);
    EXPECT_EQ(pistol->gameObject().tag(), "Player");
    EXPECT_EQ(events.swaps, 1);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, rig.ammo->maxAmmo); // the revive refills the reserve
}

TEST_F(WeaponManagerTest, GameOverHoldingAnotherGunReturnsItAtTheEnd)
{
    rig.BuildInventory({kPistol, kRifle, kShotgun});
    rig.Tap(); // the rifle
    slowfire::GameManager::onGameOver.Raise();
    EXPECT_FALSE(rig.hands->dropDefaultPistol);
    slowfire::GameManager::onContinueGame.Raise();
    // The rifle left slot 1 and came back behind the shotgun, so the order differs from the one
    // before the game over and the index is 2 instead of 1.
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kShotgun, kRifle}));
    EXPECT_EQ(rig.HeldId(), kRifle);
    EXPECT_EQ(rig.hands->index, 2);
}

// The flag tells of the last drop only, and a restart forgets it.
TEST_F(WeaponManagerTest, ARestartForgetsThatThePistolWasDropped)
{
    rig.BuildInventory({kPistol, kRifle}, 0.0f);
    rig.FireShots(1, 5);
    ASSERT_EQ(rig.HeldId(), kPistol);
    slowfire::GameManager::onGameOver.Raise();
    ASSERT_TRUE(rig.hands->dropDefaultPistol);

    slowfire::GameManager::onRestartGame.Raise();
    EXPECT_FALSE(rig.hands->dropDefaultPistol);
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    EXPECT_EQ(rig.HeldId(), kRifle);

    // This time the rifle is dropped. A flag left over from the pistol would send it to slot 0,
    // giving rifle before pistol and an index of 0.
    slowfire::GameManager::onGameOver.Raise();
    slowfire::GameManager::onContinueGame.Raise();
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    EXPECT_EQ(rig.hands->index, 1);
}

TEST_F(WeaponManagerTest, ARestartBuildsTheLoadoutAgainAndDestroysTheOldGuns)
{
    rig.BuildInventory({kPistol, kRifle});
    const engine::Handle<engine::GameObject> oldRifle = &rig.hands->currentWeapon.Get()->gameObject();
    slowfire::GameManager::onRestartGame.Raise();
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(oldRifle);
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    // One for the first build and one for the restart.
    EXPECT_EQ(events.equipped, 2);
}

TEST_F(WeaponManagerTest, ARevivalWithoutADroppedGunDoesNothing)
{
    rig.BuildInventory({kPistol, kRifle});
    slowfire::GameManager::onContinueGame.Raise();
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    EXPECT_EQ(events.swaps, 0);
}

// A second copy of a gun can be taken from a stand, so the save may list an id twice.
TEST_F(WeaponManagerTest, BadGunIdsInTheSaveAreSkippedAndRepeatedGunsAreBuiltAgain)
{
    engine::LogCapture log;
    // The pistol from the default loadout comes first, then the saved ids in their order without
    // 99. That makes four guns, with the saved pistol as a second copy in slot 3.
    assets.save.playerLoadout = {99, kRifle, kRifle, kPistol};
    rig.BuildInventory({kPistol, kShotgun});

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kRifle, kPistol}));
    // Equal ids must still be separate objects. If two slots shared an item, dropping one gun
    // would take the other away as well.
    const auto& slots = assets.loadout.loadout;
    EXPECT_NE(slots[1].item.Get(), slots[2].item.Get());
    EXPECT_NE(slots[0].item.Get(), slots[3].item.Get());
    EXPECT_EQ(log.Count("gun id 99 is not in the inventory"), 1);
    // The last slot is held after the build, so this is the second pistol and not the one in slot
    // 0.
    EXPECT_EQ(rig.HeldId(), kPistol);
}

TEST_F(WeaponManagerTest, ASaveWithABadIdMinusFiveAmmunitionAndLevelZeroStartsAPlayableRun)
{
    engine::LogCapture log;
    assets.save.playerLoadout = {99, kRifle};
    // A negative reserve is refused and logged, and the run starts with the 300 given to
    // BuildInventory instead.
    assets.save.savedTotalAmmo = -5.0f;
    assets.save.SaveWeaponUpgrade(kRifle, 0);
    rig.BuildInventory({kPistol, kShotgun}, 300.0f);

    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle}));
    EXPECT_EQ(rig.HeldId(), kRifle);
    EXPECT_EQ(rig.HeldGun()->levelIndex, 1);
    // Levels count from 1 and the table from 0, so level 1, which replaces the saved level 0,
    // reads the first entry.
    EXPECT_EQ(rig.HeldGun()->GetWeaponStats(), &assets.levels[0]);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 300.0f);
    EXPECT_TRUE(log.Contains("gun id 99 is not in the inventory"));
    EXPECT_TRUE(log.Contains("saved ammunition -5"));
    EXPECT_TRUE(log.Contains("saved level 0 is outside levels 1 to 3"));

    rig.FireShots(2);
    // Two rifle shots at a cost of 1 take the reserve from 300 to 298, which shows that the
    // repaired start can really be played.
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 298.0f);
}

TEST_F(WeaponManagerTest, AnEmptyDefaultLoadoutIsAContentError)
{
    engine::LogCapture log;
    assets.save.playerLoadout = {kRifle};
    rig.BuildInventory({});

    EXPECT_EQ(log.Count("defaultLoadout is empty"), 1);
    EXPECT_TRUE(rig.LoadoutIds().empty());
    EXPECT_EQ(rig.hands->index, -1);
    // With no slots to move to, both a tap and a direct swap must leave the index at -1 and not
    // look up a slot.
    rig.Tap();
    rig.hands->SwapToLastWeapon();
    EXPECT_EQ(rig.hands->index, -1);
}

} // namespace

namespace {

// The player in a small scene: the hands with their loadout, the fire button read by the touch
// input, the weapon button, and the weapon-pickup panel whose akimbo button is wired to the
// hands as a designer wires it. Everything is driven by scripted fingers and buttons.
class WeaponManagerPlayTest : public testing::Test {
protected:
    WeaponManagerPlayTest()
    {
        // Comes before the scene is built, because the akimbo button finds its operation by name
        // among the registered types.
        slowfire::RegisterGameTypes(types);
        // The same size as the canvas's reference resolution, so canvas units and screen pixels
        // match and a tap position can be given in either.
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        engine::EventSystem::Ensure(world);
        assets.configureGun = [](Weapon& gun) {
            gun.magSize = 2;
            if (gun.GetComponent<Item>()->weaponID == kSmg)
                gun.levelIndex = 3; // may be held in the second hand
        };
    }

    void BuildScene()
    {
        world.BeginBuild();
        world.CreateGameObject("TouchInput")->AddComponent<slowfire::TouchInputManager>();
        engine::GameObject* canvasObject = world.CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {1920, 1080};
        panel = AddWidget("WeaponSelection", canvasObject, {1920, 1080});
        akimboButton = AddWidget("AkimboButton", panel, {300, 150});
        auto* button = akimboButton->AddComponent<engine::Button>();
        auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
        ui->weaponSelection = panel;
        ui->akimboSelection = akimboButton;
        world.EndBuild();
        panel->SetActive(false);
        rig.BuildInventory({kPistol, kRifle, kShotgun}, 60.0f);
        // Comes last because the call is bound to the hands themselves, which have to exist by
        // then.
        WireAkimboButton(*button);
    }
    engine::GameObject* AddWidget(const char* name, engine::GameObject* parent, engine::Vector2 size)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        rect->SetParent(parent->GetComponent<engine::RectTransform>());
        object->AddComponent<engine::Image>();
        return object;
    }
    // Finds the operation by its registered names and binds it to these hands. The stored argument
    // true asks SwitchWeapon for the second hand. Both lookups are dereferenced straight away, so
    // renaming the component or the operation has to be repeated here.
    void WireAkimboButton(engine::Button& button)
    {
        const engine::ComponentType* type = types.FindComponent("WeaponManager");
        const engine::OperationInfo* operation = types.FindOperation(*type, "SwitchWeapon");
        button.onClick.AddCall(engine::TypeRegistry::Bind(*operation, *rig.hands), true);
    }
    // Half of 1920 by 1080, where the akimbo button lies. Press and release get a frame each, so
    // the input sees them as two separate changes.
    void TapScreenCentre()
    {
        rig.input().TouchDown(1, {960.0f, 540.0f});
        world.Step(1.0f / 60.0f);
        rig.input().TouchUp(1);
        world.Step(1.0f / 60.0f);
    }
    // Holds the fire button until 'done' or 'limit' frames.
    template <class Done>
    void HoldFireUntil(Done done, int limit = 5000)
    {
        rig.input().PressButton("Fire");
        // The condition is tested before each step, so one that already holds adds no firing
        // frame. The limit of 5000 frames, about 83 seconds at 60 a second, ends the loop if it
        // never holds, and the caller's own check then fails.
        for (int frame = 0; frame < limit && !done(); ++frame)
            world.Step(1.0f / 60.0f);
        rig.input().ReleaseButton("Fire");
        world.Step(1.0f / 60.0f);
    }

    engine::TypeRegistry types;
    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets};
    engine::GameObject* panel = nullptr;
    engine::GameObject* akimboButton = nullptr;
};

TEST_F(WeaponManagerPlayTest, CyclesHoldsPairsAndRunsDryBackToThePistol)
{
    BuildScene();
    ASSERT_EQ(rig.HeldId(), kShotgun);

    // A press this short still counts as a tap and changes the gun; the longer one further down
    // counts as a hold.
    rig.PressWeaponButton(0.4f);
    EXPECT_EQ(rig.HeldId(), kRifle);
    rig.PressWeaponButton(0.4f);
    EXPECT_EQ(rig.HeldId(), kShotgun);

    Item* smg = rig.PlaceGun(kSmg, {0.0f, 0.0f, 0.6f});
    world.StepFrames(3, 0.02f);
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_TRUE(akimboButton->activeSelf());
    TapScreenCentre();
    EXPECT_TRUE(rig.hands->InAkimboMode());
    EXPECT_EQ(rig.hands->currentAkimboWeapon.Get(), smg);
    EXPECT_FALSE(panel->activeSelf());

    // The hold starts slow motion and must leave the pair alone, whereas a tap here would put the
    // SMG back into the world.
    rig.PressWeaponButton(2.0f);
    EXPECT_TRUE(slowfire::TimeManager::inSlowMo);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.05f);
    EXPECT_TRUE(rig.hands->InAkimboMode()); // a hold is not a tap

    HoldFireUntil([&] { return rig.HeldId() == kPistol; });

    EXPECT_EQ(rig.HeldId(), kPistol);
    EXPECT_EQ(rig.hands->index, 0);
    // Running dry ends the pairing as well: the SMG goes back into the world, while the three
    // carried guns keep their slots.
    EXPECT_FALSE(rig.hands->InAkimboMode());
    EXPECT_TRUE(smg->onGround() && !smg->transform().parent());
    // The reserve need not reach 0: the shotgun costs 2, so anything below that is already too
    // little for it.
    EXPECT_LT(rig.ammo->totalAmmo, 2.0f); // below the shotgun's cost
    EXPECT_EQ(rig.LoadoutIds(), (Ids{kPistol, kRifle, kShotgun}));
}

} // namespace

namespace {

// The position of the armory in the build table that AddScenesToBuildTable fills; it has to follow
// the order of the scenes in the content.
constexpr int kArmoryScene = 4;
// The gun ids as the content gives them, kept apart from the ids that the rig uses for its own
// guns.
constexpr int kContentPistol = 1, kContentRifle = 2, kContentSmg = 3;

// The armory test level from content/: the hands with the default loadout, two guns on the
// floor and a locked one on a stand.
class WeaponManagerContentTest : public testing::Test {
protected:
    WeaponManagerContentTest()
    {
        slowfire::RegisterGameTypes(types);
        // The chain stops at the first step that fails. A constructor cannot use the fatal
        // assertions, so the outcome is kept in loaded and the test asserts it first, with the
        // library's error as the message.
        loaded = library.Load(testsupport::GameContentFolder()) && library.AddScenesToBuildTable(world) &&
                 world.scenes().LoadScene(kArmoryScene) != nullptr;
        world.Step(1.0f / 60.0f);
        // Looked up after the scene's first frame. It may be null when loading failed, so the test
        // checks it before use.
        hands = WeaponManager::Instance();
    }
    int HeldId() const { return hands->currentWeapon ? hands->currentWeapon.Get()->weaponID : -1; }
    void Tap()
    {
        // Six frames are a tenth of a second, short enough to count as a tap. The frame after the
        // release lets the hands see the button go up.
        input.PressButton("Change Weapon");
        world.StepFrames(6, 1.0f / 60.0f);
        input.ReleaseButton("Change Weapon");
        world.Step(1.0f / 60.0f);
    }
    // The guns lie where the content put them, so the hands are moved to them. The three steps
    // give the trigger time to lose the old gun and notice the new one.
    void MoveHandsTo(const engine::Vector3& position)
    {
        hands->transform().SetPosition(position);
        world.StepFrames(3, 0.02f);
    }

    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    engine::World world;
    engine::ScriptedInput input{world};
    bool loaded = false;
    WeaponManager* hands = nullptr;
};

TEST_F(WeaponManagerContentTest, TheArmoryGivesTheFreePistolAndARifleAndOffersTheGunsOnTheFloor)
{
    ASSERT_TRUE(loaded) << library.lastError();
    ASSERT_NE(hands, nullptr);
    // Fatal, because the lines below index into the slots.
    ASSERT_EQ(hands->Loadout().size(), 2u);
    const Weapon* pistol = hands->Loadout()[0].item.Get()->weapon();
    EXPECT_EQ(hands->Loadout()[0].weaponID, kContentPistol);
    // Costing nothing is what makes the pistol usable as the fallback when the reserve is empty.
    EXPECT_FLOAT_EQ(pistol->defaultAmmoCost, 0.0f);
    EXPECT_FLOAT_EQ(pistol->defaultDurabilty, 0.0f);
    EXPECT_EQ(HeldId(), kContentRifle);

    Tap();
    EXPECT_EQ(HeldId(), kContentPistol);
    Tap();
    EXPECT_EQ(HeldId(), kContentRifle);

    MoveHandsTo({0.0f, 0.6f, 3.2f});
    ASSERT_NE(hands->WeaponAvailable(), nullptr);
    EXPECT_EQ(hands->WeaponAvailable()->name(), "SMGOnTheFloor");
    hands->SwitchWeapon(false);
    EXPECT_EQ(HeldId(), kContentSmg);
    EXPECT_EQ(hands->Loadout().size(), 3u);

    MoveHandsTo({-3.0f, 1.0f, 0.0f});
    ASSERT_NE(hands->WeaponAvailable(), nullptr);
    EXPECT_EQ(hands->WeaponAvailable()->tag(), "LockItem");
    // A locked gun is offered like any other but refused when taken. The loadout is full by now,
    // so a switch that went through would have given up the SMG; the held id shows that it did
    // not.
    hands->SwitchWeapon(false);
    EXPECT_EQ(HeldId(), kContentSmg);
    EXPECT_EQ(hands->Loadout().size(), 3u);
}

} // namespace
