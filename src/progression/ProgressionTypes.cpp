#include "progression/ProgressionTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "progression/UIPerkScreen.h"
#include "records/PlayerPerks.h"
#include "progression/AmmoPickup.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AmmoPickup>();
    types.AddComponent<UIPerkScreen>().Operation("ChoosePerk", &UIPerkScreen::ChoosePerk);
}

} // namespace slowfire
