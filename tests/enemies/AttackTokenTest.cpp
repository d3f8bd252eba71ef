/*
 * Checks how the crowd controller shares out three attack tokens among enemies that ask for them.
 * A request goes through CanAttack on a weapon controller, which gets its answer from the crowd
 * controller's ranking by distance to the player. Requests have to be repeated, since an enemy
 * that stops asking loses its place. The player and the crowd controller are made in the
 * constructor, before any requester, and world steps between rounds of requests let time pass.
 */
#include "EnemyLevel.h"
#include "ScriptedGun.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/core/GameObject.h"
#include "signals/GameManagerSignals.h"

#include <string>
#include <vector>

namespace enemytest {
namespace {

using slowfire::EnemyCrowndController;
using slowfire::EnemyWeaponController;

// Weapon controllers on their own objects, 'distance' metres from the player at the origin,
// asking the crowd controller for tokens without needing to see the player.
class AttackTokenTest : public EnemyLevel {
protected:
    AttackTokenTest()
    {
        AddPlayer({0, 0, 0});
        crowd = AddCrowd();
        world.Step(kFrame);
    }

    // Placed on the x axis, so the x coordinate is the distance. The enemy has no gun or sight
    // unless a test adds one.
    EnemyWeaponController* Requester(float distance)
    {
        engine::GameObject* enemy = world.CreateGameObject("Enemy " + std::to_string(distance));
        enemy->transform().SetPosition({distance, 0, 0});
        return enemy->AddComponent<EnemyWeaponController>();
    }

    std::vector<EnemyWeaponController*> Requesters(const std::vector<float>& distances)
    {
        std::vector<EnemyWeaponController*> made;
        for (float distance : distances)
            made.push_back(Requester(distance));
        return made;
    }

    // Passing false waives the need to see the player; passing true makes these bare enemies fail,
    // which one test uses to force a refusal.
    bool Ask(EnemyWeaponController& controller) { return controller.CanAttack(player, false); }

    // Every requester asks once a frame for 'frames' frames; the answers of the last frame.
    std::vector<bool> AskEveryFrame(const std::vector<EnemyWeaponController*>& requesters, int frames)
    {
        std::vector<bool> answers;
        for (int frame = 0; frame < frames; ++frame) {
            answers.clear();
            for (EnemyWeaponController* requester : requesters)
                answers.push_back(Ask(*requester));
            world.Step(kFrame);
        }
        return answers;
    }

    // Keeps the order of the crowd's list, oldest grant first, which the eviction test compares.
    std::vector<EnemyWeaponController*> Holders() const
    {
        std::vector<EnemyWeaponController*> holders;
        for (const auto& holder : crowd->enemyWithToken)
            holders.push_back(holder.Get());
        return holders;
    }

