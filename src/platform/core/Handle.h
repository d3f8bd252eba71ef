#pragma once
#include "platform/core/Object.h"

namespace engine {

// A reference to a scene object or component that reads as empty once its target is
// destroyed. Game code keeps these between frames, never raw pointers.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    // Identity comparison: two handles to the same (possibly destroyed) target are equal.
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    bool operator==(const T* target) const { return Get() == target; }

private:
    ObjectId id_;
};

} // namespace engine
