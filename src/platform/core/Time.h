#pragma once

namespace engine {

// The world's clock. Advanced only by World::Step with the frame's real duration, so
// nothing reads the wall clock and a test can run minutes of play in milliseconds.
struct Time {
    // Scale of game time against real time; any value from 0 up.
    float timeScale = 1.0f;
    // Scaled seconds of this frame (the real frame time clamped to maximumDeltaTime first).
    // Inside FixedUpdate it reads fixedDeltaTime, as the physics step does.
    float deltaTime = 0.0f;
    // Real seconds of this frame, unclamped.
    float unscaledDeltaTime = 0.0f;
    // Scaled and real seconds since the world started.
    double time = 0.0;
    double unscaledTime = 0.0;
    // Scaled seconds per physics step.
    float fixedDeltaTime = 0.02f;
    // Scaled seconds of physics time simulated so far.
    double fixedTime = 0.0;
    // Longest real frame that is simulated whole; longer frames are clamped to it.
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    // Between 0 and 1: how far this frame is between the last physics step and the next;
    // renderers interpolate bodies with it (at time scale 0.05 a step comes every 0.4 s).
    float fixedInterpolation = 0.0f;
    // Settings for the app's loop; the engine itself does not pace frames.
    int targetFrameRate = -1; // -1: as fast as the platform allows
    int vSyncCount = 1;       // 0: vertical sync off
};

} // namespace engine
