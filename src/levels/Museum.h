#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

class IntVariable;
class LootDisplay;
class SaveTemplate;

// The headquarters' weapon gallery: the first collider in its volume opens the stands of the
// unlocked guns one after another, delay real seconds apart, and tells each locked gun how many
// more levels it needs. Once per headquarters load.
class Museum : public engine::Component {
public:
    std::vector<engine::Handle<LootDisplay>> displays; // in unlock order
    float delay = 0.5f;                                // real seconds between two stands
    SaveTemplate* playerSave = nullptr;
    IntVariable* levelCount = nullptr;         // levels completed towards the next unlock
    IntVariable* levelCountToUnlock = nullptr; // levels needed per unlock

    void OnTriggerEnter(engine::Collider& other) override;
    engine::Coroutine IOpenDisplay(int weaponLevel);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("displays", displays);
        v.Field("delay", delay);
        v.Field("playerSave", playerSave);
        v.Field("levelCount", levelCount);
        v.Field("levelCountToUnlock", levelCountToUnlock);
    }

private:
    int StandCount() const { return static_cast<int>(displays.size()); }
    void TellLevelsToGo(int weaponLevel) const;
};

} // namespace slowfire
