/*
 * Measures what saving a well-filled record costs: encoding it, building the same bytes directly
 * with nlohmann as a lower bound, and calling Save while a background writer works.
 * FillLongPlayedRecord gives all three the same content, so their figures can be set side by side.
 * The two encoders are also compared byte for byte, and a difference marks the lower bound's run
 * as failed. The saving benchmark works in a temporary folder of its own and reports how many
 * files its saves produced.
 */
#include "AllocationCounter.h"
#include "Work.h"
#include "persistence/SaveEnvelope.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kUpgrades = 50;
constexpr int kCompletedLevels = 200;

// A long-played record: 50 upgraded guns, 200 completed levels over the three lists.
void FillLongPlayedRecord(slowfire::SaveTemplate& save)
{
    save.netcoinSaved = 184'250;
    save.netcashSaved = 730;
    save.weaponUnlockLevel = 24;
    save.playerLoadout = {7, 7, 12};
    save.savedHealth = 71.5f;
    save.savedTotalAmmo = 412.25f;
    save.levelIndex = 31;
    save.savedPerks = {0, 3, 8};
    save.weaponPurchased = {41, 44};
    // Level ids 10 to 209 are dealt out in turn, giving 67 easy, 67 medium and 66 hard ones. The
    // lists are appended to, so filling the same record twice would double them.
    for (int i = 0; i < kCompletedLevels; ++i) {
        std::vector<int>& list = i % 3 == 0   ? save.easyLevelCompletedList
                                 : i % 3 == 1 ? save.mediumLevelCompletedList
                                              : save.hardLevelCompletedList;
        list.push_back(10 + i);
    }
    // Weapon levels cycle through 1 to 4: id 3 gets level 4, id 4 gets level 1.
    for (int id = 1; id <= kUpgrades; ++id)
        save.SaveWeaponUpgrade(id, 1 + id % 4);
}

