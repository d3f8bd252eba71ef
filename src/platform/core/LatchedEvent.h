#pragma once
#include "platform/core/Event.h"

#include <optional>
#include <tuple>

namespace engine {

// An event that keeps its last raise: a handler added afterwards is called at once with it,
// so news that came before its listener (the UI set up once the first level is ready) is
// never lost. Otherwise it is an Event: handlers run in subscription order.
template <class... Args>
class LatchedEvent final : public EventBase<void, Args...> {
public:
    using Handler = typename EventBase<void, Args...>::Handler;

    void Raise(Args... args)
    {
        last_.emplace(args...);
        this->RaiseInto(0, args...);
    }
    bool raised() const { return last_.has_value(); }

    template <class T, class M>
    void Add(T* owner, M&& handler)
    {
        const Handler bound = Handler::Bind(owner, std::forward<M>(handler));
        this->AddDelegate(bound);
        Replay(bound);
    }
    // Calls 'handler' with the last raise, if there was one.
    void Replay(const Handler& handler) const
    {
        if (last_ && handler.IsAlive())
            std::apply([&handler](const Args&... args) { handler.Invoke(args...); }, *last_);
    }

    void ResetForNewWorld() override
    {
        EventBase<void, Args...>::ResetForNewWorld();
        last_.reset();
    }

private:
    std::optional<std::tuple<Args...>> last_;
};

} // namespace engine
