#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Vector3.h"

#include <string>
#include <type_traits>
#include <utility>

namespace engine {

enum class VariableType { Float, Int, Bool, Vector, Object };
ENGINE_ENUM_NAMES(VariableType, Float, Int, Bool, Vector, Object)

// A named variable of a behaviour tree, shared by its tasks and read and written by code.
// Designer data declares it with its type and the one starting value that type uses:
// {"name": "strafeSpeed", "type": "Float", "float": 3}.
struct BehaviorVariable {
    std::string name;
    VariableType type = VariableType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
    Vector3 vectorValue;
    Handle<GameObject> objectValue; // only from scene and template files

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("float", floatValue);
        v.Field("int", intValue);
        v.Field("bool", boolValue);
        v.Field("vector", vectorValue);
        v.Field("object", objectValue);
    }

    // The value of type T (float, int, bool, Vector3 or Handle<GameObject>); check 'type' first.
    template <class T>
    T& As();
    template <class T>
    const T& As() const
    {
        return const_cast<BehaviorVariable*>(this)->As<T>();
    }
};

template <class T>
constexpr VariableType VariableTypeOf()
{
    if constexpr (std::is_same_v<T, float>)
        return VariableType::Float;
    else if constexpr (std::is_same_v<T, int>)
        return VariableType::Int;
    else if constexpr (std::is_same_v<T, bool>)
        return VariableType::Bool;
    else if constexpr (std::is_same_v<T, Vector3>)
        return VariableType::Vector;
    else {
        static_assert(std::is_same_v<T, Handle<GameObject>>, "a tree variable is a float, int, bool, vector or object");
        return VariableType::Object;
    }
}

template <class T>
T& BehaviorVariable::As()
{
    if constexpr (std::is_same_v<T, float>)
        return floatValue;
    else if constexpr (std::is_same_v<T, int>)
        return intValue;
    else if constexpr (std::is_same_v<T, bool>)
        return boolValue;
    else if constexpr (std::is_same_v<T, Vector3>)
        return vectorValue;
    else
        return objectValue;
}

// A task's field that is either its own value or the tree's variable of that name:
// {"value": 2.5} or {"name": "strafeSpeed"}. Reading and writing it reaches the variable once
// the tree is built, so every task naming it sees the same value.
template <class T>
class SharedVariable {
public:
    std::string name; // the tree's variable; empty: the field's own value
    T value{};

    SharedVariable() = default;
    explicit SharedVariable(T initial) : value(std::move(initial)) {}

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("value", value);
    }

    const T& Value() const { return bound_ ? bound_->As<T>() : value; }
    void SetValue(const T& newValue) { (bound_ ? bound_->As<T>() : value) = newValue; }

private:
    friend class VariableBinder;
    BehaviorVariable* bound_ = nullptr;
};

template <class T>
struct IsSharedVariable : std::false_type {};
template <class T>
struct IsSharedVariable<SharedVariable<T>> : std::true_type {};

using SharedFloat = SharedVariable<float>;
using SharedInt = SharedVariable<int>;
using SharedBool = SharedVariable<bool>;
using SharedVector3 = SharedVariable<Vector3>;
using SharedGameObject = SharedVariable<Handle<GameObject>>;

} // namespace engine
