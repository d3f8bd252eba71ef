/*
 * Starts the wave at waveIndex and moves on by one; an empty handle still uses up its turn, and
 * with three waves the fourth call raises onWaveEnd.
 */
#include "levels/EnemyWaveSystem.h"

#include "core/GameEvent.h"
#include "levels/EnemyWave.h"
#include "platform/core/Log.h"

namespace slowfire {

void EnemyWaveSystem::StarWave()
{
    if (waveIndex >= static_cast<int>(waves.size())) {
        if (onWaveEnd)
            onWaveEnd->Raise();
        engine::Debug::LogWarning(kOutOfRange);
        return;
    }
    if (EnemyWave* wave = waves[static_cast<size_t>(waveIndex)].Get())
        wave->StartWave();
    waveIndex += 1;
}

} // namespace slowfire
