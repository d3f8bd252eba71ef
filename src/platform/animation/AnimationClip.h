#pragma once
#include "platform/animation/AnimationEvent.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {

// A clip as the state machines see it: a length, a wrap mode and the events on its timeline.
// The poses themselves belong to the app's renderer.
struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<AnimationEvent> events; // kept sorted by time (SortEvents)

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("events", events);
    }

    void SortEvents();

    // Calls 'fire' for every event whose time playback passes going forwards from 'from' to
    // 'to' (clip seconds since the clip started, loops unrolled), in order, once per pass.
    // 'from' itself counts only with includeFrom: the first step after entering the clip.
    // 'fire' returns false to stop early (the playback it reports on was replaced).
    template <class F>
    void ForEachEventPassed(double from, double to, bool includeFrom, F&& fire) const
    {
        if (events.empty() || length <= 0.0f || to < from || (to == from && !includeFrom))
            return;
        const double span = length;
        const double firstLoop = loop ? std::floor(from / span) : 0.0;
        const double lastLoop = loop ? std::floor(to / span) : 0.0;
        for (double k = firstLoop; k <= lastLoop; k += 1.0) {
            for (const AnimationEvent& event : events) {
                const double at = k * span + event.time;
                const bool afterFrom = at > from || (includeFrom && at == from);
                if (afterFrom && at <= to && !fire(event))
                    return;
            }
        }
    }
};

} // namespace engine
