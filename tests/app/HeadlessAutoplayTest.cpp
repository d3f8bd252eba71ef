/*
 * Runs the built program as a separate process and judges it from outside: by its exit code, its
 * printed text, the one-line JSON summary and the files it leaves in its data folder. RunSlowfire
 * takes the arguments and, where needed, environment settings and a working folder; Summary and
 * AnalyticsOf then turn what came back into JSON to compare. A run gets a fresh folder unless an
 * earlier save is meant to carry over. Exit code 0 is a finished run, 1 a start that failed for
 * want of content or a display, and 2 a refused command line.
 */
#include "AppProcess.h"
#include "SavedGame.h"
#include "persistence/SaveTemplate.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using app_testing::AppRun;
using app_testing::RunSlowfire;

// A test that needs two folders side by side labels the second one, as in FreshDataDir("again").
std::string TempDataDir() { return app_testing::FreshDataDir(); }

// The analytics events of a run's data folder, one JSON object each, in order.
std::vector<nlohmann::json> AnalyticsOf(const std::string& dataDir)
{
    // Stays empty if the file does not exist, so callers that need events assert that there are
    // some. The false given to parse turns a malformed line into a discarded value instead of an
    // exception.
    std::vector<nlohmann::json> events;
    std::ifstream file(std::filesystem::path(dataDir) / "analytics.jsonl");
    for (std::string line; std::getline(file, line);)
        events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
}

int CountNamed(const std::vector<nlohmann::json>& events, const std::string& name)
{
    // Each event must be an object with a name: on a const value operator[] cannot add a missing
    // key.
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const nlohmann::json& e) { return e["name"] == name; }));
}

// Uses EXPECT because an ASSERT cannot leave a function that returns a value. Without a JSON line
// the result is a discarded value, which is_object() tells apart from a real summary before any
// figure is read.
nlohmann::json Summary(const AppRun& run)
{
    const std::string line = run.JsonLine();
    EXPECT_FALSE(line.empty()) << "no JSON line in:\n" << run.output << run.errors;
    return nlohmann::json::parse(line, nullptr, false);
}

// Expects a summary already known to be an object. Besides the minimum figures it checks their
// order: head hits are among the hits, and hits among the shots.
void ExpectItShotTheRange(const nlohmann::json& summary)
{
    const int shots = summary["shotsFired"].get<int>();
    const int hits = summary["hits"].get<int>();
    EXPECT_GT(shots, 50);
    EXPECT_GT(hits, 0);
    EXPECT_LE(hits, shots);
    EXPECT_GT(summary["headHits"].get<int>(), 0);
    EXPECT_LE(summary["headHits"].get<int>(), hits);
    EXPECT_GT(summary["targetsDestroyed"].get<int>(), 0);
}

// Both figures are text because they go onto the command line as they are. The folder is not
// handed back, so a test that reads the files afterwards calls RunSlowfire itself.
AppRun Autoplay(const std::string& seconds, const std::string& seed)
{
    return RunSlowfire({"--headless", "--autoplay", seconds, "--seed", seed, "--data-dir", TempDataDir()});
}

