/*
 * Reads JSON text into a gun component and some plain records, and checks the values that arrive,
 * the exact text of the errors and the text written back. The fixture puts a gun and a player into
 * a small world and fills the maps from which references are resolved; its Read helper takes text
 * through the parser, a load context and FieldReader, and hands back the error that the tests
 * compare. Callback entries are read the same way and then invoked to see their effect. The last
 * tests use records of their own through WriteRecordJson and ReadRecordJson, where a fault is seen
 * in the result and in the captured log.
 */
#include "TestComponents.h"

#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/FieldLister.h"
#include "platform/data/FieldReader.h"
#include "platform/data/FieldWriter.h"
#include "platform/data/RecordJson.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using datatest::Badge;
using datatest::Counter;
using datatest::FireMode;
using datatest::Gun;
using datatest::Range;

namespace {

// Objects by "#name" and assets and templates from maps: the smallest resolvers a read needs.
class Names : public ObjectResolver, public AssetResolver {
public:
    // Looks up the reference exactly as the JSON has it, '#' included, so "#player" and "Player"
    // are two separate keys. A miss gives null, which the reader reports as no such object in the
    // file. The std::string is needed because a map with the default comparison cannot be searched
    // by a string_view.
    GameObject* ResolveObject(std::string_view reference) const override
    {
        const auto found = objects.find(std::string(reference));
        return found == objects.end() ? nullptr : found->second;
    }
    // Hands out the base class, so a name that is found may still be of the wrong type. The reader
    // has to check that itself: "Bronze" is found here and yet refused for a field that takes a
    // Badge.
    Asset* FindAsset(std::string_view name) const override
    {
        const auto found = assets.find(std::string(name));
        return found == assets.end() ? nullptr : found->second;
    }
    const Template* FindTemplate(std::string_view name) const override
    {
        const auto found = templates.find(std::string(name));
        return found == templates.end() ? nullptr : found->second;
    }
    // The maps only borrow what they point to. The fixture fills them, and a test may add keys
    // before it reads.
    std::map<std::string, GameObject*> objects;
    std::map<std::string, Asset*> assets;
    std::map<std::string, const Template*> templates;
};

class FieldReaderTest : public testing::Test {
protected:
    // The types are registered before anything is read, since the reader looks up component types
    // and operations in that registry. Two assets of different types are filed on purpose: Gold
    // fits the gun's badge field and Bronze does not.
    FieldReaderTest()
    {
        datatest::RegisterTestTypes(types);
        gunObject = world.CreateGameObject("Gun");
        gun = gunObject->AddComponent<Gun>();
        player = world.CreateGameObject("Player");
        counter = player->AddComponent<Counter>();
        names.objects["#player"] = player;
        names.objects["#gun"] = gunObject;
        // The names set on the assets and the template equal their map keys. The round trip needs
        // this: the gun's references are written out as text and looked up here again.
        badge.SetName("Gold");
        medal.SetName("Bronze");
        names.assets["Gold"] = &badge;
        names.assets["Bronze"] = &medal;
        bullet.name = "Bullet";
        names.templates["Bullet"] = &bullet;
    }

    // Reads 'text' into the gun; the error message, empty when it loaded.
    std::string Read(std::string_view text)
    {
        JsonValue json;
        std::string parseError;
        // The prefix keeps a slip in a test's own JSON apart from a fault found by the field
        // reader, whose messages begin with the file name.
        if (!ParseJson(text, json, parseError))
            return "parse: " + parseError;
        LoadContext context("content/scenes/range.json", types);
        context.objects = &names;
        context.assets = &names;
        // The path has no parent and starts at "Gun", so a fault in a nested place reads
        // "content/scenes/range.json: Gun.spread[0].min: ...". The expected messages below are
        // built on this file name and this root.
        const FieldPath root{nullptr, "Gun"};
        // The result of the call is not used, because the context keeps the error and an empty one
        // means success. The gun is filled in place, so a field that the text leaves out keeps
        // what the gun held before.
        FieldReader::ReadRecord(json, *gun, context, root);
        return context.error();
    }

