#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
}

namespace slowfire {

// A door that slides its graphic between its closed place and an end marker, frame by frame
// on scaled time: it stops when time stands still and crawls in slow motion.
class Door : public engine::Component {
public:
    static constexpr float kCloseDelay = 0.5f; // scaled seconds

    engine::Handle<engine::GameObject> doorGraphic;
    engine::Handle<engine::GameObject> endObject; // marks the open place
    float openDelay = 0.5f;                       // scaled seconds
    float speed = 1.0f;                           // slide progress per scaled second
    std::string sound;                            // played on opening
    engine::Handle<engine::AudioSource> audioSource;

    engine::Vector3 startPosition; // closed, taken on the first frame
    engine::Vector3 endPosition;   // open, taken on the first frame
    float progression = 0.0f;      // 0-1 along the slide under way

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("doorGraphic", doorGraphic);
        v.Field("endObject", endObject);
        v.Field("openDelay", openDelay, {0.0f, 600.0f});
        v.Field("speed", speed, {0.001f, 1000.0f});
        v.Field("sound", sound);
        v.Field("audioSource", audioSource);
    }

    void Start() override;

    void OpenDoor();
    void CloseDoor();

private:
    // A new slide replaces the one under way.
    void Slide(const engine::Vector3& from, const engine::Vector3& to, float delay);
    engine::Coroutine SlideRoutine(engine::Vector3 from, engine::Vector3 to, float delay);

    engine::CoroutineHandle slide_;
};

} // namespace slowfire
