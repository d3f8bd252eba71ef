#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Quaternion.h"

#include <vector>

namespace engine {
struct Template;
}

namespace slowfire {

// A placeholder in a level that takes one of its variants, drawn at random, when the level
// has loaded (GameManager::generateElements): the variant is placed where the placeholder
// stands, under its parent, and the placeholder goes.
class LevelPartReplacer : public engine::Component {
public:
    std::vector<const engine::Template*> levelParts;
    bool activeSelf = false; // the variant keeps the placeholder's rotation; otherwise turned -90 degrees about up
    engine::Quaternion partRotation;
    engine::Handle<engine::GameObject> instance; // the variant placed

    void OnEnable() override;
    void ReplacePart();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("levelParts", levelParts);
        v.Field("activeSelf", activeSelf);
    }

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
