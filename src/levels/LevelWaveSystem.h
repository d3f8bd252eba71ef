#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class FieldCheck;
}

namespace slowfire {

class EnemyWave;
class GameEvent;
class IntVariable;

// A combat level's waves: draws its waves from the pool on the first frame, starts the first
// then or when the player walks into its volume, counts the living through enemyCount and,
// each time it falls to 0, starts the next wave after pauseTime (scaled seconds) or, after
// the last, raises onWaveEnd, shows "Waves cleared !" and raises onExitCombat.
class LevelWaveSystem : public engine::Component {
public:
    static constexpr const char* kWavesCleared = "Waves cleared !";

    bool startOnTrigger = false;
    std::string playerTag = "Player";
    int minWaves = 2; // waves drawn: from minWaves to maxWaves - 1, or minWaves when they meet
    int maxWaves = 3;
    float pauseTime = 0.0f; // scaled seconds between a cleared wave and the next
    GameEvent* onWaveEnd = nullptr;
    GameEvent* onExitCombat = nullptr; // optional
    IntVariable* enemyCount = nullptr;
    std::vector<engine::Handle<EnemyWave>> waves; // the pool
    std::string soundname = "enemySpawn";
    std::string waveEndname = "waveFinish";
    engine::Handle<engine::AudioSource> source; // optional

    int waveIndex = 0; // the next wave of levelWaves
    std::vector<engine::Handle<EnemyWave>> takeList;   // pool waves not drawn yet
    std::vector<engine::Handle<EnemyWave>> levelWaves; // this play's waves, in order
    bool hasStarted = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("startOnTrigger", startOnTrigger);
        v.Field("playerTag", playerTag);
        v.Field("minWaves", minWaves, {1, 64});
        v.Field("maxWaves", maxWaves, {1, 65});
        v.Field("pauseTime", pauseTime, {0.0f, 600.0f});
        v.Field("onWaveEnd", onWaveEnd);
        v.Field("onExitCombat", onExitCombat);
        v.Field("enemyCount", enemyCount);
        v.Field("waves", waves);
        v.Field("soundname", soundname);
        v.Field("waveEndname", waveEndname);
        v.Field("source", source);
    }
    // An empty pool, a crossed range or no counter would leave the level without an end.
    void CheckFields(engine::FieldCheck& check) const;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One enemy of the current wave died. Acts once, when the count reaches 0; deaths while
    // nothing is counted (in a pause, after the last wave) change nothing.
    void CheckForNextWave();

private:
    void DrawLevelWaves();
    // Never more than the pool holds: a wave fired once is spent.
    int WaveCount() const;
    EnemyWave* DrawWave();
    void BeginWaves();
    void StartWave();
    void Play(const std::string& sound);
};

} // namespace slowfire
