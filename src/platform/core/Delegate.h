#pragma once
#include "platform/core/Object.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace engine {

// A callable bound to an owner, stored without allocating: a member function of the owner,
// a free function, or a small trivially copyable callable (a lambda capturing a pointer or
// two). Two delegates are equal when they have the same owner and the same function, so a
// subscription can be removed with the same (owner, handler) pair it was added with.
// An owner that is an engine Object is checked for liveness: a destroyed owner is never called.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    static constexpr size_t kStorage = 2 * sizeof(void*);

    Delegate() = default;

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static Delegate Bind(T* owner, R (C::*method)(Args...))
    {
        Delegate d = Make(owner, &method, sizeof(method));
        d.thunk_ = [](void* target, const Storage& s, Args... args) -> R {
            R (C::*m)(Args...);
            std::memcpy(&m, s.bytes, sizeof(m));
            return (static_cast<C*>(static_cast<T*>(target))->*m)(std::forward<Args>(args)...);
        };
        return d;
    }

    static Delegate Bind(R (*function)(Args...))
    {
        Delegate d = Make(static_cast<void*>(nullptr), &function, sizeof(function));
        d.thunk_ = [](void*, const Storage& s, Args... args) -> R {
            R (*f)(Args...);
            std::memcpy(&f, s.bytes, sizeof(f));
            return f(std::forward<Args>(args)...);
        };
        return d;
    }

    // 'owner' only scopes the subscription (and its lifetime); it is not passed to the callable.
    template <class T, class F>
        requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_member_function_pointer_v<F>)
    static Delegate Bind(T* owner, F callable)
    {
        static_assert(sizeof(F) <= kStorage, "capture at most two pointers in a delegate");
        static_assert(std::is_trivially_copyable_v<F>, "a delegate callable must be trivially copyable");
        Delegate d = Make(owner, nullptr, 0);
        ::new (static_cast<void*>(d.storage_.bytes)) F(callable);
        d.thunk_ = [](void*, const Storage& s, Args... args) -> R {
            const F& f = *std::launder(reinterpret_cast<const F*>(s.bytes));
            return f(std::forward<Args>(args)...);
        };
        return d;
    }

    R Invoke(Args... args) const { return thunk_(target_, storage_, std::forward<Args>(args)...); }

    explicit operator bool() const { return thunk_ != nullptr; }
    // False once an engine-object owner has been destroyed.
    bool IsAlive() const { return thunk_ && (ownerId_.serial == 0 || Object::Resolve(ownerId_) != nullptr); }
    const void* owner() const { return target_; }

    bool operator==(const Delegate& o) const
    {
        return target_ == o.target_ && thunk_ == o.thunk_ && std::memcmp(storage_.bytes, o.storage_.bytes, kStorage) == 0;
    }

private:
    struct Storage {
        alignas(void*) unsigned char bytes[kStorage] = {};
    };
    using Thunk = R (*)(void*, const Storage&, Args...);

    template <class T>
    static Delegate Make(T* owner, const void* function, size_t size)
    {
        Delegate d;
        d.target_ = const_cast<void*>(static_cast<const void*>(owner));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner)
                d.ownerId_ = static_cast<const Object*>(owner)->id();
        }
        if (size > 0)
            std::memcpy(d.storage_.bytes, function, size);
        return d;
    }

    void* target_ = nullptr;
    ObjectId ownerId_;
    Thunk thunk_ = nullptr;
    Storage storage_;
};

} // namespace engine
