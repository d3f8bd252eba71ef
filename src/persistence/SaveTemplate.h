#pragma once
#include "persistence/WeaponUpgrade.h"
#include "persistence/WeaponUpgradeCollection.h"
#include "platform/core/Asset.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BackgroundWriter;
class DataFolder;
class JsonValue;
}

namespace slowfire {

class WeaponInventory;

// The save record (shared asset): all persistent progress, kept in memory for the whole run
// of the application and written whole to "<user>_saveData.json" in the data folder (JSON in
// the byte envelope of SaveEnvelope), which other builds of the game and the cloud copy read.
// The user name the files are named after is fixed when the record gets its folder. A save
// costs the caller the encoding only; a background writer puts the bytes on disk, atomically,
// the replaced file kept as "<file>.bak". A damaged file is set aside as "<file>.corrupt" and
// the backup read instead; the player hears of it once per load (onDamagedFile).
class SaveTemplate final : public engine::Asset {
public:
    using Callback = engine::Delegate<void()>;

    static constexpr std::string_view SAVE_PREFIX = "_saveData.json";
    static constexpr std::string_view SAVE_TEMP_PREFIX = "_CloudsaveData.json";
    static constexpr std::string_view kDefaultUsername = "Bytereaver";
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kCorruptSuffix = ".corrupt";
    static constexpr int kDefaultWeaponUnlockLevel = 3; // LootManager's defaultWeaponUnlockedLevel

    // What the player is told when a save file was damaged.
    static constexpr std::string_view kRestoredMessage = "The save file was damaged; the last good copy was loaded.";
    static constexpr std::string_view kStartedAnewMessage =
        "The save file was damaged and no good copy was left; the game starts anew.";
    static constexpr std::string_view kKeptMessage = "A save file was damaged; the progress in play is kept.";

    // Stored, in the order of the file's keys.
    std::string username{kDefaultUsername}; // names the files; written, never read back
    int netcoinSaved = 0;
    int netcashSaved = 0;
    int weaponUnlockLevel = kDefaultWeaponUnlockLevel; // catalogue guns 0 to this - 1 are unlocked
    int weaponUnlockProgression = -1;
    int perkUnlockCount = 0;        // perk screens shown in the saved run
    std::vector<int> playerLoadout; // gun ids of the loadout without its first entry
    float savedHealth = 0.0f;       // at the last completed level; 0 = full health
    float savedTotalAmmo = -1.0f;   // reserve at the last completed level; -1 = full
    int levelIndex = 0;             // build index the saved run continues with; 0 = no run saved
    int difficultyIndex = 0;
    int levelCountInDifficulty = -1;
    int levelCompletedInSession = -1;
    int tutorialCompleted = 0; // 1 once the tutorial is done
    int easyLevelCompleted = 0; // levels of each difficulty completed in the saved run
    int mediumLevelCompleted = 0;
    int hardLevelCompleted = 0;
    int bossLevelCompleted = 0;
    int highestLevelCompletedCount = 0; // best run length
    float fireButtonPosX = -385.0f;     // custom anchored positions of two touch buttons
    float fireButtonPosY = 385.0f;
    float weaponSwapButtonPosX = 80.0f;
    float weaponSwapButtonPosY = 92.0f;
    engine::Vector2 defaultFireButtonPos{-385.0f, 385.0f}; // restored by the reset-layout button
    engine::Vector2 defaultWeaponSwapButtonPos{80.0f, 92.0f};
    std::vector<int> savedPerks; // perk types taken in the saved run, in order
    std::vector<int> easyLevelCompletedList; // build indices of completed levels
    std::vector<int> mediumLevelCompletedList;
    std::vector<int> hardLevelCompletedList;
    std::vector<int> bossLevelCompletedList; // never written by the game
    std::vector<int> weaponPurchased;        // gun ids, read and pruned by the weapon shop
    WeaponUpgradeCollection tempCollection;  // file form of weaponUpgradeUnlock

    // Designer data, not stored: what loaded values must fit.
    WeaponInventory* weaponInventory = nullptr; // saved gun ids must be in it; none: not checked
    int maxWeaponLevel = 4;                     // highest level a weapon stand upgrades to

    // Live form of the upgrade table, by gun id; not stored itself.
    std::map<int, WeaponUpgrade> weaponUpgradeUnlock;

    SaveTemplate();
    ~SaveTemplate() override; // waits for the writes handed over

    // The folder the files live in; fixes the user name of the file names (an unsafe name is
    // refused for the default one). The next Load counts as the first.
    void UseDataFolder(engine::DataFolder& folder);
    // Takes the data folder of the world's storage, when the world has one.
    bool OnWorldStart() override;

    // Reads the local file, or the cloud copy, into the record: keys present replace their
    // fields (lists whole), missing keys leave them, unknown keys are ignored, values that do
    // not fit are dropped with a warning. A damaged local file gives way to its backup. With
    // no file, the first load of the local file starts the record anew; any other load leaves
    // it as it is and reports. The callback runs when a file was read; onLoad is raised after
    // every load. False when no file was read.
    bool Load(bool fromCloud, Callback onLoadCallBack = {});
    bool loadedOnce() const { return loadedOnce_; }
    // Encodes the record and hands it to the writer; the callback runs once it is on disk.
    // Refused (logged) before the first load, which would replace the file unseen.
    bool Save(Callback onSaveCallBack = {});
    // Game over: the run fields back to their defaults, then Save.
    void OverwriteSave();
    // All bytes of the local file (the cloud upload), after the pending writes; empty without one.
    std::vector<std::uint8_t> GetBinaryData();
    // Stores downloaded bytes as the cloud copy, unchanged, and loads them (LoadTempData).
    bool WriteTempDataOnFile(std::span<const std::uint8_t> data);
    bool LoadTempData();
    // Makes the cloud copy the local save in one rename, the old local file kept as its
    // backup; false (logged, callback not run) when no good cloud copy moved.
    bool RenameTempData(Callback onRenameCallBack = {});
    // Waits for the pending writes (quit, a cloud upload, tests).
    void Flush();
    // Files put on disk so far; saves folded into a later one never count.
    int64_t FilesWritten() const;

