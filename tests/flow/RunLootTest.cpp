#include "RunFixture.h"

#include "progression/DataPoint.h"
#include "progression/LootManager.h"

#include <vector>

using namespace flow_tests;
using slowfire::DataPoint;
using slowfire::SaveTemplate;

namespace {

constexpr int kMostLevels = 6;

struct LootCase {
    const char* name;
    bool gunDue; // the loot manager has had its empty terminals since the last gun
    int gunsHidden;
};

// Half a second after a combat level loads, its terminals go to the loot manager, which
// opens them and hides at most one gun in one of them when one is due.
class RunLootTest : public RunTest, public testing::WithParamInterface<LootCase> {
protected:
    void SetUp() override
    {
        WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
        StartTheGame();
    }

    std::vector<DataPoint*> Terminals()
    {
        std::vector<DataPoint*> inLevel;
        const engine::Scene* level = world.scenes().GetSceneAt(1);
        for (DataPoint* terminal : world.FindObjectsOfType<DataPoint>())
            if (terminal->gameObject().scene() == level)
                inLevel.push_back(terminal);
        return inLevel;
    }
    int GunsHidden()
    {
        int hidden = 0;
        for (const DataPoint* terminal : Terminals())
            hidden += terminal->spawnObject ? 1 : 0;
        return hidden;
    }
    // Into the run, and on through the free levels until one with terminals is in play.
    void EnterALevelWithTerminals()
    {
        StartARun();
        for (int level = 1; level < kMostLevels && Terminals().empty(); ++level) {
            CompleteTheLevel();
            TakeTheFreeLevel();
        }
        ASSERT_FALSE(Terminals().empty()) << "no level of the run had terminals";
    }
};

TEST_P(RunLootTest, TheLevelsTerminalsGoToTheLootManagerHalfASecondAfterItLoads)
{
    EnterALevelWithTerminals();
    slowfire::LootManager* loot = Game()->lootManager.Get();
    ASSERT_NE(loot, nullptr);
    loot->lootOffsetCounter = GetParam().gunDue ? loot->lootOffset : 0.0f;
    EXPECT_EQ(GunsHidden(), 0) << "not yet";
    Seconds(0.6f);
    EXPECT_TRUE(*DataPoint::canSpawn) << "the terminals open to the player";
    EXPECT_EQ(GunsHidden(), GetParam().gunsHidden);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Loot, RunLootTest,
                         testing::Values(LootCase{"GunDue", true, 1}, LootCase{"EmptyTerminalsFirst", false, 0}),
                         [](const testing::TestParamInfo<LootCase>& info) { return std::string(info.param.name); });

} // namespace
