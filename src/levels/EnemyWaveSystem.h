#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

class EnemyWave;
class GameEvent;

// A plain ordered list of waves for designer-wired use: each StarWave starts the next one.
class EnemyWaveSystem : public engine::Component {
public:
    static constexpr const char* kOutOfRange = "Wave index out of range";

    int waveIndex = 0; // the next wave to start
    GameEvent* onWaveEnd = nullptr; // raised when asked past the last wave
    bool waveInProgress = false;    // for the designer's own wiring
    std::vector<engine::Handle<EnemyWave>> waves;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("waveIndex", waveIndex, {0, 64});
        v.Field("onWaveEnd", onWaveEnd);
        v.Field("waveInProgress", waveInProgress);
        v.Field("waves", waves);
    }

    void StarWave();
};

} // namespace slowfire
