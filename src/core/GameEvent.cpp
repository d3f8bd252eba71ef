#include "core/GameEvent.h"

#include "core/GameEventListener.h"

#include <algorithm>

namespace slowfire {

void GameEvent::Raise()
{
    // Newest first. Entries removed during the raise are emptied in place (not erased), so
    // positions stay valid and nobody is skipped or called twice; additions wait for the next raise.
    ++raising_;
    for (size_t i = listeners.size(); i-- > 0;) {
        if (GameEventListener* listener = listeners[i].Get())
            listener->OnEventRaised();
    }
    if (--raising_ == 0)
        std::erase_if(listeners, [](const engine::Handle<GameEventListener>& l) { return !l; });
}

void GameEvent::RegisterListener(GameEventListener* listener) { listeners.emplace_back(listener); }

void GameEvent::UnregisterListener(GameEventListener* listener)
{
    auto it = std::find(listeners.begin(), listeners.end(), engine::Handle<GameEventListener>(listener));
    if (it == listeners.end())
        return;
    if (raising_ > 0)
        it->Reset();
    else
        listeners.erase(it);
}

int GameEvent::listenerCount() const
{
    return static_cast<int>(std::count_if(listeners.begin(), listeners.end(), [](const auto& l) { return bool(l); }));
}

} // namespace slowfire
