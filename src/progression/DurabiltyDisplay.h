#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Image;
}

namespace slowfire {

class FloatVariable;

// The held gun's wear as a filled gauge over its icon; a gun that never wears shows full.
class DurabiltyDisplay : public engine::Component {
public:
    FloatVariable* currentDurabilty = nullptr;
    FloatVariable* maxDurabilty = nullptr;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> item;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentDurabilty", currentDurabilty);
        v.Field("maxDurabilty", maxDurabilty);
        v.Field("background", background);
        v.Field("item", item);
    }

    void OnEnable() override;

    // Another gun: its picture, then its wear.
    void GetImages();
    void UpdateDisplay();

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
