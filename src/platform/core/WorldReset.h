#pragma once

namespace engine {

// State that lives for one world: static events, single instances and other game statics.
// Each registers itself here and is reset when the world is destroyed, so every test and
// every new game starts clean.
class WorldResettable {
public:
    WorldResettable();
    virtual ~WorldResettable();
    WorldResettable(const WorldResettable&) = delete;
    WorldResettable& operator=(const WorldResettable&) = delete;

    virtual void ResetForNewWorld() = 0;

    static void ResetAll();

private:
    WorldResettable* next_ = nullptr;
    WorldResettable* previous_ = nullptr;
};

// A game static that returns to its initial value with every new world.
template <class T>
class WorldStatic final : public WorldResettable {
public:
    explicit WorldStatic(T initial = T{}) : initial_(initial), value_(initial) {}

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    WorldStatic& operator=(const T& value)
    {
        value_ = value;
        return *this;
    }
    operator const T&() const { return value_; }
    T& get() { return value_; }

    void ResetForNewWorld() override { value_ = initial_; }

private:
    T initial_;
    T value_;
};

} // namespace engine
