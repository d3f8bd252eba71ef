/*
 * Loads, saves and replaces the player's progress, held as one record in memory and on disk as a
 * local file, its backup and a cloud copy. UseDataFolder must come first, then a local Load; until
 * that has run, Save refuses to write. Loading goes from file bytes through the envelope and JSON
 * to the record's fields and a value check; saving goes the other way and hands the bytes to a
 * background writer. Methods that read or move files therefore flush that writer first. Upgrades
 * are held twice, as a map for lookups and a list for the file.
 */
#include "persistence/SaveTemplate.h"

#include "persistence/SaveEnvelope.h"
#include "persistence/SaveFileReader.h"
#include "persistence/SaveFileWriter.h"
#include "persistence/SaveValueCheck.h"
#include "platform/core/Log.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/SafeFileName.h"
#include "platform/storage/Storage.h"

namespace slowfire {

namespace {

constexpr int kIndent = 4; // pretty-printed, as other builds write it
constexpr size_t kShownNameLength = 64;

const char* const kNoFolder = "SaveTemplate: no data folder is set; nothing is read or written";
const char* const kNotLoaded =
    "SaveTemplate: not saved: the save file has not been loaded yet, and saving would replace it unseen";

void Warn(const std::string& what) { engine::Debug::LogWarning("SaveTemplate: " + what); }

} // namespace

SaveTemplate::SaveTemplate() = default;

SaveTemplate::~SaveTemplate() = default;

void SaveTemplate::UseDataFolder(engine::DataFolder& folder)
{
    // The former writer is destroyed before the next one is made, so two writers never exist side
    // by side.
    writer_.reset();
    folder_ = &folder;
    writer_ = std::make_unique<engine::BackgroundWriter>(folder);
    const std::string user = FileUserName();
    localFile_ = user + std::string(SAVE_PREFIX);
    cloudFile_ = user + std::string(SAVE_TEMP_PREFIX);
    backupFile_ = localFile_ + std::string(kBackupSuffix);
    // The new folder may hold a save nobody has read yet, so saving stays blocked until a local
    // Load.
    loadedOnce_ = false;
}

bool SaveTemplate::OnWorldStart()
{
    // Without a folder the start still succeeds; Load and Save then log the error and return
    // false.
    if (engine::DataFolder* folder = engine::Storage::CurrentFolder())
        UseDataFolder(*folder);
    return true;
}

// The longest name made from the user name must be a plain file name of the folder.
std::string SaveTemplate::FileUserName() const
{
    const std::string longest = username + std::string(SAVE_TEMP_PREFIX) + std::string(kCorruptSuffix);
    const char* refusal = engine::UnsafeFileNameReason(longest);
    if (!refusal)
        return username;
    // 'username' itself stays unchanged; only the file names fall back to the default.
    Warn("the user name \"" + username.substr(0, kShownNameLength) + "\" cannot name a file (" + refusal +
        "); the save files are named after \"" + std::string(kDefaultUsername) + "\"");
    return std::string(kDefaultUsername);
}

bool SaveTemplate::HasFolder() const
{
    if (folder_)
        return true;
    engine::Debug::LogError(kNoFolder);
    return false;
}

bool SaveTemplate::Load(bool fromCloud, Callback onLoadCallBack)
{
    if (!HasFolder())
        return false;
    writer_->Flush();
    const std::string& name = fromCloud ? cloudFile_ : localFile_;
    engine::JsonValue document;
    const FileState state = ReadDocument(name, document);
    // Only the local save keeps a backup.
    const bool tryBackup = state != FileState::Read && !fromCloud;
    const FileState backup = tryBackup ? ReadDocument(backupFile_, document) : FileState::Missing;
    const bool read = state == FileState::Read || backup == FileState::Read;
    // Defaults are set only at the first local load, when neither the save nor its backup can be
    // read. A later failure, or a failed cloud load, keeps the progress in play.
    const bool startsAnew = !read && !fromCloud && !loadedOnce_;
    if (read)
        Apply(document, state == FileState::Read ? name : backupFile_);
    else if (startsAnew)
        StartAnew();
    ReportLoad(name, state, backup, read, startsAnew);
    // Set even if nothing could be read, and before the callback and onLoad run, so that a
    // listener may save in answer. A cloud load does not unlock saving.
    if (!fromCloud)
        loadedOnce_ = true;
    // The callback runs only after a successful read, while onLoad is raised either way.
    if (read && onLoadCallBack)
        onLoadCallBack.Invoke();
    onLoad.Raise();
    return read;
}

void SaveTemplate::ReportLoad(const std::string& name, FileState state, FileState backup, bool read,
                              bool startsAnew) const
{
    if (state == FileState::Missing && read)
        Warn(name + " is missing; its backup " + backupFile_ + " was read");
    else if (state == FileState::Missing && !startsAnew)
        Warn(name + " is missing; the progress in play is kept");
    // A damaged save with a good backup reports kRestoredMessage; a missing save with a damaged
    // backup at the first load reports kStartedAnewMessage.
    if (state == FileState::Damaged || backup == FileState::Damaged)
        onDamagedFile.Raise(read ? kRestoredMessage : (startsAnew ? kStartedAnewMessage : kKeptMessage));
}

SaveTemplate::FileState SaveTemplate::ReadDocument(const std::string& name, engine::JsonValue& document)
{
    if (!folder_->Exists(name))
        return FileState::Missing;
    std::string bytes;
    // Serves a failed Read; Decode writes its own reason over it.
    std::string fault = "it cannot be read";
    // A view into 'bytes', which must stay unchanged until the parse is done.
    std::string_view text;
    if (folder_->Read(name, bytes) && SaveEnvelope::Decode(bytes, text, fault) &&
        engine::ParseJson(text, document, fault)) {
        if (document.IsObject())
            return FileState::Read;
        fault = "its text is no JSON object";
    }
    SetAside(name, fault);
    return FileState::Damaged;
}

// A damaged file is never replaced unseen: it moves aside before anything is written.
void SaveTemplate::SetAside(const std::string& name, const std::string& fault)
{
    const std::string aside = name + std::string(kCorruptSuffix);
    if (folder_->Move(name, aside))
        engine::Debug::LogError("SaveTemplate: " + name + " is damaged (" + fault + "); it is kept as " + aside);
}

void SaveTemplate::Apply(const engine::JsonValue& document, const std::string& fileName)
{
    SaveFileReader reader(document, fileName);
    ReflectStored(reader);
    // A file without the upgrade list leaves the live table alone. The value check comes last,
    // when fields and table are both filled.
    if (reader.readUpgrades())
        RefillUpgrades(fileName);
    SaveValueCheck::Apply(*this, fileName);
}

// Older builds appended the whole table at every save, so of an id listed twice the last
// entry is the newest.
void SaveTemplate::RefillUpgrades(const std::string& fileName)
{
    weaponUpgradeUnlock.clear();
    for (const WeaponUpgrade& upgrade : tempCollection.weaponUpgrades) {
        // insert_or_assign gives false for an id already present: entries (3, level 1) and (3,
        // level 2) leave level 2 and one warning.
        if (!weaponUpgradeUnlock.insert_or_assign(upgrade.weaponID, upgrade).second)
            Warn(fileName + ": tempCollection: gun id " + std::to_string(upgrade.weaponID) +
                " is listed more than once; the last entry is kept");
    }
}

void SaveTemplate::StartAnew()
{
    // SetDefaultValue does not touch these five fields, so they are reset here only and survive
    // OverwriteSave.
    weaponUnlockLevel = kDefaultWeaponUnlockLevel;
    weaponPurchased.clear();
    netcoinSaved = 0;
    netcashSaved = 0;
    tutorialCompleted = 0;
    SetDefaultValue();
}

bool SaveTemplate::Save(Callback onSaveCallBack)
{
    // Inside a batch, true means only that the save was noted; the folder and load checks wait for
    // EndBatch.
    if (batchDepth_ > 0) {
        batchSaved_ = true;
        if (onSaveCallBack)
            batchCallbacks_.push_back(onSaveCallBack);
        return true;
    }
    if (!HasFolder())
        return false;
    if (!loadedOnce_) {
        engine::Debug::LogWarning(kNotLoaded);
        return false;
    }
    Encode(encoded_);
    if (!writer_->Write(localFile_, encoded_, backupFile_))
        return false;
    onSaved.Raise();
    // Only a caller with a callback waits for the writer. Without one, Save returns once the write
    // is accepted.
    if (onSaveCallBack && writer_->Flush())
        onSaveCallBack.Invoke();
    return true;
}

void SaveTemplate::EndBatch()
{
    // Only the outermost batch saves: a depth of 2 drops to 1 and returns, 1 drops to 0 and writes
    // once for all noted saves.
    if (--batchDepth_ > 0 || !batchSaved_)
        return;
    batchSaved_ = false;
    // The batch state is emptied before Save raises onSaved, so a batch opened by a listener
    // starts with its own list. If the write fails, the callbacks are discarded without being run.
    std::vector<Callback> callbacks;
    callbacks.swap(batchCallbacks_);
    const bool landed = Save() && (callbacks.empty() || writer_->Flush());
    for (const Callback& callback : callbacks)
        if (landed)
            callback.Invoke();
}

void SaveTemplate::OverwriteSave()
{
    SetDefaultValue();
    Save();
}

void SaveTemplate::Encode(std::string& bytes)
{
    // Must run before the visit: the file gets the upgrade list, which would otherwise miss
    // changes made in the map.
    OnBeforeSerialize();
    engine::JsonValue document = engine::JsonValue::Object();
    SaveFileWriter writer(document);
    ReflectStored(writer);
    SaveEnvelope::Encode(engine::WriteJson(document, kIndent), bytes);
}

std::vector<std::uint8_t> SaveTemplate::GetBinaryData()
{
    std::vector<std::uint8_t> data;
    if (!HasFolder())
        return data;
    // Waits for a pending save, so the bytes returned include it. An empty result means there is
    // no folder or no readable file.
    writer_->Flush();
    std::string bytes;
    if (!folder_->Read(localFile_, bytes)) {
        Warn("there is no local save file " + localFile_ + " to read");
        return data;
    }
    data.assign(bytes.begin(), bytes.end());
    return data;
}

bool SaveTemplate::WriteTempDataOnFile(std::span<const std::uint8_t> data)
{
    if (!HasFolder())
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // Only the cloud copy is written, then loaded into the record; the local file stays until
    // RenameTempData. False also when the copy written does not decode.
    return folder_->Write(cloudFile_, bytes) && LoadTempData();
}

bool SaveTemplate::LoadTempData() { return Load(true); }

bool SaveTemplate::RenameTempData(Callback onRenameCallBack)
{
    if (!HasFolder())
        return false;
    // A local save still on its way must not land over the promoted copy.
    writer_->Flush();
    engine::JsonValue document;
    // The copy is decoded only to prove it readable before it replaces the local save; the record
    // in memory does not change.
    const FileState state = ReadDocument(cloudFile_, document);
    if (state == FileState::Missing)
        Warn("there is no cloud copy " + cloudFile_ + " to make the local save");
    if (state == FileState::Damaged)
        onDamagedFile.Raise(kKeptMessage);
    if (state != FileState::Read || !folder_->Move(cloudFile_, localFile_, backupFile_))
        return false;
    if (onRenameCallBack)
        onRenameCallBack.Invoke();
    return true;
}

void SaveTemplate::Flush()
{
    if (writer_)
        writer_->Flush();
}

int64_t SaveTemplate::FilesWritten() const { return writer_ ? writer_->filesWritten() : 0; }

// Resets the run only. Purchases, currencies and the upgrade table keep their values, which
// OverwriteSave relies on to start a new run without losing them.
void SaveTemplate::SetDefaultValue()
{
    easyLevelCompleted = 0;
    mediumLevelCompleted = 0;
    hardLevelCompleted = 0;
    bossLevelCompleted = 0;
    weaponUnlockProgression = -1;
    playerLoadout.clear();
    savedPerks.clear();
    levelIndex = 0;
    difficultyIndex = 0;
    levelCountInDifficulty = -1;
    levelCompletedInSession = -1;
    savedHealth = 0.0f;
    savedTotalAmmo = -1.0f;
    perkUnlockCount = 0;
}

void SaveTemplate::SaveWeaponUpgrade(int savedWeaponID, int savedWeaponLevel)
{
    // Adds the gun or replaces its entry, in memory until the next Save.
    weaponUpgradeUnlock[savedWeaponID] = WeaponUpgrade{savedWeaponID, savedWeaponLevel};
}

const WeaponUpgrade* SaveTemplate::FindWeaponUpgrade(int weaponID) const
{
    const auto found = weaponUpgradeUnlock.find(weaponID);
    // The pointer leads into the live table and is no longer valid once a load refills it.
    return found == weaponUpgradeUnlock.end() ? nullptr : &found->second;
}

void SaveTemplate::OnAfterDeserialize() { RefillUpgrades(name()); }

void SaveTemplate::OnBeforeSerialize()
{
    // Cleared first because the loop appends; otherwise each save would add the whole table again.
    tempCollection.weaponUpgrades.clear();
    for (const auto& [weaponID, upgrade] : weaponUpgradeUnlock)
        tempCollection.weaponUpgrades.push_back(upgrade);
}

} // namespace slowfire
