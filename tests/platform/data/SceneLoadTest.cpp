/*
 * Loads scenes, templates and assets from a folder of content files and checks the objects and
 * error messages that result. Each test gets a world, a type registry, a content library and a
 * temporary folder that takes a copy of the fixture content, in which it may replace or add files
 * before or after the library loads. Counter components record their calls in a journal shared
 * through a static pointer, which shows what was woken, in what order and with which field values.
 * Faults in scenes and templates appear when these are loaded or instantiated, while faults in
 * assets and the build table, like malformed templates, make the library's own load fail.
 */
#include "TestComponents.h"

#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using datatest::Counter;
using datatest::Gun;

namespace {

namespace fs = std::filesystem;

// Tests that need sound content call LoadContent; those that must spoil a file before the library
// reads it call CopyFixture, write the file and then load.
class SceneLoadTest : public testing::Test {
protected:
    SceneLoadTest()
    {
        datatest::RegisterTestTypes(types);
        // The journal pointer is static, shared by all counters, so it is aimed at this test's own
        // list before any counter is made.
        Counter::journal = &journal;
    }
    // Clears the static pointer before the list it points to is gone. The destructor body runs
    // ahead of the members' own destruction, so counters that die with the world no longer see
    // this journal.
    ~SceneLoadTest() override { Counter::journal = nullptr; }

    // The fixture content, copied so a test may spoil one file of it.
    void CopyFixture() { fs::copy(testsupport::FixtureFolder("data"), folder.path(), fs::copy_options::recursive); }

    bool LoadContent()
    {
        CopyFixture();
        return library.Load(folder.path());
    }

    // Inactive objects too, unlike World::Find.
    GameObject* Find(std::string_view name) const
    {
        // Takes the first match in the world's order and skips objects already marked as
        // destroyed. No match gives null, so a caller that uses the result directly relies on the
        // object being there.
        for (const auto& object : world.objects())
            if (object->name() == name && !object->IsDestroyed())
                return object.get();
        return nullptr;
    }

    World world;
    TypeRegistry types;
    // Declared after the registry it is built from. Members are initialized in the order of their
    // declaration, so moving it above would hand it a registry not yet constructed.
    ContentLibrary library{types};
    testsupport::TempFolder folder;
    std::vector<std::string> journal;
};

// The fixture scene written in code: the same objects, components, fields and order.
bool BuildRangeInCode(World& world)
{
    // The order of creation matters as much as the values, because the journals of both scenes are
    // compared entry by entry. A change in the fixture scene that affects a counter has to be
    // repeated here.
    GameObject* rig = world.CreateGameObject("Rig");
    rig->SetTag("Player");
    rig->SetLayer(14);
    rig->transform().SetLocalPosition({1, 2, 3});
    // The step is set after the component was added, and the journal still has to show "Rig.Awake
    // step=2". The comparison therefore holds only if Awake waits until the scene is built.
    rig->AddComponent<Counter>()->step = 2;
    GameObject* camera = world.CreateGameObject("Camera");
    camera->transform().SetParent(&rig->transform(), false);
    camera->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    camera->AddComponent<Counter>()->step = 4;
    GameObject* gun = world.CreateGameObject("Gun");
    gun->transform().SetParent(&rig->transform(), false);
    gun->AddComponent<Gun>()->magSize = 12;

    GameObject* target = world.CreateGameObject("Target1");
    target->SetTag("Enemy");
    target->transform().SetLocalPosition({0, 0, 10});
    target->AddComponent<Counter>()->step = 3;
    GameObject* bullseye = world.CreateGameObject("Bullseye");
    bullseye->transform().SetParent(&target->transform(), false);
    bullseye->transform().SetLocalPosition({0, 1, 0});
    // Keeps the default step, which the journal shows as 1.
    bullseye->AddComponent<Counter>();

    world.CreateGameObject("Sight")->AddComponent<Gun>();
    GameObject* hidden = world.CreateGameObject("Hidden");
    // Switched off before it gets its counters, so neither of them is woken and neither appears in
    // the journal.
    hidden->SetActive(false);
    hidden->AddComponent<Counter>()->step = 7;
    hidden->AddComponent<Counter>()->step = 8;
    return true;
}

TEST_F(SceneLoadTest, SceneFromFileGetsTheCallsOfTheSameSceneBuiltInCode)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    ASSERT_TRUE(library.AddScenesToBuildTable(world));
    // Added after the scenes from the files, of which there is one, so this scene gets index 1 and
    // the scene from the file has index 0.
    world.scenes().AddToBuildTable("RangeInCode", [this](Scene&) { return BuildRangeInCode(world); });

