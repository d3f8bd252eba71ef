/*
 * Queues the title animation at start, then checks a flag every frame to play the sound once.
 */
#include "flow/TitleManager.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"

namespace slowfire {

void TitleManager::Start()
{
    audioSource_ = GetComponent<engine::AudioSource>();
    if (engine::ClipPlayer* animation = animationClip.Get())
        animation->PlayQueued(animationName);
}

void TitleManager::Update()
{
    if (!playSound || isPlayed)
        return;
    // Set before the source is looked up, so a missing audio source also uses up the single play.
    isPlayed = true;
    if (engine::AudioSource* source = audioSource_.Get())
        source->Play();
}

} // namespace slowfire