    // The world holds the objects and components; the raw pointers below only borrow them.
    // GoogleTest makes a new fixture for each test, so every test starts from an untouched gun.
    World world;
    TypeRegistry types;
    Names names;
    GameObject* gunObject = nullptr;
    Gun* gun = nullptr;
    GameObject* player = nullptr;
    Counter* counter = nullptr;
    Badge badge;
    datatest::Medal medal;
    Template bullet;
};

// Shows the JSON form of each kind of field: plain values, enums by name, vectors, rotations and
// colours as arrays, records as objects, and references by name. Callback lists have a test of
// their own below.
TEST_F(FieldReaderTest, ReadsEveryKindOfField)
{
    const std::string error = Read(R"({
        "magSize": 12, "fireRate": 0.25, "burstSize": 8, "automatic": true, "fireSound": "Blast", "mode": "Burst",
        "recoil": [3, 4], "muzzle": [0, 1.5, 2], "aim": [0, 90, 0], "flash": [1, 0.5, 0],
        "icon": "gun_icon", "levels": [1, 2, 3], "spread": [{"min": 0.5}, {"max": 4}],
        "damage": {"min": 10, "max": 20}, "owner": "#player", "counter": "#player",
        "badge": "Gold", "bullet": "Bullet", "grip": "Left"
    })");
    ASSERT_EQ(error, "");
    EXPECT_EQ(gun->magSize, 12);
    EXPECT_FLOAT_EQ(gun->fireRate, 0.25f);
    // 8 is the upper bound of this field, so the bound itself is accepted; the error cases show 9
    // and 0 refused.
    EXPECT_EQ(gun->burstSize, 8);
    EXPECT_TRUE(gun->automatic);
    EXPECT_EQ(gun->fireSound, "Blast");
    EXPECT_EQ(gun->mode, FireMode::Burst);
    EXPECT_FLOAT_EQ(gun->recoil.y, 4.0f);
    EXPECT_FLOAT_EQ(gun->muzzle.y, 1.5f);
    // The text gives Euler degrees but the field is a rotation, so the angle comes back through a
    // conversion and is compared with a tolerance.
    EXPECT_NEAR(gun->aim.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(gun->flash.g, 0.5f);
    // The text gives three numbers for the colour, and the alpha comes out as 1.
    EXPECT_FLOAT_EQ(gun->flash.a, 1.0f);
    EXPECT_EQ(gun->icon.name, "gun_icon");
    EXPECT_EQ(gun->levels, (std::vector<int>{1, 2, 3}));
    // Stops the test on a wrong size, since the lines after it index into the list.
    ASSERT_EQ(gun->spread.size(), 2u);
    EXPECT_FLOAT_EQ(gun->spread[0].min, 0.5f);
    EXPECT_FLOAT_EQ(gun->spread[0].max, 1.0f); // left out: keeps its default
    EXPECT_FLOAT_EQ(gun->damage.max, 20.0f);
    EXPECT_EQ(gun->owner.Get(), player);
    // The reference names an object, yet the field holds a component: the reader takes the Counter
    // found on that object. The owner field, given the same text, holds the object itself.
    EXPECT_EQ(gun->counter.Get(), counter);
    EXPECT_EQ(gun->badge, &badge);
    EXPECT_EQ(gun->bullet, &bullet);
    EXPECT_EQ(gun->grip, Gun::Grip::Left);
}

// An empty object is valid input: no field is required, and the gun keeps the values it was
// created with.
TEST_F(FieldReaderTest, FieldsLeftOutKeepTheirDefaults)
{
    ASSERT_EQ(Read("{}"), "");
    EXPECT_EQ(gun->magSize, 30);
    EXPECT_EQ(gun->fireSound, "Shot");
    EXPECT_EQ(gun->badge, nullptr);
}

// One faulty text and the complete message expected for it. The whole message is compared, so a
// change of wording in the reader has to be made here too.
struct BadField {
    const char* json;
    const char* message;
};

// Joins the fixture with a table of cases. Each case gets a fixture of its own, so nothing that
// one faulty read left in a gun reaches the next.
class FieldReaderErrorTest : public FieldReaderTest, public testing::WithParamInterface<BadField> {};

TEST_P(FieldReaderErrorTest, NamesTheFilePathAndWhatWasExpected)
{
    EXPECT_EQ(Read(GetParam().json), GetParam().message);
}

// The cases cover wrong types, bounds, unknown fields, unresolved references and callback entries.
// Numbers are chosen by the limit they break: 3000000000 is above the largest int, 2147483647,
// while 2147483647 itself fits an int but not the 1 to 8 of burstSize. 1e39 is a valid double
// above the largest float, about 3.4e38. The "magsize" case shows that names are case sensitive;
// its message lists the gun's fields in order, so adding or moving a field changes it.
INSTANTIATE_TEST_SUITE_P(
    Faults, FieldReaderErrorTest,
    testing::Values(
        BadField{R"({"magSize": "thirty"})",
                 R"(content/scenes/range.json: Gun.magSize: expected an integer, got "thirty")"},
        BadField{R"({"magSize": 2.5})", "content/scenes/range.json: Gun.magSize: expected an integer, got 2.5"},
        BadField{R"({"magSize": 3000000000})",
                 "content/scenes/range.json: Gun.magSize: expected an integer from -2147483648 to 2147483647, got "
                 "3000000000"},
        BadField{R"({"fireRate": true})", "content/scenes/range.json: Gun.fireRate: expected a number, got true"},
        BadField{R"({"fireRate": 61})", "content/scenes/range.json: Gun.fireRate: expected a number from 0 to 60, got 61"},
        BadField{R"({"fireRate": -0.5})",
                 "content/scenes/range.json: Gun.fireRate: expected a number from 0 to 60, got -0.5"},
        BadField{R"({"burstSize": 9})", "content/scenes/range.json: Gun.burstSize: expected an integer from 1 to 8, got 9"},
        BadField{R"({"burstSize": 2147483647})",
                 "content/scenes/range.json: Gun.burstSize: expected an integer from 1 to 8, got 2147483647"},
        BadField{R"({"burstSize": 0})", "content/scenes/range.json: Gun.burstSize: expected an integer from 1 to 8, got 0"},
        BadField{R"({"spread": [{"min": 1e39}]})",
                 "content/scenes/range.json: Gun.spread[0].min: expected a number from -3.4028235e+38 to "
                 "3.4028235e+38, got 1e+39"},
        BadField{R"({"muzzle": [0, -1e39, 0]})",
                 "content/scenes/range.json: Gun.muzzle[1]: expected a number from -3.4028235e+38 to "
                 "3.4028235e+38, got -1e+39"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Counter.Scale", "argument": 1e39}]})",
                 "content/scenes/range.json: Gun.OnEmpty[0].argument: expected a number from -3.4028235e+38 "
                 "to 3.4028235e+38, got 1e+39"},
        BadField{R"({"automatic": 1})", "content/scenes/range.json: Gun.automatic: expected true or false, got 1"},
        BadField{R"({"mode": "Laser"})",
                 R"(content/scenes/range.json: Gun.mode: expected a FireMode (Single, Burst, Auto), got "Laser")"},
        BadField{R"({"muzzle": [1, 2]})", "content/scenes/range.json: Gun.muzzle: expected [x, y, z], got an array"},
        BadField{R"({"muzzle": [1, "2", 3]})",
                 R"(content/scenes/range.json: Gun.muzzle[1]: expected a number, got "2")"},
        BadField{R"({"spread": [{}, {"max": "far"}]})",
                 R"(content/scenes/range.json: Gun.spread[1].max: expected a number, got "far")"},
        BadField{R"({"spread": [{"mid": 1}]})",
                 "content/scenes/range.json: Gun.spread[0].mid: unknown field (known: min, max)"},
        BadField{R"({"magsize": 3})",
                 "content/scenes/range.json: Gun.magsize: unknown field (known: magSize, fireRate, automatic, "
                 "fireSound, mode, recoil, muzzle, aim, flash, icon, levels, spread, damage, owner, counter, badge, "
                 "bullet, OnEmpty, grip, burstSize)"},
        BadField{R"({"owner": "#nobody"})",
                 R"(content/scenes/range.json: Gun.owner: no object "#nobody" in this file)"},
        BadField{R"({"counter": "#gun"})",
                 R"(content/scenes/range.json: Gun.counter: object "Gun" has no Counter component)"},
        BadField{R"({"badge": "Silver"})",
                 R"(content/scenes/range.json: Gun.badge: no shared asset named "Silver")"},
        BadField{R"({"badge": "Bronze"})",
                 R"(content/scenes/range.json: Gun.badge: the shared asset "Bronze" is a Medal, expected a Badge)"},
        BadField{R"({"bullet": "Rocket"})", R"(content/scenes/range.json: Gun.bullet: no template named "Rocket")"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Counter.Jump"}]})",
                 R"(content/scenes/range.json: Gun.OnEmpty[0].call: unknown operation "Counter.Jump")"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Counter.AddAmount", "argument": "x"}]})",
                 R"(content/scenes/range.json: Gun.OnEmpty[0].argument: expected an integer, got "x")"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Counter.Add", "argument": 1}]})",
                 "content/scenes/range.json: Gun.OnEmpty[0].argument: this operation takes no argument"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Counter.Add", "dynamic": true}]})",
                 "content/scenes/range.json: Gun.OnEmpty[0]: a dynamic call takes the announced value: its operation "
                 "needs an argument and the call none"},
        BadField{R"({"OnEmpty": [{"target": "#gun", "call": "Counter.Add"}]})",
                 R"(content/scenes/range.json: Gun.OnEmpty[0].call: object "Gun" has no Counter component)"},
        BadField{R"({"OnEmpty": [{"target": "#player", "call": "Sword.Swing"}]})",
                 R"(content/scenes/range.json: Gun.OnEmpty[0].call: unknown operation "Sword.Swing": no component type "Sword")"}));

// The entries run in the order of the file, and the numbers depend on it: 0 + 1 + 10 = 11, and 11
// * 1.5 = 16.5, which the integer count holds as 16. Scaling first would leave 11.
TEST_F(FieldReaderTest, CallbackEntriesCallTheNamedOperationsWithTheirArguments)
{
    const std::string error = Read(R"({"OnEmpty": [
        {"target": "#player", "call": "Counter.Add"},
        {"target": "#player", "call": "Counter.AddAmount", "argument": 10},
        {"target": "#player", "call": "Counter.Scale", "argument": 1.5},
        {"target": "#player", "call": "Counter.Note", "argument": "empty"},
        {"target": "#player", "call": "Counter.Remember", "argument": "#gun"}
    ]})");
    ASSERT_EQ(error, "");
    gun->OnEmpty.Invoke();
    EXPECT_EQ(counter->count, 16); // (1 + 10) * 1.5
    EXPECT_EQ(counter->lastText, "empty");
    // The "#gun" argument was resolved to the object itself when the text was read, in the same
    // way as a reference field.
    EXPECT_EQ(counter->lastObject, gunObject);
}