TEST(HeadlessAutoplayTest, PrintsTheRunAsOneLineOfJson)
{
    const AppRun run = Autoplay("60", "7");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json summary = Summary(run);
    ASSERT_TRUE(summary.is_object());
    for (const char* key : {"simulatedSeconds", "realSeconds", "frames", "shotsFired", "hits", "headHits",
                            "targetsDestroyed", "slowMotionCycles", "shotFreezes", "minTimeScale", "weaponSwaps",
                            "errorsLogged", "levelsCompleted", "enemiesKilled", "playerDeaths", "revives", "restarts",
                            "perksTaken", "weaponsUnlocked", "pickups", "netcoin", "savesWritten",
                            "tutorialCompleted", "bossesKilled"})
        EXPECT_TRUE(summary.contains(key)) << key;
    // 60 seconds at 60 frames a second. The count depends on simulated time, not on how fast the
    // machine is.
    EXPECT_EQ(summary["frames"], 3600);
    EXPECT_DOUBLE_EQ(summary["simulatedSeconds"].get<double>(), 60.0);
    EXPECT_EQ(summary["seed"], 7);
    EXPECT_EQ(summary["errorsLogged"], 0) << run.errors;
    EXPECT_GT(summary["realSeconds"].get<double>(), 0.0);
    // The scripted player shoots the range's targets, at their heads too, and breaks some.
    ExpectItShotTheRange(summary);
    // It goes into slow motion (time at 0.05, frozen at 0 after each slow-motion shot)
    // and switches guns.
    EXPECT_GE(summary["slowMotionCycles"].get<int>(), 1);
    EXPECT_GE(summary["shotFreezes"].get<int>(), 1);
    // Slow motion alone would leave 0.05 here; exactly 0 needs a freeze to have been seen.
    EXPECT_DOUBLE_EQ(summary["minTimeScale"].get<double>(), 0.0);
    EXPECT_GE(summary["weaponSwaps"].get<int>(), 1);
    EXPECT_NE(run.output.find("Autoplay (seed 7)"), std::string::npos) << run.output;
}

// From the title through the tutorial and the headquarters' range into a run, level after
// level; the save and the analytics land in the data folder.
TEST(HeadlessAutoplayTest, AFreshStartPlaysTheTutorialThenTheRangeThenLevelAfterLevel)
{
    // Kept in a variable because the analytics and the save are read from it once the process has
    // ended.
    const std::string dir = TempDataDir();
    const AppRun run = RunSlowfire({"--headless", "--autoplay", "200", "--seed", "3", "--data-dir", dir});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json summary = Summary(run);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["errorsLogged"], 0) << run.errors;
    EXPECT_GE(summary["levelsCompleted"].get<int>(), 4);
    EXPECT_EQ(summary["saveWritten"], true);
    ExpectItShotTheRange(summary);
    const std::vector<nlohmann::json> events = AnalyticsOf(dir);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["name"], "weapon_level");
    EXPECT_EQ(CountNamed(events, "Tutorial_Completed"), 1);
    // The analytics file and the summary count completions separately, and the two must agree.
    EXPECT_EQ(CountNamed(events, "Level_Completed"), summary["levelsCompleted"].get<int>());
    engine::DataFolder folder(dir);
    slowfire::SaveTemplate save;
    app_testing::ReadSave(folder, save);
    EXPECT_EQ(save.tutorialCompleted, 1);
    EXPECT_NE(save.levelIndex, 0) << "a run under way";
    // Counted at each completion, written with the next save.
    EXPECT_GE(save.levelCompletedInSession, summary["levelsCompleted"].get<int>() - 1);
}

