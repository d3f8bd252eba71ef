#pragma once
#include "platform/core/Delegate.h"
#include "platform/core/WorldReset.h"

#include <utility>
#include <vector>

namespace engine {

// Multicast event, raised in subscription order. A handler may add or remove any handler
// during a raise: one removed is not called later in that raise, one added is first called
// by the next raise. Removing an absent handler does nothing; a handler added twice is
// called twice and removed one registration at a time. Handlers whose owner was destroyed
// are never called. Subscriptions are dropped when the world is destroyed.
template <class R, class... Args>
class EventBase : public WorldResettable {
public:
    using Handler = Delegate<R(Args...)>;

    // Room for the first handlers is made with the event, at load: a component enabled for
    // the first time in the fight (a wave's enemy) subscribes without allocating.
    EventBase() { entries_.reserve(kFirstHandlers); }

    template <class T, class M>
    void Add(T* owner, M&& handler) { AddDelegate(Handler::Bind(owner, std::forward<M>(handler))); }
    void Add(R (*function)(Args...)) { AddDelegate(Handler::Bind(function)); }
    template <class T, class M>
    void Remove(T* owner, M&& handler) { RemoveDelegate(Handler::Bind(owner, std::forward<M>(handler))); }
    void Remove(R (*function)(Args...)) { RemoveDelegate(Handler::Bind(function)); }

    // Drops every subscription made by 'owner'.
    void RemoveAll(const void* owner)
    {
        for (Entry& e : entries_)
            if (!e.removed && e.handler.owner() == owner)
                MarkRemoved(e);
        Compact();
    }
    void Clear()
    {
        for (Entry& e : entries_)
            MarkRemoved(e);
        Compact();
    }

    int Count() const
    {
        int n = 0;
        for (const Entry& e : entries_)
            n += (!e.removed && e.handler.IsAlive()) ? 1 : 0;
        return n;
    }
    bool Contains(const Handler& handler) const
    {
        for (const Entry& e : entries_)
            if (!e.removed && e.handler == handler)
                return true;
        return false;
    }

    void AddDelegate(const Handler& handler) { entries_.push_back({handler, false}); }
    void RemoveDelegate(const Handler& handler)
    {
        for (Entry& e : entries_) {
            if (!e.removed && e.handler == handler) {
                MarkRemoved(e);
                break;
            }
        }
        Compact();
    }

    void ResetForNewWorld() override { Clear(); }

protected:
    static constexpr size_t kFirstHandlers = 2;
    struct Entry {
        Handler handler;
        bool removed;
    };

    // Calls each live handler; 'answer' receives each result in turn when R is not void.
    template <class Sink>
    void RaiseInto(Sink&& answer, Args... args)
    {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed)
                continue;
            if (!entries_[i].handler.IsAlive()) {
                MarkRemoved(entries_[i]);
                continue;
            }
            const Handler handler = entries_[i].handler; // the list may grow while it runs
            if constexpr (std::is_void_v<R>) {
                handler.Invoke(args...);
                (void)answer;
            } else {
                answer(handler.Invoke(args...));
            }
        }
        --raising_;
        Compact();
    }

private:
    void MarkRemoved(Entry& e)
    {
        e.removed = true;
        hasRemoved_ = true;
    }
    void Compact()
    {
        if (raising_ > 0 || !hasRemoved_)
            return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        hasRemoved_ = false;
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
    bool hasRemoved_ = false;
};

template <class... Args>
class Event final : public EventBase<void, Args...> {
public:
    void Raise(Args... args)
    {
        this->RaiseInto(0, args...);
    }
};

// An event whose handlers answer: Raise returns the last live handler's answer, or the
// default given at declaration when nobody listens.
template <class R, class... Args>
class EventWithResult final : public EventBase<R, Args...> {
public:
    explicit EventWithResult(R defaultAnswer = R{}) : defaultAnswer_(defaultAnswer) {}

    R Raise(Args... args)
    {
        R result = defaultAnswer_;
        this->RaiseInto([&result](R answer) { result = answer; }, args...);
        return result;
    }

private:
    R defaultAnswer_;
};

} // namespace engine
