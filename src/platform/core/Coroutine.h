#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;

// What a timed routine can wait for: co_await one of these inside a Coroutine.
struct WaitForSeconds {
    float seconds; // scaled: stretches in slow motion, never ends at time scale 0
};
struct WaitForSecondsRealtime {
    float seconds; // real: runs at any time scale, 0 included
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
template <class F>
struct WaitUntil {
    F condition; // checked once a frame after Update
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;
template <class F>
struct WaitWhile {
    F condition;
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// Says whether a started routine still runs. Empty handles never run.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(uint64_t serial) : serial_(serial) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t serial() const { return serial_; }
    bool operator==(const CoroutineHandle&) const = default;

private:
    uint64_t serial_ = 0;
};

enum class WaitKind : uint8_t { None, ScaledTime, RealTime, NextFrame, EndOfFrame, FixedUpdate, Condition, Routine };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    bool (*condition)(const void*) = nullptr;
    const void* context = nullptr;
    bool expected = true; // the condition value that ends the wait
    uint64_t routine = 0;
};

// A timed routine: a C++20 coroutine run by the world for a component. Create one by
// calling a member function returning Coroutine, then hand it to StartCoroutine.
// Frames come from a free list that is reused, so starting routines in play does not
// allocate once the list has warmed up.
class Coroutine {
public:
    struct promise_type {
        WaitRequest wait;
        Component* owner = nullptr;

        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size);

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w) { return Request({WaitKind::ScaledTime, w.seconds}); }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { return Request({WaitKind::RealTime, w.seconds}); }
        std::suspend_always await_transform(NextFrame) { return Request({WaitKind::NextFrame}); }
        std::suspend_always await_transform(WaitForEndOfFrame) { return Request({WaitKind::EndOfFrame}); }
        std::suspend_always await_transform(WaitForFixedUpdate) { return Request({WaitKind::FixedUpdate}); }
        template <class F>
        std::suspend_always await_transform(const WaitUntil<F>& w)
        {
            return Request({WaitKind::Condition, 0.0f, &Check<F>, &w.condition, true});
        }
        template <class F>
        std::suspend_always await_transform(const WaitWhile<F>& w)
        {
            return Request({WaitKind::Condition, 0.0f, &Check<F>, &w.condition, false});
        }
        // Runs a nested routine for the same owner and waits until it ends.
        std::suspend_always await_transform(Coroutine&& child);

    private:
        std::suspend_always Request(WaitRequest request)
        {
            wait = request;
            return {};
        }
        template <class F>
        static bool Check(const void* condition)
        {
            return static_cast<bool>((*static_cast<const F*>(condition))());
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept
    {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine()
    {
        if (handle_)
            handle_.destroy();
    }

    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

} // namespace engine
