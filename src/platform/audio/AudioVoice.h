#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// One clip playing: where it is and how long it still waits to start.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    double position = 0.0;    // frames into the clip
    int64_t delayFrames = 0;  // output frames left before it starts
    float volumeScale = 1.0f; // one-shot loudness on top of the source's volume
    bool playing = false;
};

} // namespace engine
