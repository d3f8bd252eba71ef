#include "ui/HudTypes.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "ui/UIManager.h"

namespace slowfire {

void RegisterHudTypes(engine::TypeRegistry& types)
{
    types.AddComponent<UIManager>();
}

} // namespace slowfire
