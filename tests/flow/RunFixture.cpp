/*
 * Steps of a run that the flow tests chain together, each driving the game through its own
 * triggers and buttons and then stepping frames until the result shows. They depend on order:
 * StartARun needs the headquarters in play, and TakeTheFreeLevel needs the level-completed screen
 * that CompleteTheLevel waits for.
 */
#include "RunFixture.h"

#include "enemies/EnemyHealth.h"
#include "flow/PlayAnimationTitleButton.h"
#include "levels/LevelWaveSystem.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace flow_tests {

// Null until the title exists, which lets StartTheGame poll it while the scenes load.
engine::Button* RunTest::PlayButton() const
{
    const auto* play = world.FindObjectOfType<slowfire::PlayAnimationTitleButton>();
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

void RunTest::WalkIntoTheExit()
{
    const engine::Scene* level = world.scenes().GetSceneAt(1);
    for (const slowfire::EndZone* exit : world.FindObjectsOfType<slowfire::EndZone>()) {
        // Exits of other loaded scenes are passed over; only the level in play counts.
        if (exit->gameObject().scene() != level)
            continue;
        ClearTheWaves(*exit);
        Walker()->Teleport(exit->transform().position());
        Frames(3);
        return;
    }
    ADD_FAILURE() << "no exit in the level in play";
}

void RunTest::ClearTheWaves(const slowfire::EndZone& exit)
{
    const engine::Scene* level = world.scenes().GetSceneAt(1);
    for (const slowfire::LevelWaveSystem* waves : world.FindObjectsOfType<slowfire::LevelWaveSystem>()) {
        if (waves->gameObject().scene() != level)
            continue;
        Walker()->Teleport(waves->transform().position());
        Frames(2);
    }
    // The kill sits inside the condition, so it repeats before every frame and also catches
    // enemies that appear later. The exit counts as open once its collider is a trigger; 3000
    // frames allow 50 seconds.
    const bool open = StepUntil(
        [&] {
            for (slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>())
                enemy->killByCommand();
            return exit.col && exit.col->isTrigger;
        },
        3000);
    ASSERT_TRUE(open) << "the exit opened";
}

void RunTest::StartARun()
{
    ASSERT_EQ(LevelInPlay(), kHeadquarters);
    WalkIntoTheExit();
    // LevelInPlay is -1 while the next level loads, so being different from the headquarters is
    // not enough.
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() >= 0 && LevelInPlay() != kHeadquarters; }));
    Frames(2);
}

void RunTest::CompleteTheLevel()
{
    WalkIntoTheExit();
    ASSERT_TRUE(StepUntil([&] { return CurrentScreen() == Game()->LevelCompleted.Get(); }));
}

void RunTest::TakeTheFreeLevel()
{
    const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
    // Read before the click, so the wait compares against the level that was on offer when the
    // button was pressed.
    const int chosen = selector->OfferedLevel(1).buildIndex;
    selector->buttons[1]->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == chosen; }));
    Frames(2);
    if (CurrentScreen() == Game()->perkScreen.Get()) {
        Game()->perkScreen->GetComponentInChildren<engine::Button>()->onClick.Invoke();
        Frames(2);
    }
}

void RunTest::KillThePlayer() const
{
    slowfire::PlayerHealth::Instance()->TakeDamage(10000.0f, 0.0f, engine::Vector3::zero());
}

} // namespace flow_tests