    ASSERT_NE(world.scenes().LoadScene(1), nullptr);
    world.Step(1 / 60.f);
    std::vector<std::string> inCode;
    // Takes the recorded calls and leaves the journal empty for the second load. The list itself
    // stays where it is, which matters because Counter::journal still points to it.
    inCode.swap(journal);

    ASSERT_NE(world.scenes().LoadScene(0), nullptr);
    // The same single step as for the scene built in code, so both journals cover the same
    // stretch.
    world.Step(1 / 60.f);
    EXPECT_EQ(journal, inCode);
    // Two empty journals would be equal too; the count proves that something was recorded: 4
    // counters with 3 calls each make 12.
    EXPECT_EQ(journal.size(), 12u); // Awake, OnEnable and Start of the four active counters
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Hidden.Awake step=7"), 0); // inactive: not woken
}

TEST_F(SceneLoadTest, FieldsAreSetBeforeAwakeAndEveryObjectIsWokenAfterAllExist)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    library.AddScenesToBuildTable(world);
    ASSERT_NE(world.scenes().LoadScene(0), nullptr);
    ASSERT_FALSE(journal.empty());
    // The first entry already shows the step given in the file, so the field was set before Awake
    // ran.
    EXPECT_EQ(journal.front(), "Rig.Awake step=2");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Bullseye.Awake step=1"), journal.end());

    GameObject* rig = Find("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag(), "Player");
    EXPECT_EQ(rig->layer(), 14);
    EXPECT_FLOAT_EQ(rig->transform().position().z, 3.0f);
    auto* gun = Find("Gun")->GetComponent<Gun>();
    EXPECT_EQ(gun->magSize, 12);
    EXPECT_EQ(gun->owner.Get(), rig);
    // The reference leads to a component on another object of the same scene, so it can be
    // resolved only when that object and its component exist.
    EXPECT_EQ(gun->counter.Get(), Find("Camera")->GetComponent<Counter>());
    EXPECT_EQ(gun->badge, library.FindAsset("Gold"));
    EXPECT_EQ(gun->bullet, library.FindTemplate("Target"));
    gun->OnEmpty.Invoke();
    // Shows that the callbacks read from the file are bound to the objects of this scene and not
    // only stored.
    EXPECT_EQ(rig->GetComponent<Counter>()->count, 5);

    GameObject* target = Find("Target1");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->tag(), "Enemy");
    EXPECT_FLOAT_EQ(target->transform().position().z, 10.0f);
    EXPECT_EQ(target->transform().childCount(), 1);
    EXPECT_EQ(Find("Sight")->GetComponent<Gun>()->counter.Get(), Find("Bullseye")->GetComponent<Counter>());
    std::vector<Counter*> hidden;
    Find("Hidden")->GetComponents(hidden);
    ASSERT_EQ(hidden.size(), 2u);
    // Two components of one type keep their order: the second one is that with step 8.
    EXPECT_EQ(hidden[1]->step, 8);
}

// Makes two copies of one template, one at a given position and one without. The journal is
// checked without stepping the world, so the copies are woken by Instantiate itself.
TEST_F(SceneLoadTest, TemplateFromFileMakesAFreshCopyEachTime)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    const Template* target = library.FindTemplate("Target");
    ASSERT_NE(target, nullptr);
    GameObject* first = world.Instantiate(*target, Vector3{5, 0, 0}, Quaternion());
    GameObject* second = world.Instantiate(*target);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(first->transform().position().x, 5.0f);
    EXPECT_EQ(first->GetComponent<Counter>()->step, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Target.Awake step=3"), 2);
    // The child of the template is copied and woken along with its parent, once for each copy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bullseye.Awake step=1"), 2);
}

