/*
 * Moves the door graphic with a coroutine that waits out a delay, then interpolates between two
 * positions recorded in Start, so Start must have run before the door is opened or closed. Both
 * directions share Slide and the one progression field.
 */
#include "levels/Door.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace slowfire {

void Door::Start()
{
    if (const engine::GameObject* graphic = doorGraphic.Get())
        startPosition = graphic->transform().position();
    if (const engine::GameObject* end = endObject.Get())
        endPosition = end->transform().position();
}

void Door::OpenDoor()
{
    Slide(startPosition, endPosition, openDelay);
    AudioManager* audio = AudioManager::Instance();
    if (audio && !sound.empty())
        audio->Play(sound, audioSource.Get(), false, false);
}

void Door::CloseDoor() { Slide(endPosition, startPosition, kCloseDelay); }

void Door::Slide(const engine::Vector3& from, const engine::Vector3& to, float delay)
{
    // The old routine has to stop first: two at once would both advance progression and pull the
    // graphic towards opposite ends.
    StopCoroutine(slide_);
    progression = 0.0f;
    slide_ = StartCoroutine(SlideRoutine(from, to, delay));
}

engine::Coroutine Door::SlideRoutine(engine::Vector3 from, engine::Vector3 to, float delay)
{
    co_await engine::WaitForSeconds{delay};
    while (progression < 1.0f) {
        // At speed 0.5 a frame of 0.5 seconds adds 0.25, so the slide takes four such frames.
        progression += time().deltaTime * speed;
        if (engine::GameObject* graphic = doorGraphic.Get())
            graphic->transform().SetPosition(engine::Vector3::Lerp(from, to, progression));
        co_await engine::NextFrame{};
    }
    // Back to zero at rest, so progression does not tell an open door from a closed one.
    progression = 0.0f;
}

} // namespace slowfire