// The smoke run: long enough for this seed to fight level after level, die (before 200 s)
// and restart at the headquarters; the same seed on a fresh folder plays it again to the
// figure, and the next start from its folder goes on from the save without the tutorial.
TEST(HeadlessAutoplayTest, ARunFightsDiesRestartsAndTheNextStartGoesOnFromTheSave)
{
    const std::string dir = TempDataDir();
    const std::vector<std::string> smoke{"--headless", "--autoplay", "300", "--seed", "9", "--data-dir"};
    // The shared arguments end in --data-dir, so the folder has to be the very next one. Anything
    // added to the list must go before that option.
    auto withFolder = [&](const std::string& folder) {
        std::vector<std::string> arguments = smoke;
        arguments.push_back(folder);
        return arguments;
    };
    const AppRun run = RunSlowfire(withFolder(dir));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json summary = Summary(run);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["errorsLogged"], 0) << run.errors;
    // Tells whether this run finished the tutorial, not what the save says: the later run from the
    // same folder reports false.
    EXPECT_EQ(summary["tutorialCompleted"], true);
    EXPECT_GE(summary["levelsCompleted"].get<int>(), 3);
    EXPECT_GE(summary["enemiesKilled"].get<int>(), 5);
    EXPECT_GE(summary["playerDeaths"].get<int>(), 1);
    EXPECT_EQ(summary["restarts"], summary["playerDeaths"]) << "the game-over screen's restart";
    EXPECT_EQ(summary["revives"], 0);
    EXPECT_GE(summary["perksTaken"].get<int>(), 1);
    EXPECT_GE(summary["pickups"].get<int>(), 1);
    EXPECT_GE(summary["savesWritten"].get<int>(), summary["levelsCompleted"].get<int>());
    EXPECT_EQ(summary["saveWritten"], true);
    // One event for each death, so the log has to match the summary exactly.
    EXPECT_EQ(CountNamed(AnalyticsOf(dir), "Level where a player died"), summary["playerDeaths"].get<int>());

    // A second fresh folder, since the first now holds a save and a run from it would not begin at
    // the title.
    nlohmann::json again = Summary(RunSlowfire(withFolder(app_testing::FreshDataDir("again"))));
    ASSERT_TRUE(again.is_object());
    // Real time differs from run to run. With it removed the summaries are compared whole, so a
    // new figure that depends on the clock would have to be erased here too.
    summary.erase("realSeconds");
    again.erase("realSeconds");
    EXPECT_EQ(summary, again);

    // The same folder as the first run, this time with its save in it.
    const AppRun next = RunSlowfire({"--headless", "--autoplay", "120", "--seed", "9", "--data-dir", dir});
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    const nlohmann::json goesOn = Summary(next);
    ASSERT_TRUE(goesOn.is_object());
    EXPECT_EQ(goesOn["errorsLogged"], 0) << next.errors;
    EXPECT_EQ(goesOn["tutorialCompleted"], false);
    // The file is added to by each run: the 1 is the first run's event, and the second run has put
    // no other beside it.
    EXPECT_EQ(CountNamed(AnalyticsOf(dir), "Tutorial_Completed"), 1) << "the tutorial was not played again";
    EXPECT_GE(goesOn["levelsCompleted"].get<int>(), 1) << "from the headquarters into a run";
}

TEST(HeadlessAutoplayTest, AFinishedTutorialStartsAtTheHeadquartersAndASavedRunGoesOnInItsLevel)
{
    const std::string hq = TempDataDir();
    app_testing::WriteSaveWithTutorialDone(hq);
    // No seed is given, so what is checked here must hold for whichever one the game takes.
    ASSERT_EQ(RunSlowfire({"--headless", "--autoplay", "10", "--data-dir", hq}).exitCode, 0);
    EXPECT_EQ(CountNamed(AnalyticsOf(hq), "Tutorial_Completed"), 0);
    EXPECT_EQ(CountNamed(AnalyticsOf(hq), "Level_Completed"), 0) << "ten seconds at the range";

    const std::string saved = app_testing::FreshDataDir("saved");
    // The function changes the save before it is written: a run under way at level 8 with two
    // levels behind it.
    app_testing::WriteSaveWithTutorialDone(saved, [](slowfire::SaveTemplate& s) {
        s.levelIndex = 8;
        s.difficultyIndex = 1;
        s.levelCompletedInSession = 2;
    });
    // The level draws its waves at random: room for the longer fights.
    ASSERT_EQ(RunSlowfire({"--headless", "--autoplay", "30", "--data-dir", saved}).exitCode, 0);
    const std::vector<nlohmann::json> events = AnalyticsOf(saved);
    // Finds the first completion in file order; later levels may follow it. The check against
    // end() has to come before the iterator is used.
    const auto completed = std::find_if(events.begin(), events.end(), [](const nlohmann::json& e) { return e["name"] == "Level_Completed"; });
    ASSERT_NE(completed, events.end());
    EXPECT_EQ((*completed)["parameters"]["Level_Index"], 8) << "the saved level was played first";
}

