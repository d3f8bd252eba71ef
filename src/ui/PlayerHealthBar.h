#pragma once
#include "core/SingleInstance.h"
#include "ui/HealthBar.h"

namespace slowfire {

// The player's health bar on the HUD; the first one woken keeps the role.
class PlayerHealthBar : public SingleInstance<PlayerHealthBar, HealthBar> {
public:
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        HealthBar::Reflect(v);
    }
};

} // namespace slowfire
