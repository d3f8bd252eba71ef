/*
 * Bursts a group of child fragments. Awake fetches the audio source and clip in advance; Explode
 * plays the clip, pushes the children outwards through Fling and schedules their removal.
 */
#include "world/TargetExplosion.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace slowfire {

void TargetExplosion::Awake()
{
    audioSource = GetComponent<engine::AudioSource>();
    // A clip that is already set wins over the name.
    if (!glassSound && !glassSoundName.empty())
        glassSound = engine::AudioSystem::Ensure(world()).clips().Get(glassSoundName);
}

void TargetExplosion::Explode()
{
    if (engine::AudioSource* source = audioSource.Get(); source && glassSound)
        source->PlayOneShot(glassSound);
    for (engine::Transform* child : transform().children())
        Fling(child->gameObject());
    // The parent goes a second after its fragments: with a delay of 2 they go at 2 and it at 3.
    world().Destroy(&gameObject(), destroyDelay + 1.0f);
}

void TargetExplosion::Fling(engine::GameObject& fragment)
{
    if (engine::Rigidbody* body = fragment.GetComponent<engine::Rigidbody>())
        body->AddExplosionForce(world().random.Range(minForce, maxForce), transform().position(), radius);
    world().Destroy(&fragment, destroyDelay);
}

} // namespace slowfire
