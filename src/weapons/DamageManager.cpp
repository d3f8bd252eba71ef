/*
 * Turns one hit into a pooled UI number that carries the damage text, a colour and sound for head
 * or body, and a random tilt. Start must run first, as it finds the pool on this object and
 * records the upright rotation each number starts from. If the pool is missing or has nothing
 * free, the hit passes without number or sound.
 */
#include "weapons/DamageManager.h"

#include "audio/AudioManager.h"
#include "core/ObjectPooler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace slowfire {

namespace {

constexpr int kNumberTemplate = 0;

// The shortest text that reads back as the same number: 25 shows as 25, 7.5 as 7.5.
void ShowNumber(engine::Text& text, float value)
{
    // A float's shortest form takes about 15 characters, so 32 cannot run out and the error code
    // needs no check.
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    text.SetText(std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
}

} // namespace

void DamageManager::Start()
{
    popUpPool = GetComponent<ObjectPooler>();
    defaultRotation = transform().rotation();
}

void DamageManager::DisplayDamagePopUp(const engine::Vector3& pPosition, float pDamage, bool headshot)
{
    ObjectPooler* pool = popUpPool.Get();
    engine::GameObject* number = pool ? pool->GetPooledObject(kNumberTemplate) : nullptr;
    if (!number)
        return;
    engine::Text* text = number->GetComponentInChildren<engine::Text>(true);
    if (text) {
        ShowNumber(*text, pDamage);
        text->color = headshot ? headshotColor : normalColor;
    }
    if (const engine::Camera* camera = mainCam.Get())
        number->transform().SetPosition(camera->WorldToScreenPoint(pPosition));
    transform().SetRotation(defaultRotation);
    // Back to upright before tilting, so the tilts of earlier uses do not add up on a reused
    // number.
    number->transform().SetRotation(defaultRotation);
    const float tilt = static_cast<float>(world().random.Range(-randomRotationAngle, randomRotationAngle));
    number->transform().Rotate(engine::Vector3(0.0f, 0.0f, tilt));
    if (engine::GameObject* parent = popUpParent.Get())
        number->transform().SetParent(&parent->transform(), false);
    const std::string& sound = headshot ? headshotSound : normalHitSound;
    if (AudioManager* audio = AudioManager::Instance(); audio && !sound.empty())
        audio->PlayOneShot(sound, audioSource.Get(), false, false);
    number->SetActive(true);
}

} // namespace slowfire
