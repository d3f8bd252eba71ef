/*
 * Lends a few on-screen health bars to enemies as they are targeted, and checks who holds which
 * bar. Each test builds its scene first, the bar pool and sometimes a camera, then spawns grunts,
 * calls Targeted or NotTargteted on them and reads the link from both ends: the enemy's bar and
 * the bar's owner. The two ends must agree, and a bar handed back must be ready for another enemy.
 * The tests that look at the screen also run some frames, so the bar can follow its enemy before
 * it is measured.
 */
#include "EnemyLevel.h"

#include "core/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "enemies/HealthBarManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/HealthBar.h"

#include <set>
#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::EnemyHealth;
using slowfire::HealthBar;

// Grunts of the content and, on a canvas, the content's enemy health bars in a pool of 'kBars'.
class HealthBarPoolTest : public EnemyLevel {
protected:
    // Small on purpose: two bars can be told apart, and kBars + 1 = 3 grunts are enough to run the
    // pool dry.
    static constexpr int kBars = 2;

    void AddBarPool()
    {
        // The pool's items and the manager's pool are assigned after their components are added,
        // so the assignments have to stay between BeginBuild and EndBuild.
        world.BeginBuild();
        GameObject* canvas = world.CreateGameObject("HUD");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        GameObject* bars = world.CreateGameObject("EnemyHealthBars");
        bars->AddComponent<engine::RectTransform>()->SetParent(canvas->GetComponent<engine::RectTransform>());
        auto* pool = bars->AddComponent<slowfire::ObjectPooler>();
        // The pool must stay at kBars: the first test counts on the third grunt finding no bar
        // left.
        pool->itemsToPool.push_back({content.library.FindTemplate("EnemyHealthBar"), kBars, false});
        bars->AddComponent<slowfire::HealthBarManager>()->pool = pool;
        world.EndBuild();
    }

    // Eight metres behind the grunts, looking at them.
    GameObject* AddMainCamera()
    {
        world.BeginBuild();
        GameObject* eye = world.CreateGameObject("Eye");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 1.5f, -8});
        eye->AddComponent<engine::Camera>();
        world.EndBuild();
        return eye;
    }

    // Places the grunts in a row from the origin, 3 m apart: a count of 3 gives x = 0, 3 and 6. A
    // second call starts at the origin again.
    std::vector<EnemyHealth*> Grunts(int count)
    {
        std::vector<EnemyHealth*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(SpawnEnemy("EnemyGrunt", {3.0f * static_cast<float>(i), 0, 0})->GetComponent<EnemyHealth>());
        world.Step(kFrame);
        return made;
    }
};

TEST_F(HealthBarPoolTest, NBarsServeNTargetsAndTheOneBeyondShowsNoneUntilABarIsFree)
{
    AddBarPool();
    std::vector<EnemyHealth*> enemies = Grunts(kBars + 1);
    // Targeted in order 0, 1, 2, so the last grunt is the one that goes without.
    for (int i = 0; i < kBars + 1; ++i)
        enemies[static_cast<size_t>(i)]->Targeted(i);
    // A set keeps each pointer once: had both enemies been given the same bar, its size would be
    // 1, not 2.
    std::set<HealthBar*> shown;
    for (int i = 0; i < kBars; ++i) {
        HealthBar* bar = enemies[static_cast<size_t>(i)]->bar.Get();
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_EQ(bar->owner(), enemies[static_cast<size_t>(i)]);
        EXPECT_TRUE(bar->graphics->activeSelf());
        shown.insert(bar);
    }
    EXPECT_EQ(shown.size(), static_cast<size_t>(kBars)) << "each enemy has its own bar";
    EXPECT_EQ(enemies.back()->bar.Get(), nullptr);
    // Keeps the pointer before the release, to recognise the same bar when the last enemy gets it.
    HealthBar* freed = enemies[0]->bar.Get();
    enemies[0]->NotTargteted();
    EXPECT_FALSE(freed->gameObject().activeSelf());
    enemies.back()->Targeted(0);
    EXPECT_EQ(enemies.back()->bar.Get(), freed);
    EXPECT_EQ(freed->owner(), enemies.back());
}

