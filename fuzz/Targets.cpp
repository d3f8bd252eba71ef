/*
 * Lists the targets by name in a static array, because the returned span only points into it.
 */
#include "FuzzTargets.h"

namespace fuzzing {

std::span<const Target> Targets()
{
    static const Target kTargets[] = {
        {"json", &CheckJson},
        {"content", &CheckContent},
        {"wav", &CheckWav},
        {"settings", &CheckSettings},
        {"save", &CheckSave},
    };
    return kTargets;
}

} // namespace fuzzing
