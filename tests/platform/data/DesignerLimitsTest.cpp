/*
 * Designer data with values out of range is fed to the loader, which must refuse it with a message
 * naming the path, the allowed range and the value found. Scene components go through Build, which
 * wraps them in a one-object scene; navigation settings are read from an asset file in a content
 * folder. A last test takes the largest allowed glass grid through load and shatter, to show that
 * the upper bound itself works.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "support/ContentFixture.h"
#include "world/GlassPane.h"

#include <gtest/gtest.h>

// Counts, sizes, rates and steps in designer data have bounds fit for a phone, checked at
// load: each case below once reserved gigabytes, cast billions of rays a frame or overflowed.
namespace {

class DesignerLimitsTest : public testing::Test {
protected:
    // The result is stored rather than asserted, since gtest's ASSERT macros cannot be used in a
    // constructor; the tests assert it first.
    DesignerLimitsTest() { loaded = content.Load(testsupport::GameContentFolder()); }

    // Builds one object with 'components' into the world; the fault, empty when it loaded.
    std::string Build(const std::string& components)
    {
        engine::JsonValue document;
        std::string error;
        // The text is spliced in unquoted, so components must be a complete JSON object. A mistake
        // in it comes back with the prefix parse: and cannot pass for a range fault.
        if (!engine::ParseJson(R"({"objects": [{"name": "A", "components": )" + components + "}]}", document, error))
            return "parse: " + error;
        // The name given here opens each fault message, which is why the expected texts start with
        // limits.json.
        return content.library.BuildScene(world, document, "limits.json") ? "" : content.lastError();
    }

    // Declared before content, so it is already capturing when the constructor loads the game's
    // files.
    engine::LogCapture quiet; // each refusal is logged too
    testsupport::ContentFixture content;
    engine::World world;
    bool loaded = false;
};

TEST_F(DesignerLimitsTest, ValuesPastTheBoundsFailTheLoadWithTheirPath)
{
    ASSERT_TRUE(loaded) << content.lastError();
    // Several rows sit where arithmetic would break: 65536 columns by 32768 rows is 2^31, one more
    // than a 32-bit int holds, and 1e39 is beyond the largest float. In that grid row both values
    // are out of range but the columns are reported; the next row has valid columns, so that the
    // rows get their own check.
    const struct {
        const char* components;
        const char* error;
    } cases[] = {
        {R"({"ObjectPooler": {"itemsToPool": [{"amountToPool": 2147483647}]}})",
         "ObjectPooler.itemsToPool[0].amountToPool: expected an integer from 0 to 4096, got 2147483647"},
        {R"({"ObjectPooler": {"itemsToPool": [{"amountToPool": 1000000}]}})",
         "ObjectPooler.itemsToPool[0].amountToPool: expected an integer from 0 to 4096, got 1000000"},
        {R"({"Trail": {"maxPoints": 2147483647}})", "Trail.maxPoints: expected an integer from 1 to 4096, got 2147483647"},
        {R"({"ParticleEffect": {"maxParticles": 2147483647}})",
         "ParticleEffect.maxParticles: expected an integer from 0 to 10000, got 2147483647"},
        {R"({"ParticleEffect": {"emissionRate": 1e12}})",
         "ParticleEffect.emissionRate: expected a number from 0 to 10000, got 1e+12"},
        {R"({"ParticleEffect": {"burstCount": -1}})", "ParticleEffect.burstCount: expected an integer from 0 to 10000, got -1"},
        {R"({"Projectile": {"predictionStepsPerFrame": 2147483647}})",
         "Projectile.predictionStepsPerFrame: expected an integer from 1 to 16, got 2147483647"},
        {R"({"GlassPane": {"columns": 65536, "rows": 32768}})", "GlassPane.columns: expected an integer from 1 to 32, got 65536"},
        {R"({"GlassPane": {"columns": 4, "rows": 20000}})", "GlassPane.rows: expected an integer from 1 to 32, got 20000"},
        {R"({"WeaponManager": {"maxWeaponNumber": 100}})",
         "WeaponManager.maxWeaponNumber: expected an integer from 0 to 16, got 100"},
        {R"({"Trail": {"time": 1e39}})",
         "Trail.time: expected a number from -3.4028235e+38 to 3.4028235e+38, got 1e+39"},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the rows after it.
    for (const auto& c : cases)
        EXPECT_EQ(Build(c.components), std::string("limits.json: objects[0].components.") + c.error) << c.components;
    world.Step(1 / 60.f);
    // A refused scene must leave nothing behind: after eleven failed builds no object A is found,
    // even once a step has run.
    EXPECT_EQ(world.Find("A"), nullptr);
}

// Navigation's sizes over its cells become cell counts in ints.
TEST(DesignerAssetLimitsTest, NavigationSizesPastTheBoundsFailTheLoad)
{
    // The bounds keep the counts small: a height of 20 over the smallest cell of 0.01 is 2000
    // cells, whereas 1e30 over even the largest cell of 10 is far past an int.
    const struct {
        const char* field;
        const char* error;
    } cases[] = {
        {R"("cellSize": 0.001)", "cellSize: expected a number from 0.01 to 10, got 0.001"},
        {R"("agentHeight": 1e30)", "agentHeight: expected a number from 0 to 20, got 1e+30"},
        {R"("maxAgentsPerMesh": 100000)", "maxAgentsPerMesh: expected an integer from 1 to 1024, got 100000"},
    };
    engine::LogCapture quiet;
    for (const auto& c : cases) {
        // A new fixture for each case, so that a file or error from one case cannot affect the
        // next.
        testsupport::ContentFixture content;
        content.WriteScene("Level", "[]");
        content.Write("assets/navigation.json", std::string(R"({"Nav": {"type": "NavigationSettings", )") + c.field + "}}");
        EXPECT_FALSE(content.Load()) << c.field;
        // Searches within the message instead of comparing the whole, so text around the path and
        // range may differ.
        EXPECT_NE(content.lastError().find(std::string("assets/navigation.json: Nav.") + c.error), std::string::npos)
            << content.lastError();
    }
}

TEST_F(DesignerLimitsTest, TheLargestGlassGridLoadsAndShatters)
{
    ASSERT_TRUE(loaded) << content.lastError();
    // 32 is allowed in both directions, as the bounds are inclusive; the empty string means the
    // scene was built.
    ASSERT_EQ(Build(R"({"GlassPane": {"columns": 32, "rows": 32}})"), "");
    world.Step(1 / 60.f);
    auto* pane = world.FindObjectOfType<slowfire::GlassPane>();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->Shatter({0, 0, 0}, {0, 0, 1}));
    world.Step(1 / 60.f);
    // One piece per grid cell, 1024 in all, counted after a step has followed the shatter.
    EXPECT_EQ(pane->pieces().size(), 32u * 32u);
}

} // namespace
