#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace slowfire {

// The tutorial's instruction panels: the first shows at once, the trigger volumes along the
// tutorial level open the next ones, and the player closes the open panel by firing. When the
// last panel closes the tutorial is done (the game controller saves it and removes the
// tutorial's objects).
class TutorialManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> tutorialParts;
    std::string fireInput = "Fire";
    int progress = 0;

    void Start() override;
    void Update() override;
    // A trigger volume was entered: the next panel opens.
    void Progress();
    void ClosePanel();
    bool panelOpen() const { return open_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("tutorialParts", tutorialParts);
        v.Field("fireInput", fireInput);
    }

private:
    void Show(int part, bool shown) const;

    bool open_ = false;
};

} // namespace slowfire
