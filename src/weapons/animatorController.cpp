/*
 * Passes animation clip events on to the gun above the model. Start finds the gun and binds the
 * handlers, each handler forwards one event, and OnDestroy unbinds them.
 */
#include "weapons/animatorController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "weapons/Weapon.h"

namespace slowfire {

void animatorController::Start()
{
    weapon_ = GetComponentInParent<Weapon>();
    engine::Animator* clips = GetComponent<engine::Animator>();
    // Nothing is bound unless both are found, so after this error the clip events do not reach the
    // gun.
    if (!weapon_ || !clips) {
        engine::Debug::LogError("animatorController on '" + gameObject().name() + "': needs an Animator and a Weapon above it");
        return;
    }
    clips->AddEventHandler("Preload", this, &animatorController::Preload);
    clips->AddEventHandler("Reload", this, &animatorController::Reload);
    clips->AddEventHandler("Cocking", this, &animatorController::Cocking);
    clips->AddEventHandler("EjectCase", this, &animatorController::EjectCase);
}

void animatorController::OnDestroy()
{
    // The handlers were bound with this object's pointer and must not outlive it. The Animator is
    // looked up again because it may be missing.
    if (engine::Animator* clips = GetComponent<engine::Animator>())
        clips->RemoveEventHandlers(this);
}

void animatorController::Preload()
{
    // The handle is resolved at each event, so an event without a gun does nothing.
    if (Weapon* gun = weapon_.Get())
        gun->PreLoad();
}

void animatorController::Reload()
{
    if (Weapon* gun = weapon_.Get())
        gun->Reload();
}

void animatorController::Cocking()
{
    if (Weapon* gun = weapon_.Get())
        gun->Cocking();
}

void animatorController::EjectCase()
{
    if (Weapon* gun = weapon_.Get())
        gun->EjectCase();
}

} // namespace slowfire
