/*
 * Blends post-process volumes by weight to flash a look over another. Requests arrive as
 * ScreenColorEffect events; a single coroutine in fade_ moves the weights each frame. A transition
 * is ignored while that fade runs, so replacing a flash takes a cancel first.
 */
#include "time/PostProcessManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessVolume.h"
#include "time/ScreenColorEffect.h"

#include <algorithm>
#include <string>

namespace slowfire {

namespace {

constexpr int kNormalLook = 0;
// The two shares add up to 1: a 2 s flash rises for 0.5 s and falls for 1.5 s.
constexpr float kRiseShare = 0.25f;
constexpr float kFallShare = 0.75f;

} // namespace

void PostProcessManager::Start()
{
    lifetime_.Add(ScreenColorEffect::OnTransition, this, &PostProcessManager::Transition);
    lifetime_.Add(ScreenColorEffect::OnCancelTransition, this, &PostProcessManager::CancelTransition);
}

void PostProcessManager::CancelTransition(int from)
{
    (void)from; // every flash look goes, whichever was asked for
    // Stopped before the weights are reset, or the fade would overwrite them on its next frame.
    StopCoroutine(fade_);
    fade_ = {};
    inTransition = false;
    SetWeight(kNormalLook, 1.0f);
    for (int profile = kNormalLook + 1; profile < static_cast<int>(profiles.size()); ++profile)
        SetWeight(profile, 0.0f);
}

// A look the manager does not have is refused, and a flash of no length shows nothing: the
// fade would divide by it.
void PostProcessManager::Transition(int from, int to, float duration)
{
    if (!HasProfile(from) || !HasProfile(to)) {
        engine::Debug::LogWarning("PostProcessManager: no screen look " + std::to_string(HasProfile(from) ? to : from));
        return;
    }
    if (duration <= 0.0f) {
        Blend(from, to, 0.0f);
        return;
    }
    if (!fade_.IsRunning())
        fade_ = StartCoroutine(Fade(from, to, duration));
}

engine::Coroutine PostProcessManager::Fade(int from, int to, float duration)
{
    inTransition = true;
    float t = 0.0f;
    // For a 2 s flash at 0.1 s a frame, t climbs by 0.2 and later drops by about 0.067. The clamps
    // make both loops end exactly on 1 and 0, so the last blend restores the starting look in
    // full.
    do {
        t = std::min(t + time().unscaledDeltaTime / (kRiseShare * duration), 1.0f);
        Blend(from, to, t);
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    do {
        t = std::max(t - time().unscaledDeltaTime / (kFallShare * duration), 0.0f);
        Blend(from, to, t);
        co_await engine::NextFrame{};
    } while (t > 0.0f);
    inTransition = false;
}

void PostProcessManager::Blend(int from, int to, float t)
{
    SetWeight(from, 1.0f - t);
    SetWeight(to, t);
}

void PostProcessManager::SetWeight(int profile, float weight)
{
    if (engine::PostProcessVolume* volume = profiles[static_cast<size_t>(profile)].Get())
        volume->weight = weight;
}

bool PostProcessManager::HasProfile(int profile) const
{
    return profile >= 0 && profile < static_cast<int>(profiles.size());
}

} // namespace slowfire