TEST_F(SceneLoadTest, SharedAssetsAreLoadedByNameAndToldWhenLoaded)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    auto* gold = library.Find<datatest::Badge>("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->level, 3);
    EXPECT_EQ(gold->loads, 1);
    auto* bronze = library.Find<datatest::Badge>("Bronze");
    // The reference points forward in the file, so references must be resolved after all the
    // assets have been created.
    EXPECT_EQ(gold->next, bronze); // declared later in the file
    EXPECT_EQ(bronze->trophy, library.FindTemplate("Target"));
    // The typed lookup gives null for an asset of another type, although the plain lookup on the
    // next line finds it by the same name.
    EXPECT_EQ(library.Find<datatest::Badge>("Plain"), nullptr); // a Medal
    EXPECT_NE(library.FindAsset("Plain"), nullptr);
    ASSERT_EQ(library.buildTable().size(), 1u);
    EXPECT_EQ(library.buildTable()[0].name, "Range");
}

TEST_F(SceneLoadTest, TemplateInstanceOverridesFieldsOfItsOwnComponents)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    // Replaces the scene after the library was loaded. This works because the file of a scene is
    // read when the scene is loaded, not together with the library.
    folder.Write("scenes/range.json", R"({"objects": [
        {"template": "Target", "name": "Tough", "components": {"Counter": {"step": 9}, "Gun": {"magSize": 2}}}]})");
    library.AddScenesToBuildTable(world);
    ASSERT_NE(world.scenes().LoadScene(0), nullptr) << library.lastError();
    std::vector<Counter*> counters;
    Find("Tough")->GetComponents(counters);
    // The Counter entry changes the counter that came with the template and adds no second one.
    // Its step is then 9, where a plain copy of the template has 3.
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->step, 9);
    EXPECT_EQ(Find("Tough")->GetComponent<Gun>()->magSize, 2); // none in the template: added
    EXPECT_EQ(journal.front(), "Tough.Awake step=9");           // before Awake, like any field
}

TEST_F(SceneLoadTest, BinaryAssetsAreFoundByNameInsideTheFolderOnly)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    // Written after the library was loaded and still found. Its contents do not matter, as only
    // the path is asked for.
    folder.Write("sounds/Shot.wav", "RIFF");
    std::string path;
    ASSERT_TRUE(library.FindFile("sounds/Shot.wav", path));
    EXPECT_EQ(path, folder.PathOf("sounds/Shot.wav"));
    LogCapture log;
    // A missing file, a way out of the folder, an absolute path, an empty path segment and a
    // folder instead of a file: each must be refused.
    for (const char* name : {"sounds/Missing.wav", "../outside.wav", "/etc/hostname", "sounds//Shot.wav", "sounds/"})
        EXPECT_FALSE(library.FindFile(name, path)) << name;
    // Five refused names and five reports in all, so a refusal does not pass in silence and the
    // successful lookup above logs nothing here.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 5);
}

struct BadScene {
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* objects; // the scene's "objects" list
    // The part of the message after the file name; the test itself puts the folder and the file in
    // front.
    const char* message;
};

class BadSceneTest : public SceneLoadTest, public testing::WithParamInterface<BadScene> {};

// The content is loaded while it is still sound and only then is the scene replaced, so the
// failure can come from the scene alone. A failed scene must leave nothing behind: no object, no
// component and no call in the journal.
TEST_P(BadSceneTest, FailsAsAWholeWithFileAndPath)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    folder.Write("scenes/range.json", std::string("{\"objects\": ") + GetParam().objects + "}");
    library.AddScenesToBuildTable(world);
    LogCapture log;
    EXPECT_EQ(world.scenes().LoadScene(0), nullptr);
    // Gives anything left over from the failed load a chance to be woken, which the journal would
    // then show.
    world.Step(1 / 60.f);
    // The message starts with the name of the content folder, which here is a temporary one, so
    // the expected text is put together at run time.
    const std::string expected = fs::path(folder.path()).filename().string() + "/scenes/range.json: " + GetParam().message;
    EXPECT_TRUE(log.Contains(expected)) << "wanted: " << expected << "\ngot: " << library.lastError();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(world.FindObjectsOfType<Counter>(true).size(), 0u);
    EXPECT_EQ(world.Find("A"), nullptr);
}