    EnemyCrowndController* crowd = nullptr;
};

TEST_F(AttackTokenTest, TheThreeNearestRequestersHoldTokensOnEveryRequest)
{
    const auto requesters = Requesters({4, 9, 12, 15, 20});
    // The rounds follow each other on the same requesters, so the answers must hold from the first
    // frame on and not flicker later.
    for (int frames : {1, 2, 60})
        EXPECT_EQ(AskEveryFrame(requesters, frames), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(AttackTokenTest, ARefusedHolderGivesItsTokenBackForTheNextInLine)
{
    const auto requesters = Requesters({4, 9, 12, 15});
    AskEveryFrame(requesters, 2);
    // The first holder loses sight of the player; its next request finds nothing to attack.
    EXPECT_FALSE(requesters[0]->CanAttack(player, true));
    EXPECT_FALSE(requesters[0]->haveAttackToken);
    // With the 4 m enemy's token returned, the one at 15 m moves up, and all three that still ask
    // are granted on the first try.
    const std::vector<EnemyWeaponController*> rest(requesters.begin() + 1, requesters.end());
    EXPECT_EQ(AskEveryFrame(rest, 1), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Holders().size(), 3u);
}

TEST_F(AttackTokenTest, AHolderPushedOutOfTheNearestThreeGivesItsTokenBack)
{
    const auto requesters = Requesters({4, 9, 12});
    AskEveryFrame(requesters, 2);
    EnemyWeaponController* nearer = Requester(2);
    // In the first frame the newcomer asks last, after the 12 m enemy has been answered. Only in
    // the second does the ranking 2, 4, 9 apply to everyone.
    const auto answers = AskEveryFrame({requesters[0], requesters[1], requesters[2], nearer}, 2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(requesters[2]->haveAttackToken);
    EXPECT_EQ(Holders().size(), 3u);
}

// Going over the limit takes the oldest holder's token, and no one else's.
TEST_F(AttackTokenTest, AGrantOverTheLimitEvictsTheOldestHolderOnly)
{
    const auto requesters = Requesters({4, 9, 12});
    AskEveryFrame(requesters, 2);
    ASSERT_EQ(Holders(), requesters);
    EnemyWeaponController* nearer = Requester(2);
    // The holders were 4, 9, 12 in order of grant. The one at 4 m goes although 12 is farther
    // away: age decides here, not distance.
    EXPECT_TRUE(Ask(*nearer));
    EXPECT_EQ(Holders(), (std::vector<EnemyWeaponController*>{requesters[1], requesters[2], nearer}));
    EXPECT_FALSE(requesters[0]->haveAttackToken);
}

TEST_F(AttackTokenTest, ARequesterComingCloserIsRankedByItsNewDistance)
{
    const auto requesters = Requesters({4, 9, 12});
    EnemyWeaponController* late = Requester(30);
    std::vector<EnemyWeaponController*> all = requesters;
    all.push_back(late);
    EXPECT_EQ(AskEveryFrame(all, 2), (std::vector<bool>{true, true, true, false}));
    // From 30 m to 2 m: a ranking by the distance of its first request would keep refusing it.
    late->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(AskEveryFrame(all, 3), (std::vector<bool>{true, true, false, true}));
}

TEST_F(AttackTokenTest, ARequesterThatStopsAskingLosesItsPlace)
{
    const auto requesters = Requesters({1, 4, 9, 12});
    EXPECT_EQ(AskEveryFrame(requesters, 2), (std::vector<bool>{true, true, true, false}));
    // The nearest enemy falls silent. Within 60 frames its old request must lapse and its token
    // pass to the one at 12 m.
    const std::vector<EnemyWeaponController*> asking(requesters.begin() + 1, requesters.end());
    EXPECT_EQ(AskEveryFrame(asking, 60), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(requesters[0]->haveAttackToken);
}

TEST_F(AttackTokenTest, ADestroyedHolderFreesItsTokenAtOnce)
{
    const auto requesters = Requesters({4, 9, 12, 15});
    AskEveryFrame(requesters, 2);
    world.Destroy(&requesters[0]->gameObject());
    // One step is enough: the dead holder leaves the list without waiting for its request to
    // lapse, and the enemy at 15 m gets the free token on its first request.
    world.Step(kFrame);
    EXPECT_EQ(Holders().size(), 2u);
    EXPECT_TRUE(Ask(*requesters[3]));
}

TEST_F(AttackTokenTest, WithoutACrowdControllerNobodyAttacks)
{
    // Without a controller there is nobody to grant a token, so the answer is a refusal and not a
    // crash.
    world.Destroy(&crowd->gameObject());
    world.Step(kFrame);
    EXPECT_FALSE(Ask(*Requester(4)));
}

TEST_F(AttackTokenTest, NoEnemyAttacksFromGameOverUntilTheGameGoesOn)
{
    EnemyWeaponController* enemy = Requester(4);
    world.Step(kFrame);
    ASSERT_TRUE(Ask(*enemy));
    // Game over also takes back tokens already granted, so the holder list is empty before the
    // game goes on.
    slowfire::GameManagerSignals::onGameOver.Raise();
    EXPECT_FALSE(Ask(*enemy));
    EXPECT_TRUE(Holders().empty());
    slowfire::GameManagerSignals::onContinueGame.Raise();
    EXPECT_TRUE(Ask(*enemy));
}

TEST_F(AttackTokenTest, ACompleteBurstGivesItsTokenBack)
{
    struct Case {
        int shotMaxCount;
        int shots;
        bool complete;
    };
    // Two shots of three leave the burst open, and a maximum of 0 means that it never completes,
    // whatever the number of shots.
    for (const Case& c : {Case{1, 1, true}, Case{3, 2, false}, Case{3, 3, true}, Case{0, 5, false}}) {
        engine::GameObject* gun = world.CreateGameObject("Gun");
        auto* trigger = gun->AddComponent<ScriptedGun>();
        // The gun and the burst length must be in place when the build ends and the controller
        // starts.
        world.BeginBuild();
        EnemyWeaponController* enemy = Requester(4);
        enemy->weapon = gun;
        enemy->shotMaxCount = c.shotMaxCount;
        world.EndBuild();
        world.Step(kFrame);
        ASSERT_TRUE(Ask(*enemy));
        for (int shot = 0; shot < c.shots; ++shot)
            trigger->Shoot();
        // False only asks; true also returns the token if the burst is complete. The order
        // matters, as the first check must leave the holder list as it was.
        EXPECT_EQ(enemy->hasFired(false), c.complete);
        EXPECT_EQ(Holders().size(), 1u) << "a burst checked without its token keeps it";
        EXPECT_EQ(enemy->hasFired(true), c.complete);
        EXPECT_EQ(Holders().empty(), c.complete) << c.shotMaxCount << " shots a burst, " << c.shots << " fired";
        // In the incomplete cases the enemy still holds its token, which would spoil the next
        // case's count.
        world.Destroy(&enemy->gameObject());
        world.Step(kFrame);
    }
}

TEST_F(AttackTokenTest, EachEnemyFiresWithinItsOwnRange)
{
    // Both stand at the origin and the target is 10 m away, between the ranges of 5 and 30. No
    // token is requested, so range alone decides.
    EnemyWeaponController* shortRange = Requester(0);
    EnemyWeaponController* longRange = Requester(0);
    shortRange->attackRange = 5.0f;
    longRange->attackRange = 30.0f;
    EXPECT_FALSE(shortRange->CanFire({10, 0, 0}));
    EXPECT_TRUE(longRange->CanFire({10, 0, 0}));
}

} // namespace
} // namespace enemytest
