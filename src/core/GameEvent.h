#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

class GameEventListener;

// A designer-wired event asset. Raise calls every registered listener, newest first.
class GameEvent final : public engine::Asset {
public:
    void Raise();
    // No duplicate check: a listener registered twice answers twice.
    void RegisterListener(GameEventListener* listener);
    // Removes the first occurrence; a listener removed during a raise is not called again in it.
    void UnregisterListener(GameEventListener* listener);

    int listenerCount() const;

private:
    std::vector<engine::Handle<GameEventListener>> listeners;
    int raising_ = 0;
};

} // namespace slowfire
