/*
 * Polls the walker once a frame and turns its state into effects. The falling effect is set first,
 * then footsteps are started or stopped. Whether the audio source is playing serves as the record
 * of footsteps being under way, so no flag of its own is kept.
 */
#include "player/CharacterAwareness.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "player/CustomWalkerController.h"
#include "signals/TimeManagerSignals.h"

namespace slowfire {

namespace {

constexpr float kWalkingSpeed = 1.0f; // units per second

} // namespace

void CharacterAwareness::Update()
{
    const CustomWalkerController* walker = customWalkerController.Get();
    if (!walker)
        return;
    // Comes before the pause check, so the falling effect follows the momentum during a pause too.
    ShowFalling(*walker);
    // The walker keeps its last velocity while time stands still: a pause must not walk on.
    if (!TimeManagerSignals::isPause && IsWalking(*walker)) {
        PlayFootsteps();
        return;
    }
    if ((audioSource && audioSource->isPlaying()) || TimeManagerSignals::isPause)
        StopFootsteps();
}

void CharacterAwareness::ShowFalling(const CustomWalkerController& walker)
{
    const engine::Vector3 down = -walker.transform().up();
    // Projecting leaves just the part of the momentum along the walker's up axis. With up (0, 1,
    // 0), momentum (3, -2, 0) becomes (0, -2, 0), and its negative y means falling.
    const bool falling = engine::Vector3::Project(walker.GetMomentum(), down).y < 0.0f;
    if (fallparticle)
        fallparticle->SetActive(falling);
    if (falling && footstepParticle && footstepParticle->isEmitting())
        footstepParticle->Stop();
}

bool CharacterAwareness::IsWalking(const CustomWalkerController& walker) const
{
    return walker.IsGrounded() && walker.GetMovementVelocity().magnitude() > kWalkingSpeed;
}

void CharacterAwareness::PlayFootsteps()
{
    engine::AudioSource* source = audioSource.Get();
    // PlayFootsteps is called on each walking frame; without this return the sound would start
    // over every time.
    if (source && source->isPlaying())
        return;
    AudioManager* catalogue = AudioManager::Instance();
    if (source && catalogue && !footstepSound.empty())
        catalogue->Play(footstepSound, source, true, false);
    if (footstepParticle)
        footstepParticle->Play();
}

void CharacterAwareness::StopFootsteps()
{
    if (audioSource)
        audioSource->Stop();
    if (footstepParticle)
        footstepParticle->Stop();
}

} // namespace slowfire