// An operation is named by the type that has it. "Counter.SetEnabled" acts on the component of the
// target, while "GameObject.SetActive" acts on the target object itself, so the two flags are
// checked apart.
TEST_F(FieldReaderTest, CallbackCanSwitchAComponentOrAnObjectOff)
{
    ASSERT_EQ(Read(R"({"OnEmpty": [{"target": "#player", "call": "Counter.SetEnabled", "argument": false},
                                   {"target": "#player", "call": "GameObject.SetActive", "argument": false}]})"),
              "");
    gun->OnEmpty.Invoke();
    EXPECT_FALSE(counter->enabled());
    EXPECT_FALSE(player->activeSelf());
}

// Gives the gun values that mostly differ from its defaults, writes it, and reads the text into a
// second gun. A field that is lost on the way then shows up as a default in the copy.
TEST_F(FieldReaderTest, WriterOutputReadsBackToTheSameFields)
{
    ASSERT_EQ(Read(R"({"magSize": 7, "fireRate": 0.1, "mode": "Auto", "aim": [10, 20, 0], "flash": [0.1, 0.2, 0.3],
                       "spread": [{"min": 0.3, "max": 0.7}], "owner": "#player", "badge": "Gold",
                       "bullet": "Bullet", "levels": [4]})"),
              "");
    const std::string text = WriteJson(FieldWriter::WriteRecord(*gun));
    names.objects["Player"] = player; // written references are name paths
    // A fresh Gun beside the first one, so whatever matches below must have come from the text.
    Gun* copy = gunObject->AddComponent<Gun>();
    JsonValue json;
    std::string parseError;
    ASSERT_TRUE(ParseJson(text, json, parseError)) << parseError;
    LoadContext context("copy.json", types);
    context.objects = &names;
    context.assets = &names;
    // An empty path is enough here, as no message is compared and the error is printed only if the
    // read fails.
    ASSERT_TRUE(FieldReader::ReadRecord(json, *copy, context, FieldPath{})) << context.error();
    EXPECT_EQ(copy->magSize, 7);
    // Compared exactly, not within a tolerance: the written number must lead back to the very same
    // float. Only the angles are compared loosely, as they pass through a rotation.
    EXPECT_EQ(copy->fireRate, gun->fireRate);
    EXPECT_EQ(copy->mode, FireMode::Auto);
    EXPECT_NEAR(copy->aim.eulerAngles().x, 10.0f, 1e-3f);
    EXPECT_EQ(copy->flash.b, gun->flash.b);
    EXPECT_EQ(copy->spread[0].max, gun->spread[0].max);
    EXPECT_EQ(copy->owner.Get(), player);
    EXPECT_EQ(copy->badge, &badge);
    EXPECT_EQ(copy->bullet, &bullet);
    EXPECT_EQ(copy->levels, gun->levels);
    // The float 0.1 must be written in its short form, not as the widened double 0.10000000149.
    // The comma in the search matters, since "0.1" alone would also match the long form.
    EXPECT_NE(text.find("\"fireRate\": 0.1,"), std::string::npos) << text;
}

