/*
 * Swaps the material on a gun's parts when its updater announces a level; the subscription made on
 * enabling carries that level to the material choice.
 */
#include "weapons/WeaponCamo.h"

#include "platform/render/Renderer.h"
#include "weapons/WeaponUpdater.h"

namespace slowfire {

namespace {

constexpr int kSilverLevel = 3;
constexpr int kGoldenLevel = 4;

} // namespace

void WeaponCamo::OnEnable()
{
    if (WeaponUpdater* updater = weaponUpdater.Get())
        subs_.Add(*updater, updater->OnUpdate, this, &WeaponCamo::ApplyCamo);
}

void WeaponCamo::ApplyCamo(int level)
{
    engine::Material* camo = level == kSilverLevel ? silverCamo : (level == kGoldenLevel ? goldenCamo : nullptr);
    // Levels other than 3 and 4, and a chosen material left unset, end here.
    if (!camo)
        return;
    for (const engine::Handle<engine::Renderer>& part : camoPart)
        if (engine::Renderer* renderer = part.Get())
            renderer->SetSharedMaterial(camo);
}

} // namespace slowfire
