#pragma once
#include "platform/core/Event.h"
#include "platform/core/LatchedEvent.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A component's event subscriptions, removed all together: when the component is disabled
// (the usual scope, for subscriptions made in OnEnable) or only when it is destroyed. The
// owner declares it as a member, `engine::Subscriptions subs_{*this};`, and adds to it where it
// subscribes; nobody writes the matching removals. Adding keeps the entries' storage, so
// subscribing again after a disable allocates nothing. An event that belongs to another
// object is added with that object, `subs_.Add(*gun, gun->OnShoot, this, &X::OnShot)`: once
// the object is destroyed its event goes with it, and the removal leaves it alone.
class Subscriptions {
public:
    enum class Until { Disabled, Destroyed };

    explicit Subscriptions(Component& owner, Until until = Until::Disabled);
    ~Subscriptions();
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    template <class R, class... Args, class T, class M>
    void Add(EventBase<R, Args...>& event, T* subscriber, M&& handler)
    {
        Track(event, EventBase<R, Args...>::Handler::Bind(subscriber, std::forward<M>(handler)));
    }
    // A latched event calls the new handler at once with its last raise, if any.
    template <class... Args, class T, class M>
    void Add(LatchedEvent<Args...>& event, T* subscriber, M&& handler)
    {
        const auto bound = LatchedEvent<Args...>::Handler::Bind(subscriber, std::forward<M>(handler));
        Track(event, bound);
        event.Replay(bound);
    }
    template <class R, class... Args>
    void Add(EventBase<R, Args...>& event, R (*function)(Args...))
    {
        Track(event, EventBase<R, Args...>::Handler::Bind(function));
    }
    template <class R, class... Args, class T, class M>
    void Add(const Object& eventOwner, EventBase<R, Args...>& event, T* subscriber, M&& handler)
    {
        Track(event, EventBase<R, Args...>::Handler::Bind(subscriber, std::forward<M>(handler)), eventOwner.id());
    }

    void RemoveAll();
    int Count() const { return static_cast<int>(entries_.size()); }
    Until until() const { return until_; }

private:
    friend class Component;

    static constexpr size_t kDelegateBytes = 6 * sizeof(void*);
    struct Entry {
        void* event;
        void (*remove)(void* event, const unsigned char* delegate);
        ObjectId eventOwner; // none for a static event
        alignas(void*) unsigned char delegate[kDelegateBytes];
    };

    template <class R, class... Args>
    void Track(EventBase<R, Args...>& event, const typename EventBase<R, Args...>::Handler& handler,
               ObjectId eventOwner = {})
    {
        using Handler = typename EventBase<R, Args...>::Handler;
        static_assert(sizeof(Handler) <= kDelegateBytes && std::is_trivially_copyable_v<Handler>);
        event.AddDelegate(handler);
        Entry& entry = entries_.emplace_back();
        entry.event = &event;
        entry.eventOwner = eventOwner;
        entry.remove = [](void* e, const unsigned char* bytes) {
            Handler stored;
            std::memcpy(static_cast<void*>(&stored), bytes, sizeof(Handler));
            static_cast<EventBase<R, Args...>*>(e)->RemoveDelegate(stored);
        };
        std::memcpy(entry.delegate, static_cast<const void*>(&handler), sizeof(Handler));
    }

    Component& owner_;
    Until until_;
    Subscriptions* next_ = nullptr; // the owner's other subscription sets
    std::vector<Entry> entries_;
};

} // namespace engine