// Most cases put a sound object "A" before or around the fault, so the test can see that it is not
// kept; in WrongType the fault comes only in the fifth object. Columns count from the start of the
// whole file, whose {"objects": prefix with its space takes 12 characters. In Malformed the stray
// bracket is thus at column 59, and in DuplicateKey column 66 is the closing quote of the second
// "Counter". Changing a text or the prefix moves these numbers.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    testing::Values(
        BadScene{"WrongType", R"([{"name": "A", "components": {"Counter": {}}},
                   {"name": "B"}, {"name": "C"}, {"name": "D"},
                   {"name": "E", "components": {"Gun": {"magSize": "thirty"}}}])",
                 R"(objects[4].components.Gun.magSize: expected an integer, got "thirty")"},
        BadScene{"UnknownField", R"([{"name": "A", "components": {"Counter": {"stepp": 1}}}])",
                 "objects[0].components.Counter.stepp: unknown field (known: step)"},
        BadScene{"UnknownObjectKey", R"([{"name": "A", "colour": 1}])",
                 "objects[0].colour: unknown field (known: id, name, tag, layer, active, position, rotation, scale, "
                 "template, components, children)"},
        BadScene{"AbstractComponent", R"([{"name": "A", "components": {"Shouter": {}}}])",
                 "objects[0].components.Shouter: Shouter is abstract: name a class derived from it"},
        BadScene{"UnknownComponent", R"([{"name": "A", "components": {"Counter": {}, "Rocket": {}}}])",
                 R"(objects[0].components.Rocket: unknown component type "Rocket")"},
        BadScene{"MissingObject", R"([{"name": "A", "components": {"Counter": {}}, "children": [
                   {"name": "G", "components": {"Gun": {"owner": "A/Nobody"}}}]}])",
                 R"(objects[0].children[0].components.Gun.owner: no object "A/Nobody" in this file)"},
        BadScene{"MissingAsset", R"([{"name": "A", "components": {"Counter": {}, "Gun": {"badge": "Silver"}}}])",
                 R"(objects[0].components.Gun.badge: no shared asset named "Silver")"},
        BadScene{"MissingTemplate", R"([{"name": "A", "components": {"Counter": {}}}, {"template": "Rocket"}])",
                 R"(objects[1].template: no template named "Rocket")"},
        BadScene{"DuplicateId", R"([{"id": "a", "name": "A", "components": {"Counter": {}}}, {"id": "a"}])",
                 R"(objects[1].id: duplicate id "a")"},
        BadScene{"BadLayer", R"([{"name": "A", "components": {"Counter": {}}}, {"layer": 40}])",
                 "objects[1].layer: expected a layer from 0 to 31, got 40"},
        BadScene{"UnknownOperation", R"([{"id": "a", "name": "A", "components": {"Counter": {}, "Gun": {
                   "OnEmpty": [{"target": "#a", "call": "Counter.Fly"}]}}}])",
                 R"(objects[0].components.Gun.OnEmpty[0].call: unknown operation "Counter.Fly")"},
        BadScene{"NotAList", R"({"name": "A"})", "objects: expected an array, got an object"},
        BadScene{"Malformed", R"([{"name": "A", "components": {"Counter": {}}},])",
                 "line 1, column 59: syntax error while parsing value - unexpected ']'"},
        BadScene{"DuplicateKey", R"([{"name": "A", "components": {"Counter": {}, "Counter": {}}}])",
                 R"(line 1, column 66: objects[0].components: key "Counter" given twice)"}),
    [](const testing::TestParamInfo<BadScene>& info) { return info.param.name; });

