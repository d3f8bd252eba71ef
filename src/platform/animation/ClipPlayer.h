#pragma once
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEventReceivers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A simple player of named clips without a state machine: plays one clip at a time, then
// the queued ones in order. A looping clip plays until stopped or replaced. Clip events go
// to the handlers registered here. Stepped by the AnimationSystem after Update.
class ClipPlayer : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;        // empty: the first clip
    bool playAutomatically = true;  // plays the default clip on the first frame and when enabled again
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("clips", clips);
        v.Field("defaultClip", defaultClip);
        v.Field("playAutomatically", playAutomatically);
        v.Field("speed", speed);
        v.Field("updateMode", updateMode);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Plays the default clip, or the named one, from its start; false (logged) when unknown.
    bool Play();
    bool Play(std::string_view clipName);
    // Plays the clip once everything playing and queued before it has finished.
    bool PlayQueued(std::string_view clipName);
    // Stops playback and forgets the queue.
    void Stop();

    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    std::string_view currentClipName() const;
    float time() const { return static_cast<float>(seconds_); } // seconds into the current clip

    template <class T, class C>
    void AddEventHandler(std::string_view functionName, T* owner, void (C::*method)())
    {
        receivers_.Add(functionName, owner, method);
    }
    template <class T, class C>
    void AddEventHandler(std::string_view functionName, T* owner, void (C::*method)(const AnimationEvent&))
    {
        receivers_.Add(functionName, owner, method);
    }
    void RemoveEventHandlers(const void* owner) { receivers_.RemoveAll(owner); }

    void StepFrame();
    void Advance(float deltaSeconds);

private:
    static constexpr size_t kQueueCapacity = 8;

    int FindClip(std::string_view clipName) const;
    void Begin(int clip);
    void PlayNextQueued();

    std::vector<int> queue_; // clip indices, reserved at Awake
    AnimationEventReceivers receivers_;
    int playing_ = -1;
    double seconds_ = 0.0;
    bool fresh_ = false; // first step of a clip: its time-0 events fire too
    bool firstFrameDone_ = false; // the first frame is past: an enabling plays from now on
    uint32_t startVersion_ = 0;
};

} // namespace engine