    // The run fields back to their defaults; currencies, unlocks, upgrades, the completed
    // lists, the best run, the tutorial flag and the button layout stay.
    void SetDefaultValue();
    // Sets (or adds) the upgrade entry of one gun; no file write.
    void SaveWeaponUpgrade(int savedWeaponID, int savedWeaponLevel);
    // The upgrade entry of a gun, or null without one.
    const WeaponUpgrade* FindWeaponUpgrade(int weaponID) const;

    // The local file's bytes for the record as it is now ('bytes' is reused).
    void Encode(std::string& bytes);
    // "<user>_saveData.json" once a folder is set.
    const std::string& LocalFileName() const { return localFile_; }

    // Designer data: the file's list goes into the table.
    void OnAfterDeserialize() override;
    // The table flattened into its file form, in gun id order.
    void OnBeforeSerialize() override;

    // Saves made while one lives are folded into one write when the last one ends, so the
    // changes of one moment (a reward and the run reset at a death) reach the file together.
    class Batch {
    public:
        explicit Batch(SaveTemplate& save) : save_(save) { ++save_.batchDepth_; }
        ~Batch() { save_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveTemplate& save_;
    };

    static inline engine::Event<> onLoad;
    // A save handed to the writer as one file (saves folded into a batch count once).
    static inline engine::Event<> onSaved;
    // One message for the player per load that met a damaged file.
    static inline engine::Event<std::string_view> onDamagedFile;

    // The fields of the file, in its order.
    template <class Visitor>
    void ReflectStored(Visitor& v)
    {
        v.Field("username", username);
        v.Field("netcoinSaved", netcoinSaved);
        v.Field("netcashSaved", netcashSaved);
        v.Field("weaponUnlockLevel", weaponUnlockLevel);
        v.Field("weaponUnlockProgression", weaponUnlockProgression);
        v.Field("perkUnlockCount", perkUnlockCount);
        v.Field("playerLoadout", playerLoadout);
        v.Field("savedHealth", savedHealth);
        v.Field("savedTotalAmmo", savedTotalAmmo);
        v.Field("levelIndex", levelIndex);
        v.Field("difficultyIndex", difficultyIndex);
        v.Field("levelCountInDifficulty", levelCountInDifficulty);
        v.Field("levelCompletedInSession", levelCompletedInSession);
        v.Field("tutorialCompleted", tutorialCompleted);
        v.Field("easyLevelCompleted", easyLevelCompleted);
        v.Field("mediumLevelCompleted", mediumLevelCompleted);
        v.Field("hardLevelCompleted", hardLevelCompleted);
        v.Field("bossLevelCompleted", bossLevelCompleted);
        v.Field("highestLevelCompletedCount", highestLevelCompletedCount);
        v.Field("fireButtonPosX", fireButtonPosX);
        v.Field("fireButtonPosY", fireButtonPosY);
        v.Field("weaponSwapButtonPosX", weaponSwapButtonPosX);
        v.Field("weaponSwapButtonPosY", weaponSwapButtonPosY);
        v.Field("defaultFireButtonPos", defaultFireButtonPos);
        v.Field("defaultWeaponSwapButtonPos", defaultWeaponSwapButtonPos);
        v.Field("savedPerks", savedPerks);
        v.Field("easyLevelCompletedList", easyLevelCompletedList);
        v.Field("mediumLevelCompletedList", mediumLevelCompletedList);
        v.Field("hardLevelCompletedList", hardLevelCompletedList);
        v.Field("bossLevelCompletedList", bossLevelCompletedList);
        v.Field("weaponPurchased", weaponPurchased);
        v.Field("tempCollection", tempCollection);
    }

    // Designer data: the stored fields' starting values and the checks' references.
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectStored(v);
        v.Field("weaponInventory", weaponInventory);
        v.Field("maxWeaponLevel", maxWeaponLevel);
    }

private:
    enum class FileState { Read, Missing, Damaged };

    bool HasFolder() const;
    std::string FileUserName() const;
    FileState ReadDocument(const std::string& name, engine::JsonValue& document);
    // The log lines and the player's message of one load.
    void ReportLoad(const std::string& name, FileState state, FileState backup, bool read, bool startsAnew) const;
    void SetAside(const std::string& name, const std::string& fault);
    void Apply(const engine::JsonValue& document, const std::string& fileName);
    void RefillUpgrades(const std::string& fileName);
    void StartAnew();
    void EndBatch();

    engine::DataFolder* folder_ = nullptr;
    std::unique_ptr<engine::BackgroundWriter> writer_;
    std::string localFile_;
    std::string cloudFile_;
    std::string backupFile_;
    std::string encoded_; // the last save's bytes, reused by the next
    bool loadedOnce_ = false;

    // Batches
    int batchDepth_ = 0;
    bool batchSaved_ = false;
    std::vector<Callback> batchCallbacks_;
};

} // namespace slowfire