TEST_F(SceneLoadTest, TemplateWithBadFieldIsRefusedAndWakesNothing)
{
    CopyFixture();
    folder.Write("templates/Target.json", R"({"name": "Target", "components": {"Counter": {"step": "x"}}})");
    // The library loads although the step is a string: the fields of a template are checked when
    // it is instantiated. Only text that is not valid JSON makes the load itself fail, as a case
    // further down shows.
    ASSERT_TRUE(library.Load(folder.path())) << library.lastError();
    LogCapture log;
    EXPECT_EQ(world.Instantiate(*library.FindTemplate("Target")), nullptr);
    world.Step(1 / 60.f);
    // The path starts at "components", since a template file describes a single object and has no
    // "objects" list around it.
    EXPECT_TRUE(log.Contains("templates/Target.json: components.Counter.step: expected an integer, got \"x\""));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.Find("Target"), nullptr);
}

// Loading accepts the file, and the loop is found when a copy is made. Instantiate has to notice
// that it is already inside this template, or it would nest without end.
TEST_F(SceneLoadTest, TemplateThatContainsItselfIsRefused)
{
    CopyFixture();
    folder.Write("templates/Target.json", R"({"name": "Target", "children": [{"template": "Target"}]})");
    ASSERT_TRUE(library.Load(folder.path())) << library.lastError();
    LogCapture log;
    EXPECT_EQ(world.Instantiate(*library.FindTemplate("Target")), nullptr);
    EXPECT_TRUE(log.Contains("the template \"Target\" contains itself"));
}

struct BadContent {
    const char* name;
    // Relative to the content folder. Writing it replaces the file of the fixture if there is one
    // with that path, and otherwise adds a new one.
    const char* file;
    const char* contents;
    const char* message;
};

class BadContentTest : public SceneLoadTest, public testing::WithParamInterface<BadContent> {};

// One faulty file must empty the whole library: the asset, the template and the build table are
// absent even where the fault lies in a different file. The message has to be both in lastError
// and in the log.
TEST_P(BadContentTest, LoadsNothing)
{
    CopyFixture();
    folder.Write(GetParam().file, GetParam().contents);
    LogCapture log;
    EXPECT_FALSE(library.Load(folder.path()));
    EXPECT_NE(library.lastError().find(GetParam().message), std::string::npos) << library.lastError();
    EXPECT_TRUE(log.Contains(GetParam().message));
    EXPECT_EQ(library.FindAsset("Gold"), nullptr);
    EXPECT_EQ(library.FindTemplate("Target"), nullptr);
    EXPECT_TRUE(library.buildTable().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadContentTest,
    testing::Values(
        BadContent{"AssetFieldType", "assets/badges.json", R"({"Gold": {"type": "Badge", "level": "high"}})",
                   R"(assets/badges.json: Gold.level: expected an integer, got "high")"},
        BadContent{"AssetType", "assets/badges.json", R"({"Gold": {"type": "Trophy"}})",
                   R"(assets/badges.json: Gold: unknown asset type "Trophy")"},
        BadContent{"AssetTwice", "assets/more.json", R"({"Gold": {"type": "Badge"}})",
                   "assets/more.json: Gold: an asset named \"Gold\" is in"},
        BadContent{"SceneIndex", "build.json", R"({"scenes": [{"index": 1, "name": "A", "file": "scenes/range.json"}]})",
                   "build.json: scenes[0]: expected index 0, got 1"},
        BadContent{"SceneFile", "build.json", R"({"scenes": [{"index": 0, "name": "A", "file": "scenes/none.json"}]})",
                   R"(build.json: scenes[0]: no scene file "scenes/none.json")"},
        BadContent{"TemplateTwice", "templates/more/Target.json", R"({"name": "Target"})",
                   R"(templates/more/Target.json: a second template named "Target")"},
        BadContent{"MalformedTemplate", "templates/Broken.json", "{\n  \"name\": \"Broken\",\n}",
                   "templates/Broken.json: line 3, column 1: syntax error"}),
    [](const testing::TestParamInfo<BadContent>& info) { return info.param.name; });

} // namespace