// A fresh data folder under the system's temporary folder, removed afterwards.
struct BenchFolder {
    // Only chooses a name, with a random number to keep runs apart; it creates nothing on disk.
    BenchFolder()
        : path((std::filesystem::temp_directory_path() / ("slowfire-bench-" + std::to_string(std::random_device{}())))
                   .string())
    {
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Call it after the timed loop, when the iteration count is final.
void ReportPerIteration(benchmark::State& state, const char* name, double total)
{
    state.counters[name] = total / static_cast<double>(state.iterations());
}

// The whole record encoded: upgrade table flattened, JSON document, pretty-printed text, envelope.
void BM_EncodeFullRecord(benchmark::State& state)
{
    slowfire::SaveTemplate save;
    FillLongPlayedRecord(save);
    std::string bytes;
    // A first encoding outside the count lets the string grow to its size, so the loop reuses that
    // buffer.
    save.Encode(bytes);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        save.Encode(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The difference is worked out before the call, so the counter's own allocation is not in it.
    ReportPerIteration(state, "allocations/encode", static_cast<double>(bench::AllocationCount() - before));
    bench::ReportWork(state, "bytes", static_cast<double>(bytes.size()), !bytes.empty());
}
BENCHMARK(BM_EncodeFullRecord)->Unit(benchmark::kMicrosecond);

// The floor: the same document built straight as nlohmann's ordered JSON and dumped, then the
// envelope; no record, no field visitor, no document of our own between.
void BM_EncodeFloorWithNlohmann(benchmark::State& state)
{
    slowfire::SaveTemplate save;
    FillLongPlayedRecord(save);
    // Fills tempCollection from the upgrade table, which the loop below reads. Done once here, it
    // is not part of the timed work.
    save.OnBeforeSerialize();
    std::string bytes;
    for (auto _ : state) {
        // ordered_json keeps keys in the order they are inserted, so these assignments must follow
        // the record's own field order. A field added to the record has to be added here at the
        // same place, or the comparison after the loop fails.
        nlohmann::ordered_json j;
        j["username"] = save.username;
        j["netcoinSaved"] = save.netcoinSaved;
        j["netcashSaved"] = save.netcashSaved;
        j["weaponUnlockLevel"] = save.weaponUnlockLevel;
        j["weaponUnlockProgression"] = save.weaponUnlockProgression;
        j["perkUnlockCount"] = save.perkUnlockCount;
        j["playerLoadout"] = save.playerLoadout;
        j["savedHealth"] = save.savedHealth;
        j["savedTotalAmmo"] = save.savedTotalAmmo;
        j["levelIndex"] = save.levelIndex;
        j["difficultyIndex"] = save.difficultyIndex;
        j["levelCountInDifficulty"] = save.levelCountInDifficulty;
        j["levelCompletedInSession"] = save.levelCompletedInSession;
        j["tutorialCompleted"] = save.tutorialCompleted;
        j["easyLevelCompleted"] = save.easyLevelCompleted;
        j["mediumLevelCompleted"] = save.mediumLevelCompleted;
        j["hardLevelCompleted"] = save.hardLevelCompleted;
        j["bossLevelCompleted"] = save.bossLevelCompleted;
        j["highestLevelCompletedCount"] = save.highestLevelCompletedCount;
        j["fireButtonPosX"] = save.fireButtonPosX;
        j["fireButtonPosY"] = save.fireButtonPosY;
        j["weaponSwapButtonPosX"] = save.weaponSwapButtonPosX;
        j["weaponSwapButtonPosY"] = save.weaponSwapButtonPosY;
        // A list of pairs that each start with a string becomes a JSON object, here with the keys
        // x and y.
        j["defaultFireButtonPos"] = {{"x", save.defaultFireButtonPos.x}, {"y", save.defaultFireButtonPos.y}};
        j["defaultWeaponSwapButtonPos"] = {{"x", save.defaultWeaponSwapButtonPos.x},
                                           {"y", save.defaultWeaponSwapButtonPos.y}};
        j["savedPerks"] = save.savedPerks;
        j["easyLevelCompletedList"] = save.easyLevelCompletedList;
        j["mediumLevelCompletedList"] = save.mediumLevelCompletedList;
        j["hardLevelCompletedList"] = save.hardLevelCompletedList;
        j["bossLevelCompletedList"] = save.bossLevelCompletedList;
        j["weaponPurchased"] = save.weaponPurchased;
        // Made an array explicitly, so that an empty upgrade list would be written as [] and not
        // as null.
        nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
        for (const slowfire::WeaponUpgrade& upgrade : save.tempCollection.weaponUpgrades)
            upgrades.push_back({{"weaponID", upgrade.weaponID}, {"weaponLevel", upgrade.weaponLevel}});
        j["tempCollection"] = {{"weaponUpgrades", std::move(upgrades)}};
        slowfire::SaveEnvelope::Encode(j.dump(4), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    std::string record;
    save.Encode(record);
    // Compares the last iteration's bytes with the record's own encoding, since a lower bound for
    // different output would mean nothing.
    if (record != bytes)
        state.SkipWithError("the floor wrote other bytes than the record");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeFloorWithNlohmann)->Unit(benchmark::kMicrosecond);

// What a frame that saves pays on the main thread: the encoding and the hand-over to the
// background writer, which writes (atomically, with the backup) meanwhile and folds a burst
// into its newest save. The files written are counted when the last one is on disk.
void BM_SavingFrame(benchmark::State& state)
{
    // Declared first and so destroyed last: the folder is removed only after the record and the
    // DataFolder are gone.
    BenchFolder temp;
    engine::DataFolder folder(temp.path);
    engine::World world;
    slowfire::SaveTemplate save;
    // Set before Load and Save, so that both work in the temporary folder.
    save.UseDataFolder(folder);
    save.Load(false);
    FillLongPlayedRecord(save);
    // One complete save before measuring, so the loop does not pay for the first one and its file
    // is left out of the count.
    save.Save();
    save.Flush();
    const int64_t writtenBefore = save.FilesWritten();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Changes the record each time, so no two saves carry the same content.
        ++save.netcoinSaved;
        save.Save();
    }
    // Read before Flush, so that waiting for the writer adds nothing to the allocations per save.
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    save.Flush();
    ReportPerIteration(state, "allocations/save", allocations);
    // Falls below 1 when saves are folded together: 1000 saves that end in 100 files give 0.1.
    ReportPerIteration(state, "files/save", static_cast<double>(save.FilesWritten() - writtenBefore));
    if (save.FilesWritten() == writtenBefore)
        state.SkipWithError("no save reached the disk");
}
BENCHMARK(BM_SavingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