// The indices follow the order in which the gun declares its fields, the same order as the known
// names in the "magsize" error. A field inserted in the middle shifts these numbers.
TEST_F(FieldReaderTest, ListerNamesEveryFieldWithItsKind)
{
    const auto fields = FieldLister::List(*gun);
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields[0].name, "magSize");
    EXPECT_EQ(fields[0].kind, "integer");
    EXPECT_EQ(fields[4].kind, "enum FireMode");
    EXPECT_EQ(fields[11].kind, "list of record Range");
    EXPECT_EQ(fields[14].kind, "reference to Counter");
    EXPECT_EQ(fields[15].kind, "asset Badge");
    EXPECT_EQ(fields[18].kind, "enum Grip");
    EXPECT_EQ(fields[19].kind, "integer"); // bounded, listed as any other
}

// Here an operation is called by its bare name on an object, with no component type before the dot
// as in callback entries. The object has a derived counter and a plain one, so both inherited and
// repeated operations are covered.
TEST_F(FieldReaderTest, AnimationEventsCallOperationsByNameIncludingInheritedOnes)
{
    GameObject* loud = world.CreateGameObject("Loud");
    auto* loudCounter = loud->AddComponent<datatest::LoudCounter>();
    auto* plainCounter = loud->AddComponent<Counter>();
    EXPECT_TRUE(types.Call(*loud, "AddAmount", CallArgument{5}));
    EXPECT_TRUE(types.Call(*loud, "Shout", CallArgument{}));
    EXPECT_EQ(loudCounter->count, 105);
    EXPECT_EQ(plainCounter->count, 5); // every component that has the operation answers

    // Captures from here on, after the calls that should succeed, so what it holds comes from the
    // failing ones.
    LogCapture log;
    // The operation exists but takes an integer, so a string makes the call fail, and the count
    // checked below has not moved.
    EXPECT_FALSE(types.Call(*loud, "AddAmount", CallArgument{std::string("five")}));
    EXPECT_FALSE(types.Call(*loud, "Explode", CallArgument{}));
    EXPECT_EQ(loudCounter->count, 105);
    EXPECT_TRUE(log.Contains("No component of 'Loud' has an operation 'Explode'"));
}

} // namespace