TEST(HeadlessAutoplayTest, SameSeedPlaysTheSameRun)
{
    nlohmann::json first = Summary(Autoplay("20", "42"));
    // The second run writes its options with an equals sign, so equal summaries also show that
    // both spellings are read alike.
    nlohmann::json second = Summary(
        RunSlowfire({"--headless", "--autoplay=20", "--seed=42", "--data-dir=" + app_testing::FreshDataDir("again")}));
    ASSERT_TRUE(first.is_object() && second.is_object());
    first.erase("realSeconds");
    second.erase("realSeconds");
    EXPECT_EQ(first, second);
}

// No content variable and another working folder: the game still finds its scenes and sounds.
TEST(HeadlessAutoplayTest, FromAnotherFolderTheSameSeedPlaysTheSameRunWithoutErrors)
{
    nlohmann::json here = Summary(Autoplay("20", "7"));
    const std::string elsewhere = TempDataDir();
    // The data folder is a subfolder that the test does not create, and the last argument makes
    // the parent the working folder, so a content path relative to the usual one would not be
    // found.
    nlohmann::json there = Summary(RunSlowfire({"--headless", "--autoplay", "20", "--seed", "7", "--data-dir",
                                                elsewhere + "/data"},
                                               {"SLOWFIRE_CONTENT="}, elsewhere));
    ASSERT_TRUE(here.is_object() && there.is_object());
    EXPECT_EQ(there["errorsLogged"], 0);
    here.erase("realSeconds");
    there.erase("realSeconds");
    EXPECT_EQ(here, there);
}

