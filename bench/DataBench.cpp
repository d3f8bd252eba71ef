// Level load from designer data: a scene of 2,000 objects with 5 components each, read from
// its file. Reports the whole load and its two halves (reading and parsing the JSON, then
// creating objects, components and fields and waking them). Goal: under 50 ms on one core.
#include "Work.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/EnumNames.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 2000;

enum class Team { Player, Enemy, Neutral };
// The scene text gives a team by name, as in "Enemy", so these names must stay spelled as
// SceneText() writes them.
ENGINE_ENUM_NAMES(Team, Player, Enemy, Neutral)

class Health : public engine::Component {
public:
    int maxHealth = 100;
    float regen = 0.0f;
    template <class V>
    void Reflect(V& v)
    {
        // The keys passed to Field here and in the components below are the ones SceneText()
        // writes, so a field renamed in one place must be renamed in the other.
        v.Field("maxHealth", maxHealth);
        v.Field("regen", regen);
    }
};
class Mover : public engine::Component {
public:
    float speed = 3.0f;
    engine::Vector3 direction;
    template <class V>
    void Reflect(V& v)
    {
        v.Field("speed", speed);
        v.Field("direction", direction);
    }
};
class Voice : public engine::Component {
public:
    std::string hurtSound;
    float volume = 1.0f;
    template <class V>
    void Reflect(V& v)
    {
        v.Field("hurtSound", hurtSound);
        v.Field("volume", volume);
    }
};
class Allegiance : public engine::Component {
public:
    Team team = Team::Neutral;
    bool hostile = false;
    template <class V>
    void Reflect(V& v)
    {
        v.Field("team", team);
        v.Field("hostile", hostile);
    }
};
class Follower : public engine::Component {
public:
    // Written in the scene as "#" followed by another object's id, such as "#o1990".
    engine::Handle<engine::GameObject> leader;
    std::vector<int> path;
    template <class V>
    void Reflect(V& v)
    {
        v.Field("leader", leader);
        v.Field("path", path);
    }
};

// Builds the scene as JSON text, varying values by index so the objects differ. For i = 1999 the
// object is "o1999" at [999.5, 0, 10], turned by 199, with maxHealth 99 and leader "#o1990".
// Rounding down to a multiple of ten means a leader is the object itself or one earlier in the
// file. The last object gets no comma after it, since JSON allows none before the closing bracket.
std::string SceneText()
{
    std::ostringstream text;
    text << "{\"objects\": [\n";
    for (int i = 0; i < kObjects; ++i) {
        text << "{\"id\": \"o" << i << "\", \"name\": \"Enemy" << i << "\", \"position\": [" << i * 0.5 << ", 0, "
             << i % 17 << "], \"rotation\": [0, " << i % 360 << ", 0], \"components\": {"
             << "\"Health\": {\"maxHealth\": " << 50 + i % 50 << ", \"regen\": 0.25},"
             << "\"Mover\": {\"speed\": 3.5, \"direction\": [0, 0, 1]},"
             << "\"Voice\": {\"hurtSound\": \"EnemyHurt\", \"volume\": 0.8},"
             << "\"Allegiance\": {\"team\": \"Enemy\", \"hostile\": true},"
             << "\"Follower\": {\"leader\": \"#o" << (i / 10) * 10 << "\", \"path\": [1, 2, 3]}}}"
             << (i + 1 < kObjects ? ",\n" : "\n");
    }
    text << "]}\n";
    return text.str();
}

// A content folder holding the scene, made once for the whole run.
struct BenchContent {
    BenchContent()
    {
        // The path is the same on every run; files left there by an earlier run are overwritten.
        folder = (fs::temp_directory_path() / "slowfire-data-bench").string();
        fs::create_directories(folder + "/scenes");
        // Each stream is a temporary, closed and flushed at the end of its statement, so both
        // files are complete on disk before Load() reads the folder.
        std::ofstream(folder + "/build.json") << R"({"scenes": [{"index": 0, "name": "Horde", "file": "scenes/horde.json"}]})";
        std::ofstream(folder + "/scenes/horde.json") << SceneText();
        // The component types are registered before the library loads, under the names the scene
        // uses as keys.
        types.AddComponent<Health>();
        types.AddComponent<Mover>();
        types.AddComponent<Voice>();
        types.AddComponent<Allegiance>();
        types.AddComponent<Follower>();
        library.Load(folder);
    }
    ~BenchContent() { fs::remove_all(folder); }

    std::string folder;
    engine::TypeRegistry types;
    // Declared after types, because members are initialised in declaration order and the library
    // is constructed from the registry.
    engine::ContentLibrary library{types};
};

