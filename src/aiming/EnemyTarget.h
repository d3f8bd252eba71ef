#pragma once
#include "world/HealthObject.h"

namespace slowfire {

// An enemy as target detection sees it: something with health that shows its bar while it
// is targeted. EnemyHealth is one.
class EnemyTarget : public HealthObject {
public:
    // Shows this enemy's health bar in slot 'targetIndex' (0 the first target, 1 the second).
    virtual void Targeted(int targetIndex) = 0;
    // Hides it again.
    virtual void NotTargteted() = 0;
};

} // namespace slowfire