TEST(HeadlessAutoplayTest, WithNoDisplayABareStartPlaysSixtySecondsHeadless)
{
    // With no --data-dir the game chooses its own folder. XDG_DATA_HOME turns that choice to a
    // temporary place, away from the real save of whoever runs the tests.
    const AppRun run = RunSlowfire({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_DATA_HOME=" + TempDataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("No display available"), std::string::npos) << run.output;
    const nlohmann::json summary = Summary(run);
    ASSERT_TRUE(summary.is_object());
    // 60 seconds at 60 frames each, the length taken when none is asked for.
    EXPECT_EQ(summary["frames"], 3600);
}

TEST(HeadlessAutoplayTest, WithNoDisplayDrawingIsRefusedAndPlayingGoesHeadless)
{
    const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    // The command line is valid but cannot be carried out here, hence exit code 1 and not 2.
    const AppRun shot = RunSlowfire({"--frames", "3", "--screenshot", TempDataDir() + "/x.png"}, noDisplay);
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.errors.find("no display"), std::string::npos) << shot.errors;
    // Autoplay without --headless: it needs no picture, so it runs anyway, for 2 x 60 = 120
    // frames.
    const AppRun play = RunSlowfire({"--autoplay", "2", "--seed", "4", "--data-dir", TempDataDir()}, noDisplay);
    EXPECT_EQ(play.exitCode, 0) << play.errors;
    const nlohmann::json summary = Summary(play);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_EQ(summary["seed"], 4);
}

TEST(HeadlessAutoplayTest, BadCommandLinesAreRefusedWithTheHelp)
{
    // Each entry breaks one kind of rule: an unknown option, a missing or empty value, a value out
    // of range, a switch given a value, or options that do not go together. The words nan and inf
    // matter because common number parsers accept them, and a run of such a length has no usable
    // frame count.
    const std::vector<std::vector<std::string>> cases{
        {"--bogus"},
        {"--autoplay"},
        {"--autoplay", "soon"},
        {"--autoplay", "-3"},
        {"--autoplay", "nan"},
        {"--autoplay", "inf"},
        {"--headless"},
        {"--headless", "--autoplay", "1", "--screenshot", "x.png"},
        {"--size", "12x4"},
        {"--frames", "0"},
        {"--headless=yes", "--autoplay", "1"},
        {"--seed=", "--headless", "--autoplay", "1"},
        {"--tap", "1.5,0.5,3"},
        {"--tap", "0.5,0.5"},
        {"--tap", "0.5,0.5,0"},
        {"--headless", "--autoplay", "1", "--tap", "0.5,0.5,1"},
    };
    for (const auto& arguments : cases) {
        const AppRun run = RunSlowfire(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.front();
        // The help goes to the error stream here, while --help prints it as normal output.
        EXPECT_NE(run.errors.find("Usage: slowfire"), std::string::npos) << run.errors;
        EXPECT_TRUE(run.JsonLine().empty());
    }
}

// What a run could not keep is refused before it plays, with the reason, in either loop.
TEST(HeadlessAutoplayTest, AnUnusableDataFolderOrScreenshotFileIsAnErrorAtStart)
{
    const std::string folder = TempDataDir();
    const std::string aFile = folder + "/a-file";
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // run looks at it.
    std::ofstream(aFile) << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // The second path lies below a plain file, so it can never be made into a folder. The third
    // names a picture in a folder that does not exist.
    const std::vector<Case> cases{
        {{"--headless", "--autoplay", "1", "--data-dir", aFile}, "--data-dir " + aFile + " is not a folder"},
        {{"--headless", "--autoplay", "1", "--data-dir", aFile + "/inside"}, "--data-dir " + aFile + "/inside is not a folder"},
        {{"--frames", "2", "--data-dir", folder, "--screenshot", folder + "/missing/shot.png"},
         "--screenshot " + folder + "/missing/shot.png cannot be written"},
    };
    // The display is taken away for each case. The screenshot case still ends with 2 and not with
    // the 1 of a missing display, so the file is checked first.
    for (const Case& c : cases) {
        const AppRun run = RunSlowfire(c.arguments, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_TRUE(run.JsonLine().empty()) << run.output;
    }
    // A refused run must not have created the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
}

// Installed, the game reads the content beside its executable (here one that lacks its build
// table) and says where it looked; $SLOWFIRE_CONTENT still comes first.
TEST(HeadlessAutoplayTest, AnInstalledGameReadsTheContentBesideItsExecutable)
{
    const std::filesystem::path prefix = TempDataDir();
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/slowfire/content/scenes");
    // The program is copied, not started from where it was built, because the place of the
    // executable decides which content folder is tried.
    std::filesystem::copy_file(SLOWFIRE_EXECUTABLE, prefix / "bin/slowfire");
    const std::vector<std::string> arguments{"--headless", "--autoplay", "1", "--data-dir", (prefix / "data").string()};

    const AppRun installed = app_testing::RunInstalledSlowfire((prefix / "bin/slowfire").string(), arguments,
                                                               {"SLOWFIRE_CONTENT="}, prefix.string());
    // The content folder exists but holds no build.json, so the run stops at the start and names
    // the full path it tried.
    EXPECT_EQ(installed.exitCode, 1);
    EXPECT_NE(installed.errors.find((prefix / "share/slowfire/content/build.json").string() + ": cannot be read"),
              std::string::npos)
        << installed.errors;

    // The same copy and arguments, with only the variable changed. The two neighbouring string
    // literals join into one setting, so SLOWFIRE_SOURCE_CONTENT must itself be a string literal.
    const AppRun chosen = app_testing::RunInstalledSlowfire(
        (prefix / "bin/slowfire").string(), arguments, {"SLOWFIRE_CONTENT=" SLOWFIRE_SOURCE_CONTENT}, prefix.string());
    EXPECT_EQ(chosen.exitCode, 0) << chosen.errors;
    EXPECT_EQ(Summary(chosen)["errorsLogged"], 0);
}

TEST(HeadlessAutoplayTest, HelpListsEveryOption)
{
    const AppRun run = RunSlowfire({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // This list is kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--headless", "--autoplay", "--seed", "--data-dir", "--screenshot", "--frames", "--size",
                               "--tap", "--bench", "--help"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

} // namespace