BenchContent& Content()
{
    // Built on the first call and shared by the benchmarks that follow. Each of them calls this
    // before its timing loop, so writing the files is never measured. The folder is removed when
    // the program exits normally.
    static BenchContent content;
    return content;
}

// The fewest objects a load held: the scene's 2,000 when every one went whole.
void ReportObjectsBuilt(benchmark::State& state, size_t fewest)
{
    bench::ReportWork(state, "objects/scene", static_cast<double>(fewest), fewest == static_cast<size_t>(kObjects));
}

void BM_LoadSceneFromFile(benchmark::State& state)
{
    BenchContent& content = Content();
    // Starts at the full count and can only fall, so a single short load shows in the report; a
    // load that returns no scene counts as 0.
    size_t fewest = static_cast<size_t>(kObjects);
    for (auto _ : state) {
        // Creating the world and filling its build table stay outside the measured time, which
        // covers LoadScene alone.
        state.PauseTiming();
        {
            auto world = std::make_unique<engine::World>();
            content.library.AddScenesToBuildTable(*world);
            state.ResumeTiming();
            engine::Scene* scene = world->scenes().LoadScene(0);
            benchmark::DoNotOptimize(scene);
            state.PauseTiming();
            fewest = std::min(fewest, scene ? world->objects().size() : 0);
        } // the world's teardown is not part of a load
        // The inner scope has already destroyed the world while the timer was paused; the clock
        // must run again before the next iteration.
        state.ResumeTiming();
    }
    ReportObjectsBuilt(state, fewest);
}
BENCHMARK(BM_LoadSceneFromFile)->Unit(benchmark::kMillisecond);

void BM_ParseSceneFile(benchmark::State& state)
{
    BenchContent& content = Content();
    size_t parsedObjects = 0;
    for (auto _ : state) {
        engine::JsonValue document;
        std::string error;
        const bool read = engine::ContentLibrary::ReadDocument(content.library.PathOf("scenes/horde.json"), "horde",
                                                               document, error);
        benchmark::DoNotOptimize(read);
        const engine::JsonValue* objects = document.Find("objects");
        // Overwritten on each pass, so the report shows the last parse; a document without
        // "objects" counts as 0. Destroying the document at the end of the pass is part of the
        // measured time.
        parsedObjects = objects ? objects->items().size() : 0;
    }
    ReportObjectsBuilt(state, parsedObjects);
}
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond);

void BM_BuildSceneFromParsedDocument(benchmark::State& state)
{
    BenchContent& content = Content();
    engine::JsonValue document;
    std::string error;
    // Parsed once ahead of the loop, and the same document is then built into a fresh world on
    // each pass, which leaves only BuildScene in the measured time.
    engine::ContentLibrary::ReadDocument(content.library.PathOf("scenes/horde.json"), "horde", document, error);
    size_t fewest = static_cast<size_t>(kObjects);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto world = std::make_unique<engine::World>();
            state.ResumeTiming();
            const bool built = content.library.BuildScene(*world, document, "horde");
            benchmark::DoNotOptimize(built);
            state.PauseTiming();
            fewest = std::min(fewest, built ? world->objects().size() : 0);
        }
        state.ResumeTiming();
    }
    ReportObjectsBuilt(state, fewest);
}
BENCHMARK(BM_BuildSceneFromParsedDocument)->Unit(benchmark::kMillisecond);

// One object of many keys: each key is checked against a set of those seen, so the time per
// key stays flat (a search of the object per key made 80,000 keys take eight seconds).
void BM_ParseObjectWithManyKeys(benchmark::State& state)
{
    std::string text = "{";
    // The keys are all distinct, giving {"key0": 0,"key1": 1, and so on, so the parsed member
    // count must equal range(0) for the work check to pass.
    for (int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    size_t keys = 0;
    for (auto _ : state) {
        engine::JsonValue document;
        std::string error;
        const bool parsed = engine::ParseJson(text, document, error);
        benchmark::DoNotOptimize(parsed);
        keys = parsed ? document.members().size() : 0;
    }
    state.SetComplexityN(state.range(0));
    bench::ReportWork(state, "keys", static_cast<double>(keys), keys == static_cast<size_t>(state.range(0)));
}
// Runs 1250, 4096, 16384, 65536 and 80000 keys: the two ends plus the powers of four between them.
// Complexity() fits the growth curve over these sizes from the N set in each run.
BENCHMARK(BM_ParseObjectWithManyKeys)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
