#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace slowfire {

// The headquarters' count of the levels completed in this run. It listens to the persistent
// game controller's events until the headquarters goes, and no longer.
class DisplayCompletedLevelCount : public engine::Component {
public:
    engine::Handle<engine::Text> textField;

    void Start() override;
    void UpdateDisplay();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("textField", textField);
    }

private:
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
