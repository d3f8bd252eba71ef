/*
 * Opens a timed field around this object when the ability is activated and sweeps it again and
 * again for bullets still in motion. Activation arrives as a TimeManager event and starts the
 * coroutine kept in field_, which FieldIsOpen also reads. Each sweep fills the shared buffer
 * found_, filters it, and announces each catch through OnBulletHit before adding a pooled effect
 * and a sound.
 */
#include "time/BulletStopAbility.h"

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEffect.h"
#include "time/StoppableBullet.h"
#include "time/TimeManager.h"

#include <algorithm>

namespace slowfire {

namespace {

constexpr float kScanInterval = 0.025f; // of the field's life: every 0.125 s of a 5 s field
const engine::Vector3 kFieldCentreOffset{0.0f, 1.0f, 0.0f};

} // namespace

void BulletStopAbility::Start()
{
    if (engine::ParticleEffect* field = bulletStopField.Get()) {
        field->duration = duration;
        field->startLifetime = duration;
    }
    lifetime_.Add(TimeManager::OnActivateAbility, this, &BulletStopAbility::Activate);
}

void BulletStopAbility::Activate()
{
    if (engine::ParticleEffect* field = bulletStopField.Get())
        field->Play();
    // A second activation restarts the field at full length instead of running two sweeps over the
    // same found_ buffer.
    StopCoroutine(field_);
    field_ = StartCoroutine(Field());
}

// Real time: the field lasts its duration in slow motion, during shot freezes and paused.
engine::Coroutine BulletStopAbility::Field()
{
    float t = 0.0f;
    float intervalTimer = 0.0f;
    while (t < 1.0f) {
        const float step = time().unscaledDeltaTime / duration;
        t = std::min(t + step, 1.0f);
        intervalTimer += step;
        // The excess is dropped with the reset: at 60 frames a second a step is about 0.0033, so a
        // 5 s field scans every 8th frame.
        if (intervalTimer > kScanInterval) {
            intervalTimer = 0.0f;
            Scan();
        }
        co_await engine::NextFrame{};
    }
}

// A collider on the bullet layer that is no bullet (a designer's mistake) is passed over.
void BulletStopAbility::Scan()
{
    const int count = engine::Physics::OverlapSphere(FieldCentre(), range, found_, engine::LayerMask(layer),
                                                      engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = found_[static_cast<size_t>(i)]->gameObject();
        if (object.layer() != bulletLayer)
            continue;
        const StoppableBullet* bullet = object.GetComponent<StoppableBullet>();
        // A stopped bullet is skipped, or each later scan would announce it again.
        if (bullet && !bullet->IsStopped())
            Catch(object);
    }
}

void BulletStopAbility::Catch(engine::GameObject& bullet)
{
    OnBulletHit.Raise(&bullet);
    PlaceStopEffect(bullet);
    if (AudioManager* audio = AudioManager::Instance(); audio && !bulletStoppedSound.empty())
        audio->PlayOneShot(bulletStoppedSound, audioSource.Get(), false, false);
}

void BulletStopAbility::PlaceStopEffect(const engine::GameObject& bullet)
{
    GameController* game = GameController::Current();
    ObjectPooler* pool = game ? game->WorldItemPool() : nullptr;
    engine::GameObject* effect = pool ? pool->GetPooledObject(bulletStopParticleIndex) : nullptr;
    // Without an effect the catch still counts: the event is already out and the sound follows.
    if (!effect)
        return;
    const engine::Vector3 at = bullet.transform().position();
    // The effect faces away from this object, along the line to the bullet.
    effect->transform().SetPositionAndRotation(at, engine::Quaternion::LookRotation(at - transform().position()));
    effect->SetActive(true);
}

engine::Vector3 BulletStopAbility::FieldCentre() const
{
    return transform().position() + kFieldCentreOffset;
}

} // namespace slowfire