TEST_F(HealthBarPoolTest, ASecondTargetingKeepsTheBarItHasAndItFollowsTheEnemysHealth)
{
    AddBarPool();
    EnemyHealth* enemy = Grunts(1).front();
    enemy->Targeted(0);
    HealthBar* bar = enemy->bar.Get();
    ASSERT_NE(bar, nullptr);
    // Targeted again under another index, the enemy must neither swap its bar nor take a second
    // one.
    enemy->Targeted(1);
    EXPECT_EQ(enemy->bar.Get(), bar);
    enemy->TakeDamage(30.0f, 0.0f, {});
    // The grunt is unhurt until now, so a hit of 30 leaves the bar at maxHealth - 30.
    EXPECT_FLOAT_EQ(bar->currentValue, enemy->maxHealth - 30.0f);
    // The other bar of the pool is still free for a second enemy.
    EnemyHealth* second = Grunts(1).front();
    // Had the repeated targeting used up another bar, both would be taken and this enemy would get
    // null.
    second->Targeted(0);
    EXPECT_NE(second->bar.Get(), nullptr);
    EXPECT_NE(second->bar.Get(), bar);
}

TEST_F(HealthBarPoolTest, WithNoBarPoolATargetedEnemyShowsNothing)
{
    EnemyHealth* enemy = Grunts(1).front();
    enemy->Targeted(0);
    EXPECT_EQ(enemy->bar.Get(), nullptr);
    enemy->NotTargteted();
    EXPECT_EQ(enemy->bar.Get(), nullptr);
}

TEST_F(HealthBarPoolTest, ADisabledEnemyGivesItsBarBack)
{
    AddBarPool();
    EnemyHealth* enemy = Grunts(1).front();
    enemy->Targeted(0);
    HealthBar* bar = enemy->bar.Get();
    ASSERT_NE(bar, nullptr);
    // NotTargteted is not called here, so the release has to come from the disabling itself.
    enemy->gameObject().SetActive(false);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->owner(), nullptr);
}

TEST_F(HealthBarPoolTest, AShownBarStandsOnTheScreenOverTheEnemysAimingPoint)
{
    AddMainCamera();
    AddBarPool();
    EnemyHealth* enemy = Grunts(1).front();
    enemy->Targeted(0);
    HealthBar* bar = enemy->bar.Get();
    ASSERT_NE(bar, nullptr);
    Run(0.2f);
    // Rebuilds the expected place from the enemy's aiming point and the bar's own offset, then
    // projects it with the main camera. The bar may be off by one pixel on each axis.
    const Vector3 over = enemy->aimingPoint->transform().position() + bar->positionOffset;
    const Vector3 expected = engine::Camera::main()->WorldToScreenPoint(over);
    const engine::Vector2 shown = bar->GetComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(shown.x, expected.x, 1.0f);
    EXPECT_NEAR(shown.y, expected.y, 1.0f);
    enemy->NotTargteted();
    EXPECT_FALSE(bar->graphics->activeSelf());
}

TEST_F(HealthBarPoolTest, ABarHidesWhileItsEnemyIsBehindTheCameraAndShowsAgainInFront)
{
    GameObject* eye = AddMainCamera();
    AddBarPool();
    EnemyHealth* enemy = Grunts(1).front();
    enemy->Targeted(0);
    HealthBar* bar = enemy->bar.Get();
    ASSERT_NE(bar, nullptr);
    Run(0.2f);
    ASSERT_TRUE(bar->graphics->activeSelf());
    const engine::Vector2 inFront = bar->GetComponent<engine::RectTransform>()->screenPosition();

    // The camera stands at z = -8 and the grunt at z = 0, so half a turn puts the grunt behind it
    // without moving either.
    eye->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    Run(0.1f);
    EXPECT_FALSE(bar->graphics->activeSelf()) << "a bar of an enemy behind the view is not drawn";
    EXPECT_EQ(bar->owner(), enemy) << "the enemy keeps its bar";

    eye->transform().SetRotation(engine::Quaternion::identity());
    Run(0.1f);
    EXPECT_TRUE(bar->graphics->activeSelf());
    const engine::Vector2 again = bar->GetComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(again.x, inFront.x, 1.0f);
    EXPECT_NEAR(again.y, inFront.y, 1.0f);
}

} // namespace
} // namespace enemytest
