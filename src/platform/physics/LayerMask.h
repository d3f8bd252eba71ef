#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of the 32 layers, one bit each. Layer names come from designer data and live for
// one world; layers 0 "Default" and 2 "Ignore Raycast" are named from the start.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    // Every layer but "Ignore Raycast": what queries test when no mask is given.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << 2)); }
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(); }

    // The layer with this name, or -1 (logged) when no layer has it.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty when unnamed or out of range.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (the data loader fills the table from content); an empty name clears it.
    static bool SetLayerName(int layer, std::string_view name);
};

} // namespace engine
