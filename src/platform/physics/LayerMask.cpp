/*
 * Holds the names of the 32 layers and translates between names, indices and masks. Every lookup
 * and change goes through the one table behind Names(), which starts with the built-in names.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"
#include "platform/core/WorldReset.h"

#include <array>
#include <string>

namespace engine {

namespace {

using LayerNames = std::array<std::string, 32>;

LayerNames BuiltInNames()
{
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

WorldStatic<LayerNames>& Names()
{
    static WorldStatic<LayerNames> names(BuiltInNames());
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    const LayerNames& names = *Names();
    // Unnamed layers are skipped, so an empty name finds nothing; of two layers with the same name
    // the lower index wins.
    for (int layer = 0; layer < 32; ++layer)
        if (!names[layer].empty() && names[layer] == name)
            return layer;
    Debug::LogWarning(std::string("LayerMask: no layer named \"").append(name).append("\""));
    return -1;
}

std::string_view LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= 32)
        return {};
    // The view points into the table, so renaming this layer can invalidate it.
    return (*Names())[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    // An unknown name gives -1, for which Of returns no bits. "Default" and "Water" give 1 | 16 =
    // 17.
    for (std::string_view name : names)
        mask.value |= Of(NameToLayer(name)).value;
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name)
{
    if (layer < 0 || layer >= 32) {
        Debug::LogError("LayerMask: a layer is between 0 and 31");
        return false;
    }
    (*Names())[layer] = name;
    return true;
}

} // namespace engine
