/*
 * Plays one clip at a time by moving a clock through it and dispatching the events each step
 * passes. When a non-looping clip reaches its length, the next queued one starts or playback ends.
 * Clips are held as indices into clips, with -1 for none, so that vector must not be reordered
 * while something plays or waits. Begin and Stop raise startVersion_, which tells a running
 * Advance that an event handler changed the playback.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <string>

namespace engine {

namespace {

void LogUnknownClip(const GameObject& object, std::string_view clipName)
{
    Debug::LogWarning("ClipPlayer on \"" + object.name() + "\": unknown clip \"" + std::string(clipName) + "\"");
}

} // namespace

void ClipPlayer::Awake()
{
    queue_.reserve(kQueueCapacity);
    for (AnimationClip& clip : clips)
        clip.SortEvents();
}

// A pooled object back in play plays its animation again from the start.
void ClipPlayer::OnEnable()
{
    AnimationSystem::Ensure(world()).Add(*this);
    // Until Start has run the flag is false, so the first enabling leaves the playing to Start.
    if (firstFrameDone_ && playAutomatically && !clips.empty())
        Play();
}

void ClipPlayer::Start()
{
    firstFrameDone_ = true;
    // A clip that other code began before this point is kept rather than restarted.
    if (playAutomatically && !isPlaying() && !clips.empty())
        Play();
}

void ClipPlayer::OnDisable()
{
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>())
        system->Remove(*this);
}

bool ClipPlayer::Play()
{
    if (defaultClip.empty() && !clips.empty()) {
        Begin(0);
        return true;
    }
    // With no clips and no default name this lookup fails too, which logs the warning and returns
    // false.
    return Play(defaultClip);
}

bool ClipPlayer::Play(std::string_view clipName)
{
    const int clip = FindClip(clipName);
    if (clip < 0)
        return false;
    // Cleared only once the name is known, so a wrong name leaves the current clip and the queue
    // as they were.
    queue_.clear();
    Begin(clip);
    return true;
}

bool ClipPlayer::PlayQueued(std::string_view clipName)
{
    const int clip = FindClip(clipName);
    if (clip < 0)
        return false;
    if (!isPlaying()) {
        Begin(clip);
        return true;
    }
    queue_.push_back(clip);
    return true;
}

void ClipPlayer::Stop()
{
    queue_.clear();
    playing_ = -1;
    seconds_ = 0.0;
    ++startVersion_;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const { return isPlaying() && currentClipName() == clipName; }

std::string_view ClipPlayer::currentClipName() const
{
    return isPlaying() ? std::string_view(clips[playing_].name) : std::string_view();
}

void ClipPlayer::StepFrame()
{
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime);
}

void ClipPlayer::Advance(float deltaSeconds)
{
    const double step = static_cast<double>(deltaSeconds) * speed;
    // A zero or negative step returns before fresh_ is cleared, so time-0 events still fire on the
    // first step that moves.
    if (!isPlaying() || step <= 0.0)
        return;
    const AnimationClip& clip = clips[playing_];
    const uint32_t version = startVersion_;
    const double from = seconds_;
    // With length 2, position 1.9 and step 0.3, a single-shot clip stops at 2.0; a looping one
    // goes to 2.2, as its clock is never wrapped here.
    const double to = clip.loop ? from + step : std::min<double>(from + step, clip.length);
    const bool first = fresh_;
    // Stored before the dispatch, so handlers see the new time and a Play or Stop they call is not
    // overwritten afterwards.
    seconds_ = to;
    fresh_ = false;
    clip.ForEachEventPassed(from, to, first, [&](const AnimationEvent& event) {
        receivers_.Dispatch(event, gameObject());
        return version == startVersion_;
    });
    // If a handler started or stopped a clip, its choice stands and the queue is not advanced.
    // Time beyond the clip's end is not carried into the next one.
    if (version == startVersion_ && !clip.loop && to >= clip.length)
        PlayNextQueued();
}

int ClipPlayer::FindClip(std::string_view clipName) const
{
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName)
            return static_cast<int>(i);
    LogUnknownClip(gameObject(), clipName);
    return -1;
}

void ClipPlayer::Begin(int clip)
{
    playing_ = clip;
    seconds_ = 0.0;
    fresh_ = true;
    ++startVersion_;
}

void ClipPlayer::PlayNextQueued()
{
    if (queue_.empty()) {
        // seconds_ is left alone, so time() still reads the finished clip's end.
        playing_ = -1;
        return;
    }
    const int next = queue_.front();
    queue_.erase(queue_.begin());
    Begin(next);
}

} // namespace engine
