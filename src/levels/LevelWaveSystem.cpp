/*
 * Runs a level's fights as a chain of waves picked at random when play starts. Start fills
 * levelWaves, then BeginWaves fires the first entry, at once or from the trigger. From there
 * CheckForNextWave moves things on: a call takes one off the shared enemyCount, and reaching 0
 * schedules StartWave or ends the combat. waveIndex links the two, since StartWave moves it past
 * the wave it fired.
 */
#include "levels/LevelWaveSystem.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "levels/EnemyWave.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/FieldCheck.h"
#include "platform/physics/BoxCollider.h"
#include "ui/Message.h"

#include <algorithm>

namespace slowfire {

void LevelWaveSystem::CheckFields(engine::FieldCheck& check) const
{
    if (waves.empty())
        check.Fail("waves", "the wave pool is empty");
    if (maxWaves < minWaves)
        check.Fail("maxWaves", "is below minWaves (" + std::to_string(minWaves) + ")");
    if (!enemyCount)
        check.Fail("enemyCount", "the living enemies need a counter");
}

void LevelWaveSystem::Start()
{
    if (enemyCount)
        enemyCount->RuntimeValue = 0;
    // The draw must come before BeginWaves, because StartWave returns at once while levelWaves is
    // empty.
    DrawLevelWaves();
    if (!startOnTrigger)
        BeginWaves();
}

void LevelWaveSystem::OnTriggerEnter(engine::Collider& other)
{
    if (!startOnTrigger || hasStarted || !other.gameObject().CompareTag(playerTag))
        return;
    BeginWaves();
    if (auto* volume = GetComponent<engine::BoxCollider>())
        volume->SetEnabled(false);
}

void LevelWaveSystem::CheckForNextWave()
{
    // A count already at 0 stops here, so an extra call during the pause can't schedule a second
    // StartWave.
    if (!hasStarted || !enemyCount || enemyCount->RuntimeValue <= 0)
        return;
    enemyCount->RuntimeValue -= 1;
    if (enemyCount->RuntimeValue > 0)
        return;
    // waveIndex already points past the running wave: with 2 waves drawn it is 1 during the first
    // (1 < 2, another follows) and 2 during the second, which ends the combat.
    if (waveIndex < static_cast<int>(levelWaves.size())) {
        Play(waveEndname);
        Invoke(&LevelWaveSystem::StartWave, pauseTime);
        return;
    }
    if (onWaveEnd)
        onWaveEnd->Raise();
    if (Message* banner = Message::Instance())
        banner->ActivateMessage(kWavesCleared);
    if (onExitCombat)
        onExitCombat->Raise();
}

void LevelWaveSystem::DrawLevelWaves()
{
    const int count = WaveCount();
    if (count == 0)
        engine::Debug::LogWarning("LevelWaveSystem '" + gameObject().name() + "': no wave to draw");
    levelWaves.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        levelWaves.emplace_back(DrawWave());
}

int LevelWaveSystem::WaveCount() const
{
    // Ends that meet give minWaves.
    const int wanted = world().random.Range(minWaves, maxWaves);
    // Handles that resolve to null don't count: a wanted 3 from a pool of 4 with 2 null entries is
    // cut to 2.
    const auto alive = std::count_if(waves.begin(), waves.end(), [](const auto& wave) { return wave.Get() != nullptr; });
    return std::min(wanted, static_cast<int>(alive));
}

// No repeat until the whole pool has been drawn.
EnemyWave* LevelWaveSystem::DrawWave()
{
    if (takeList.empty())
        for (const engine::Handle<EnemyWave>& wave : waves)
            if (wave)
                takeList.push_back(wave);
    // The upper bound is exclusive, so pick is a valid index. WaveCount caps the draws at the live
    // waves, so the list isn't empty here.
    const int pick = world().random.Range(0, static_cast<int>(takeList.size()));
    EnemyWave* wave = takeList[static_cast<size_t>(pick)].Get();
    takeList.erase(takeList.begin() + pick);
    return wave;
}

void LevelWaveSystem::BeginWaves()
{
    hasStarted = true;
    StartWave();
}

void LevelWaveSystem::StartWave()
{
    if (waveIndex >= static_cast<int>(levelWaves.size()))
        return;
    Play(soundname);
    if (EnemyWave* wave = levelWaves[static_cast<size_t>(waveIndex)].Get())
        wave->StartWave();
    waveIndex += 1;
}

void LevelWaveSystem::Play(const std::string& sound)
{
    engine::AudioSource* speaker = source.Get();
    AudioManager* audio = AudioManager::Instance();
    if (speaker && audio)
        audio->Play(sound, speaker, false, false);
}

} // namespace slowfire