namespace {

// A plain record, neither component nor asset, to show that a Reflect method is enough for reading
// and writing.
struct Progress {
    int level = 1;
    std::string userName = "Player";
    std::vector<float> bestTimes;

    // One field list serves both directions, as the visitor decides whether a value is read or
    // written. The order of the calls is the order of the keys in the text.
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("level", level);
        v.Field("userName", userName);
        v.Field("bestTimes", bestTimes);
    }
};

TEST(RecordJsonTest, RecordRoundTripsThroughText)
{
    Progress saved{7, "Rook", {12.5f, 0.1f}};
    const std::string text = WriteRecordJson(saved);
    Progress loaded;
    ASSERT_TRUE(ReadRecordJson(text, loaded, "_saveData.json"));
    EXPECT_EQ(loaded.level, 7);
    EXPECT_EQ(loaded.userName, "Rook");
    // Exact comparison on purpose: 0.1f has to survive the text without losing a bit.
    EXPECT_EQ(loaded.bestTimes, saved.bestTimes);
    EXPECT_LT(text.find("level"), text.find("userName")); // declaration order
}

TEST(RecordJsonTest, AssetRecordHearsItWasRead)
{
    Badge badge;
    badge.level = 4;
    const std::string text = WriteRecordJson(badge);
    Badge loaded;
    ASSERT_TRUE(ReadRecordJson(text, loaded, "badge.json"));
    EXPECT_EQ(loaded.level, 4);
    // Counts how often the loaded badge was told; a single read must give exactly 1.
    EXPECT_EQ(loaded.loads, 1);
}

