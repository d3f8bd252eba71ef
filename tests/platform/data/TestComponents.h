/*
 * Supplies components and assets with known defaults for exercising reflection, registration and
 * callbacks. Each Reflect template passes fields by name and reference to whatever visitor it is
 * given, so one function serves them all. Counter's operations change public members that a test
 * can read back, while its lifecycle hooks write to a static journal. Shouter and LoudCounter
 * extend it with inherited and virtual operations.
 */
#pragma once
#include "platform/core/Asset.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Template.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace datatest {

class Counter;
class Badge;

// The values have gaps, so a value is not a position in the name list: Burst is second but equals
// 3.
enum class FireMode { Single = 0, Burst = 3, Auto = 7 };
ENGINE_ENUM_NAMES(FireMode, Single, Burst, Auto)

struct Range {
    float min = 0.0f;
    float max = 1.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("min", min);
        v.Field("max", max);
    }
};

// A component with one field of every kind designer data supports.
class Gun : public engine::Component {
public:
    int magSize = 30;
    float fireRate = 0.1f;
    int burstSize = 3;
    bool automatic = false;
    std::string fireSound = "Shot";
    FireMode mode = FireMode::Single;
    engine::Vector2 recoil{1.0f, 2.0f};
    engine::Vector3 muzzle{0.0f, 0.0f, 1.0f};
    engine::Quaternion aim;
    engine::Color flash = engine::Color::white();
    engine::SpriteRef icon;
    std::vector<int> levels;
    std::vector<Range> spread;
    Range damage;
    engine::Handle<engine::GameObject> owner;
    engine::Handle<Counter> counter;
    Badge* badge = nullptr;
    const engine::Template* bullet = nullptr;
    engine::CallbackList OnEmpty;
    enum class Grip { Left, Right };
    Grip grip = Grip::Right;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("magSize", magSize);
        v.Field("fireRate", fireRate, {0.0f, 60.0f});
        v.Field("automatic", automatic);
        v.Field("fireSound", fireSound);
        v.Field("mode", mode);
        v.Field("recoil", recoil);
        v.Field("muzzle", muzzle);
        v.Field("aim", aim);
        v.Field("flash", flash);
        v.Field("icon", icon);
        v.Field("levels", levels);
        v.Field("spread", spread);
        v.Field("damage", damage);
        v.Field("owner", owner);
        v.Field("counter", counter);
        v.Field("badge", badge);
        v.Field("bullet", bullet);
        v.Field("OnEmpty", OnEmpty);
        v.Field("grip", grip);
        // Visited last although declared third, so visiting order differs from declaration order.
        v.Field("burstSize", burstSize, {1, 8});
    }
};

ENGINE_ENUM_NAMES(Gun::Grip, Left, Right)

// Records its calls and lifecycle order, for callback and call-order tests.
class Counter : public engine::Component {
public:
    int step = 1;
    int count = 0;
    std::string lastText;
    // Held without ownership; dereference it only while the object is alive.
    engine::GameObject* lastObject = nullptr;
    // Not owned, and shared by all instances: whoever sets it must keep the vector alive, and put
    // back null before the vector goes.
    static std::vector<std::string>* journal;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        // Only step is visited; count, lastText and lastObject hold the results of calls and stay
        // out of the reflected fields.
        v.Field("step", step);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Add() { count += step; }
    void AddAmount(int amount) { count += amount; }
    // The cast truncates towards zero: a count of 3 scaled by 0.5 becomes 1.
    void Scale(float factor) { count = static_cast<int>(static_cast<float>(count) * factor); }
    void Note(const std::string& text) { lastText = text; }
    void Remember(engine::GameObject* object) { lastObject = object; }
    // Replaces the count instead of adding to it, so earlier calls leave no trace.
    void Toggle(bool on) { count = on ? 1 : 0; }
};

// An abstract counter whose operation every derived class shares.
class Shouter : public Counter {
public:
    virtual int Volume() const = 0;
    // Volume() is dispatched virtually, so the operation bound to Shouter reaches the derived
    // override: on a LoudCounter each call adds 100, whatever step is.
    void Shout() { count += Volume(); }
};

// Exposes the operations of both its bases through its own type name.
class LoudCounter : public Shouter {
public:
    int Volume() const override { return 100; }
};

// A shared asset with a field, for asset references.
class Badge : public engine::Asset {
public:
    int level = 0;
    Badge* next = nullptr;
    const engine::Template* trophy = nullptr;
    // Counts OnAfterDeserialize calls; left out of Reflect, so a visitor never sees it.
    int loads = 0;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("level", level);
        v.Field("next", next);
        v.Field("trophy", trophy);
    }
    void OnAfterDeserialize() override { ++loads; }
};

class Medal : public engine::Asset {};

// Registers the classes above, as a subsystem registers its own.
void RegisterTestTypes(engine::TypeRegistry& types);

} // namespace datatest
