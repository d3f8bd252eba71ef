#pragma once
#include "platform/data/FieldPath.h"

#include <string_view>

namespace engine {

class LoadContext;

// The rules a record holds across its fields, or over the elements of a list, checked once
// all its fields are read. A record declares `void CheckFields(FieldCheck& check) const`;
// each Fail names the field (and the element) and fails the load as a wrong type would:
// "content/scenes/game.json: objects[0].components.LevelSelector.loopDifficultyCurve[2]: ...".
class FieldCheck {
public:
    FieldCheck(LoadContext& context, const FieldPath& path) : context_(context), path_(path) {}

    void Fail(std::string_view field, std::string_view what);
    void Fail(std::string_view field, int element, std::string_view what);
    // A field of an element: easyLevels[1].difficuty.
    void Fail(std::string_view field, int element, std::string_view elementField, std::string_view what);
    bool failed() const;

private:
    LoadContext& context_;
    const FieldPath& path_;
};

} // namespace engine