TEST(RecordJsonTest, BadTextLeavesTheRecordAsItWas)
{
    Progress progress{3, "Kit", {1.0f}};
    LogCapture log;
    // The valid level 9 stands before the faulty list element, and yet the record keeps its 3. A
    // reader that filled the record field by field would fail here.
    EXPECT_FALSE(ReadRecordJson(R"({"level": 9, "bestTimes": [1, "slow"]})", progress, "_saveData.json"));
    EXPECT_TRUE(log.Contains(R"(_saveData.json: bestTimes[1]: expected a number, got "slow")"));
    EXPECT_EQ(progress.level, 3);
    // The text breaks off after the colon, so this fails in the parser, before any field is looked
    // at.
    EXPECT_FALSE(ReadRecordJson("{\"level\": ", progress, "_saveData.json"));
    EXPECT_EQ(progress.level, 3);
}

// A record with a rule across its fields and one over a list's elements.
struct SpawnRange {
    // The defaults obey the rule below, 1 being no more than 3, so a text that gives only lanes
    // can fail on its lanes alone.
    int least = 1;
    int most = 3;
    std::vector<int> lanes;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("least", least);
        v.Field("most", most);
        v.Field("lanes", lanes);
    }
    // Runs on the values as loaded, since the rule needs both fields whatever their order in the
    // text: with least 6 and most 5 the message quotes the 5. Equal values pass. The method is
    // const and only reports, and the reader puts the file and the path in front.
    void CheckFields(FieldCheck& check) const
    {
        if (least > most)
            check.Fail("least", "above most (" + std::to_string(most) + ")");
        for (size_t i = 0; i < lanes.size(); ++i)
            if (lanes[i] < 0)
                check.Fail("lanes", static_cast<int>(i), "expected a lane of 0 or more");
    }
};

// Nests the record one level down, so that a message must carry the outer name as well, as in
// "spawns.least".
struct Wave {
    SpawnRange spawns;
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("spawns", spawns);
    }
};

TEST(FieldCheckTest, ARecordsOwnRulesFailTheLoadWithTheFieldsPath)
{
    // Pairs of a text and its expected message, where an empty message means that the text must
    // load.
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"spawns": {"least": 2, "most": 5, "lanes": [0, 1]}})", ""},
        {R"({"spawns": {"least": 6, "most": 5}})", "waves.json: spawns.least: above most (5)"},
        {R"({"spawns": {"lanes": [0, 2, -1]}})", "waves.json: spawns.lanes[2]: expected a lane of 0 or more"},
    };
    for (const auto& [text, error] : cases) {
        // A new capture and a new record for each case, so a message or value left by one case
        // cannot satisfy the next.
        LogCapture log;
        Wave wave;
        EXPECT_EQ(ReadRecordJson(text, wave, "waves.json"), std::string(error).empty()) << text;
        // True when the message has at least one character; for a text that should load there is
        // nothing to search for.
        if (*error) {
            EXPECT_TRUE(log.Contains(error)) << text;
        }
    }
}

} // namespace
