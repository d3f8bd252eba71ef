#pragma once
#include <string>
#include <string_view>

namespace engine {

// Where a value sits in a file, as a chain of segments on the reader's stack:
// objects[4].components.Weapon.magSize. Turned into text only when an error is reported.
struct FieldPath {
    const FieldPath* parent = nullptr;
    std::string_view key; // unused when index >= 0
    int index = -1;

    FieldPath Child(std::string_view childKey) const { return {this, childKey, -1}; }
    FieldPath Element(int elementIndex) const { return {this, {}, elementIndex}; }
    std::string ToString() const;
};

} // namespace engine
