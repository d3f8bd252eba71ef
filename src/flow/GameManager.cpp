/*
 * Drives the game from one object that outlives scene changes: it loads the save, answers scene
 * loads and prepares the player and the level. While gameInitialized is false, a load other than
 * the start or loading screen counts as the game scene; after that, such loads count as levels.
 * The game scene leads to the tutorial, a saved run or the museum, depending on the save. For the
 * tutorial and the museum the player is frozen before the load, and EnablePlayer, the load's
 * callback, frees them. currentLevelSceneIndex_ has to be set before a load, because
 * OnLevelSceneLoaded decides by it.
 */
#include "flow/GameManager.h"

#include "aiming/AutoAimCrosshair.h"
#include "analytics/AnalyticsEventManager.h"
#include "core/GameEvent.h"
#include "core/ObjectPooler.h"
#include "levels/EndZone.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSelector.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "player/CustomWalkerController.h"
#include "player/DoubleClick.h"
#include "player/PlayerHealth.h"
#include "player/PlayerRig.h"
#include "progression/LootManager.h"
#include "progression/UIPerkScreen.h"
#include "records/WeaponInventory.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "weapons/DamageManager.h"
#include "world/PlayerSpawn.h"

namespace slowfire {

namespace {

constexpr int kTargetFrameRate = 60;
// Scaled seconds from the game scene's load to LateStart.
constexpr float kLateStartDelay = 0.1f;
constexpr float kLootDelay = 0.5f; // scaled seconds from a level's load to its loot
constexpr float kAimControlDelay = 1.0f; // real seconds
// These two are positions for GetSceneAt, not level indices such as museumLevelIndex.
constexpr int kGameScenePosition = 0;
constexpr int kLevelScenePosition = 1;
const engine::Vector3 kTutorialStart{0.0f, 3.0f, 0.0f};

// Searches the whole world and keeps only a match from the given scene, since the game scene and a
// level can be loaded together. Returns null when the scene has none.
template <class T>
T* FirstInScene(engine::World& world, const engine::Scene& scene)
{
    for (T* found : world.FindObjectsOfType<T>())
        if (found->gameObject().scene() == &scene)
            return found;
    return nullptr;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

} // namespace

// Creation ---------------------------------------------------------------------------------

void GameManager::Awake()
{
    // A second GameManager stops here, before it takes the role, subscribes to anything or reads
    // the save.
    if (!ClaimInstance())
        return;
    TakeRole(*this);
    world().time.vSyncCount = 0;
    world().time.targetFrameRate = kTargetFrameRate;
    // Read before FreezePlayer can set the walker's gravity to 0, as RestorePlayer puts this value
    // back.
    if (const PlayerRig* rig = player ? player->GetComponent<PlayerRig>() : nullptr; rig && rig->walker)
        defaultGravity_ = rig->walker->gravity;
    lifetime_.Add(UIPerkScreen::OnPerkUnlocked, this, &GameManager::EnablePlayerMovAfterPerk);
    if (inventory)
        inventory->Initialize();
    if (!touchDetector)
        engine::Debug::LogError("Need a touch detector ref in the GameManager");
    world().DontDestroyOnLoad(&gameObject());
    // Read before anything is sent anywhere: the scene's own load is the first dispatch.
    LoadSave();
}

void GameManager::OnEnable()
{
    // Relies on Awake having settled the claim; a duplicate that listened as well would answer
    // each load a second time.
    if (IsInstance())
        subs_.Add(world().scenes().sceneLoaded, this, &GameManager::OnSceneLoaded);
}

void GameManager::Start()
{
    if (AnalyticsEventManager* analytics = analyticsEventManager.Get(); analytics && playerSave)
        analytics->ReportPlayerProgression(playerSave->weaponUnlockLevel);
    // GenerateMuseum shows it again when the tutorial level was made but the tutorial is not done.
    SetActive(museumTrigger, false);
}

void GameManager::LoadSave()
{
    // Without a record onSaveLoaded is not raised, and OnGameSceneLoaded later takes the tutorial
    // as not done.
    if (!playerSave) {
        engine::Debug::LogError("GameManager: no save record");
        return;
    }
    playerSave->Load(false);
    onSaveLoaded.Raise();
}

// Phones rarely deliver a quit: the count goes out when the game leaves the screen too.
void GameManager::OnApplicationPause(bool paused)
{
    if (paused && IsInstance())
        if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
            analytics->ReportDeathCount(deathCounter);
}

void GameManager::OnApplicationQuit()
{
    if (!IsInstance())
        return;
    if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
        analytics->ReportDeathCount(deathCounter);
}

ObjectPooler* GameManager::WorldItemPool() const { return worldItemPool.Get(); }

ObjectPooler* GameManager::CollectibleItemPool() const { return collectibleItemPool.Get(); }

void GameManager::GetAbility()
{
    TimeManager* manager = timeManager.Get();
    if (!manager) {
        engine::Debug::LogError("GameManager: no TimeManager to give the ability to");
        return;
    }
    manager->AcquireAbility();
}

// Scene dispatch ---------------------------------------------------------------------------

void GameManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode)
{
    if (!IsInstance())
        return;
    ShowLoadingBar(false);
    // Tested before gameInitialized, because these two screens end the game even when it is
    // running.
    if (scene.name() == StartScreenName || scene.name() == LoadingSceneName)
        LeaveGame();
    else if (gameInitialized)
        OnLevelSceneLoaded(scene);
    else
        OnGameSceneLoaded();
}

// Clearing gameInitialized makes the next game scene count as one instead of as a level.
// CancelInvoke drops a pending LateStart or loot step, which would otherwise run after the game
// was left.
void GameManager::LeaveGame()
{
    gameInitialized = false;
    for (const engine::Handle<engine::GameObject>& object : objectToDeactivate)
        SetActive(object, false);
    CancelInvoke();
}

void GameManager::OnGameSceneLoaded()
{
    // Set before the level loads requested below, so that their scenes are dispatched to
    // OnLevelSceneLoaded.
    gameInitialized = true;
    tutorialDone = playerSave && playerSave->tutorialCompleted > 0;
    Invoke(&GameManager::LateStart, kLateStartDelay);
    for (const engine::Handle<engine::GameObject>& object : objectToDeactivate)
        SetActive(object, true);
    JoinPlayerRig();
    // The selector reads the save on its first frame, which comes after this dispatch.
    if (LevelSelector* selector = levelSelector.Get())
        selector->Initialize();
    if (tutorialDone) {
        if (PlayerHealth* health = PlayerHealth::Instance())
            health->Spawn();
        // tutorialDone is true only with a save record, so playerSave needs no null test here. A
        // level index of 0 stands for no run to resume.
        if (playerSave->levelIndex != 0)
            ResumeSavedRun();
        else
            GenerateMuseum();
    } else {
        // Off until IEnableAimControl switches it on, one real second after LateStart.
        if (DoubleClick* reload = touchDetector.Get())
            reload->SetEnabled(false);
        // Lasts until DestroyTutorial lifts it.
        if (PlayerHealth* health = PlayerHealth::Instance())
            health->SetGodMode(true);
        if (!tutoCreated_) {
            GenerateTutorial();
            // GenerateTutorial has already zeroed the gravity, so the body hangs at a height of 3
            // instead of falling while the level loads.
            PlacePlayer(kTutorialStart);
        }
    }
    onGameLoaded.Raise();
}

void GameManager::ResumeSavedRun()
{
    // Both counts are restored first, so the level is generated with the saved run's progress in
    // place.
    levelCompletedCount = playerSave->levelCompletedInSession;
    perkLimitCount_ = playerSave->perkUnlockCount;
    const int saved = playerSave->levelIndex;
    GenerateNextLevel(saved, true);
    if (LevelSelector* selector = levelSelector.Get())
        selector->SelectGoodSecondLevelAfterSave(saved);
    Raise(OnEnterCombatZone);
}

void GameManager::OnLevelSceneLoaded(engine::Scene& level)
{
    MakeLevelsSceneActive(kLevelScenePosition);
    // The museum skips PrepareLevel, so it gets no variants, no generator pass and no loot step.
    // The tutorial level does go through it, after its exit is marked.
    if (currentLevelSceneIndex_ != museumLevelIndex) {
        if (currentLevelSceneIndex_ == tutoLevelIndex_ && !tutorialDone)
            if (EndZone* exit = FirstInScene<EndZone>(world(), level))
                exit->tutorial = true;
        PrepareLevel(level);
    }
    PlacePlayerAtLevelStart(level);
}

// The level's parts take their variants and its navigation mesh is built on the level as it
// then stands, all before the load's callback lets the player in.
void GameManager::PrepareLevel(engine::Scene& level)
{
    generateElements.Raise();
    // Overwritten even when the scene has no generator, so that the delayed loot step cannot work
    // on the previous level's.
    currentLevelGenerator_ = FirstInScene<LevelGenerator>(world(), level);
    if (LevelGenerator* generator = currentLevelGenerator_.Get())
        generator->GenerateLevel();
    Invoke(&GameManager::GenerateLootAfterLoadingSave, kLootDelay);
}

// The level's loot spots go to the loot manager once it has settled: a level of waves keeps
// them for its waves, any other has its loot placed now.
void GameManager::GenerateLootAfterLoadingSave()
{
    const LevelGenerator* generator = currentLevelGenerator_.Get();
    LootManager* loot = lootManager.Get();
    if (!generator || !loot || generator->LootCount() <= 0)
        return;
    // The list is a member that is refilled for each level. Destroyed spots are left out but the
    // count stays: with 5 spots, one of them gone, and a LootCount of 3, the loot manager gets 4
    // spots and a count of 3.
    lootSpots_.clear();
    for (const engine::Handle<engine::GameObject>& spot : generator->LootLocation())
        if (spot)
            lootSpots_.push_back(spot.Get());
    if (generator->WaveBase())
        loot->StoreLocationData(lootSpots_, generator->LootCount());
    else
        loot->GenerateLootNoWave(lootSpots_, generator->LootCount());
}

// The game scene's hands go under the rig's weapon holder (the rig is a shared template), its
// auto-aim and damage numbers look through the rig's camera; on a later load the rig keeps the hands it has.
void GameManager::JoinPlayerRig()
{
    if (!player)
        return;
    const PlayerRig* rig = player->GetComponent<PlayerRig>();
    engine::GameObject* hands = rig ? rig->hands.Get() : nullptr;
    engine::GameObject* holder = rig ? rig->weaponHolder.Get() : nullptr;
    engine::GameObject* hud = rig ? rig->hud.Get() : nullptr;
    auto* autoAim = hud ? hud->GetComponent<AutoAimCrosshair>() : nullptr;
    // The order of the tests matters: without a rig, hands is null and the condition ends there,
    // before rig is dereferenced.
    if (!hands || !holder || !autoAim || !rig->camera || !rig->walker) {
        engine::Debug::LogError("GameManager: the player rig has no hands, holder, camera, walker or crosshairs");
        return;
    }
    if (hands->transform().parent() != &holder->transform())
        hands->transform().SetParent(&holder->transform(), false);
    autoAim->mainCamera = rig->camera.Get();
    if (DamageManager* numbers = DamageManager::Instance())
        numbers->mainCam = rig->camera;
}

void GameManager::LateStart()
{
    if (tutorialDone) {
        // Runs on each game-scene load once the tutorial is done; as tutorialDone is already true,
        // nothing is reported and the player is not spawned again.
        DestroyTutorial();
        return;
    }
    if (TimeManager* manager = timeManager.Get())
        manager->PauseGame(0.0f);
    StartCoroutine(IEnableAimControl());
}

// The tutorial opens on a still world; this pause ends here, however soon the level was ready.
engine::Coroutine GameManager::IEnableAimControl()
{
    // Counted in real time, because a scaled wait would not advance while the world stands still.
    co_await engine::WaitForSecondsRealtime{kAimControlDelay};
    if (DoubleClick* reload = touchDetector.Get())
        reload->SetEnabled(true);
    if (TimeManager* manager = timeManager.Get())
        manager->ResumeGame();
}

void GameManager::GenerateTutorial()
{
    FreezePlayer();
    if (LevelSelector* selector = levelSelector.Get())
        selector->DeactivateButtons();
    if (!tutorialDone && !tutoCreated_) {
        // Both indices are set before the load, as OnLevelSceneLoaded compares them to find the
        // tutorial's exit. Without a selector they fall back to 0.
        tutoLevelIndex_ = currentLevelSceneIndex_ = levelSelector ? levelSelector->SelectTutoLevel() : 0;
        tutoCreated_ = true;
    }
    LoadLevel(currentLevelSceneIndex_, &GameManager::EnablePlayer);
}

void GameManager::EnablePlayer()
{
    RestorePlayer();
    ShowLoadingBar(false);
    if (TimeManager* manager = timeManager.Get())
        manager->ResumeGame();
    InitializeUIOnce();
    // EnablePlayer also follows the museum's load, which can come with the tutorial unfinished;
    // tutoInitialized_ keeps onTutorialLoaded from being raised a second time then.
    if (!tutorialDone && !tutoInitialized_) {
        onTutorialLoaded.Raise();
        tutoInitialized_ = true;
    }
}

void GameManager::InitializeUIOnce()
{
    if (UIInitialized_)
        return;
    // Set before the event goes out, so a listener that leads back here does not raise it again.
    UIInitialized_ = true;
    initializeUI.Raise(tutorialDone);
}

void GameManager::DestroyTutorial()
{
    if (!IsInstance())
        return;
    // Has to be taken before tutorialDone is set below; it separates finishing the tutorial now
    // from a later clean-up call.
    const bool finishedNow = !tutorialDone;
    if (finishedNow)
        if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
            analytics->ReportTutorialCompleted();
    // Out of god mode with the whole health, not the little the tutorial plays with.
    if (PlayerHealth* health = PlayerHealth::Instance()) {
        health->SetGodMode(false);
        if (finishedNow)
            health->Spawn();
    }
    tutorialDone = true;
    if (playerSave) {
        playerSave->tutorialCompleted = 1;
        playerSave->Save();
    }
    // Gone after the first time: later game-scene loads find nothing left to destroy.
    for (const engine::Handle<engine::GameObject>* part : {&tutorialScreen, &tutorialManager})
        if (engine::GameObject* object = part->Get())
            world().Destroy(object);
}

void GameManager::ResetTutorial()
{
    if (!playerSave)
        return;
    // Changes only the record. tutorialDone keeps its value until OnGameSceneLoaded reads the
    // record again.
    playerSave->tutorialCompleted = 0;
    playerSave->Save();
}

void GameManager::DestroyTutorialLevel()
{
    if (!IsInstance())
        return;
    // The floor is about to go, so the player is frozen before the unload starts.
    FreezePlayer();
    MakeLevelsSceneActive(kGameScenePosition);
    // The museum is requested from the unload's callback, so its load starts only after the
    // tutorial level is dealt with.
    if (LevelLoader* loader = levelLoader.Get())
        loader->UnloadLevel(tutoLevelIndex_, LevelLoader::Callback::Bind(this, &GameManager::GenerateMuseum));
}

void GameManager::GenerateMuseum()
{
    if (!IsInstance())
        return;
    FreezePlayer();
    if (LevelSelector* selector = levelSelector.Get())
        selector->DeactivateButtons();
    // The tutorial was left before its last part closed.
    if (!tutorialDone && tutoCreated_) {
        SetActive(museumTrigger, true);
        levelCompletedCount = 0;
        PlacePlayer({0.0f, static_cast<float>(nextLevelSpawnHeight), 0.0f});
    }
    // Set before the load, so that OnLevelSceneLoaded recognises the museum and leaves out the
    // level preparation.
    currentLevelSceneIndex_ = museumLevelIndex;
    LoadLevel(museumLevelIndex, &GameManager::EnablePlayer);
}

// The player ---------------------------------------------------------------------------------

// With no health to go by, nobody has died.
bool GameManager::PlayerAlive() const
{
    const PlayerHealth* health = PlayerHealth::Instance();
    // Health of exactly 0 counts as dead even while isDead is still false.
    return !health || (!health->isDead && health->currentHealth > 0.0f);
}

// While a level loads or unloads the body neither moves nor falls.
void GameManager::FreezePlayer()
{
    const PlayerRig* rig = player ? player->GetComponent<PlayerRig>() : nullptr;
    if (CustomWalkerController* walker = rig ? rig->walker.Get() : nullptr) {
        // Zero gravity alone would let a moving body drift on, so its momentum is cleared too.
        walker->SetMomentum(engine::Vector3::zero());
        walker->gravity = 0.0f;
    }
}

void GameManager::RestorePlayer()
{
    const PlayerRig* rig = player ? player->GetComponent<PlayerRig>() : nullptr;
    if (CustomWalkerController* walker = rig ? rig->walker.Get() : nullptr) {
        // Cleared again so that nothing gathered during the load is released when gravity returns.
        walker->SetMomentum(engine::Vector3::zero());
        walker->gravity = defaultGravity_;
    }
}

void GameManager::PlacePlayer(const engine::Vector3& position)
{
    const PlayerRig* rig = player ? player->GetComponent<PlayerRig>() : nullptr;
    if (CustomWalkerController* walker = rig ? rig->walker.Get() : nullptr) {
        walker->Teleport(position);
        // The player faces the same way at each start; a PlayerSpawn's own rotation is not used.
        walker->transform().SetRotation(engine::Quaternion::identity());
    }
}

// A level marks its start with a PlayerSpawn; one without is entered from above its origin.
void GameManager::PlacePlayerAtLevelStart(engine::Scene& level)
{
    // With no PlayerSpawn and the tutorial unfinished, neither branch runs and the player stays
    // where they were placed before the load.
    if (const PlayerSpawn* spawn = FirstInScene<PlayerSpawn>(world(), level))
        PlacePlayer(spawn->transform().position());
    else if (tutorialDone)
        PlacePlayer({0.0f, static_cast<float>(nextLevelSpawnHeight), 0.0f});
}

void GameManager::ShowLoadingBar(bool shown) const { SetActive(loadingBar, shown); }

void GameManager::SwitchScreens(UIScreen* screen) const
{
    if (UIManager* ui = UIManager::Instance())
        ui->SwitchScreens(screen);
}

void GameManager::HideWeaponSelection() const
{
    if (UIManager* ui = UIManager::Instance())
        ui->HideWeaponSelection();
}

void GameManager::MakeLevelsSceneActive(int position) const
{
    world().scenes().SetActiveScene(world().scenes().GetSceneAt(position));
}

void GameManager::Raise(GameEvent* gameEvent) const
{
    // An event left unassigned is skipped, so callers such as ResumeSavedRun need no test of their
    // own.
    if (gameEvent)
        gameEvent->Raise();
}

} // namespace slowfire
