#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/TypeName.h"
#include "platform/data/FieldReader.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/FieldWriter.h"

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;
class JsonValue;
class LoadContext;
struct FieldPath;

// What a designer-wired call passes to an operation.
enum class ArgumentKind : uint8_t { None, Bool, Int, Float, String, Object };

// A public operation of a component that designer-wired calls and animation events name.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    void (*invoke)(Component&, const OperationInfo&, const CallArgument&) = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
};

// A component class that designer data can name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::type_index base; // == type when it has none
    uint8_t hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    Component* (*find)(const GameObject&) = nullptr;
    bool (*read)(Component&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(Component&) = nullptr;
    std::deque<OperationInfo> operations; // stable addresses: bound calls point at them
};

// A shared asset class that designer data can name.
struct AssetType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Asset> (*create)() = nullptr;
    bool (*read)(Asset&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(Asset&) = nullptr;
};

template <class T>
class ComponentRegistration;

// Component and asset classes by type name, with the operations components expose.
// Registration is explicit: each subsystem has one function that registers its classes
// (RegisterCoreTypes ...), and the game calls all of them from one place at start-up, so no
// registration depends on the linker keeping an otherwise unreferenced object.
class TypeRegistry {
public:
    // The game's registry; tests may make their own.
    static TypeRegistry& Global();

    // Registers T under its class name. Registering the same class again returns the
    // existing entry; another class under a taken name is refused with a log line.
    template <class T>
    ComponentRegistration<T> AddComponent();
    template <class T>
    void AddAsset();

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;
    // The operation of 'type' or of the bases it declared; null when none has that name.
    const OperationInfo* FindOperation(const ComponentType& type, std::string_view name) const;

    // A designer call of 'operation' on 'target', for CallbackList::AddCall.
    static CallbackList::Operation Bind(const OperationInfo& operation, Component& target);
    // Calls the named operation on the first component of 'object' that exposes it (animation
    // events); false, with a log line, when none does or the argument does not fit.
    bool Call(GameObject& object, std::string_view operation, const CallArgument& argument) const;

    ComponentType* AddComponentType(std::unique_ptr<ComponentType> type);
    void AddAssetType(std::unique_ptr<AssetType> type);

private:
    std::vector<std::unique_ptr<ComponentType>> components_;
    std::vector<std::unique_ptr<AssetType>> assets_;
};

// Declares the operations of a registered component:
//     types.AddComponent<Weapon>().Operation("Reload", &Weapon::Reload);
// An operation takes nothing, or one bool, int, float, std::string or GameObject*.
template <class T>
class ComponentRegistration {
public:
    // Null for a refused registration: its declarations are dropped.
    explicit ComponentRegistration(ComponentType* type) : type_(type) {}

    template <class C>
    ComponentRegistration& Operation(std::string_view name, void (C::*method)());
    template <class C, class A>
    ComponentRegistration& Operation(std::string_view name, void (C::*method)(A));
    // Operations of B (registered itself) are found through T too.
    template <class B>
    ComponentRegistration& Base();

private:
    template <class Method>
    OperationInfo& AddOperation(std::string_view name, Method method);

    ComponentType* type_;
};

namespace registration {

template <class A>
struct Argument;
template <>
struct Argument<bool> {
    static constexpr ArgumentKind kind = ArgumentKind::Bool;
    static bool From(const CallArgument& a) { return std::get<bool>(a); }
};
template <>
struct Argument<int> {
    static constexpr ArgumentKind kind = ArgumentKind::Int;
    static int From(const CallArgument& a) { return std::get<int>(a); }
};
template <>
struct Argument<float> {
    static constexpr ArgumentKind kind = ArgumentKind::Float;
    static float From(const CallArgument& a) { return std::get<float>(a); }
};
template <>
struct Argument<std::string> {
    static constexpr ArgumentKind kind = ArgumentKind::String;
    static const std::string& From(const CallArgument& a) { return std::get<std::string>(a); }
};
template <>
struct Argument<const std::string&> : Argument<std::string> {};
template <>
struct Argument<GameObject*> {
    static constexpr ArgumentKind kind = ArgumentKind::Object;
    static GameObject* From(const CallArgument& a) { return std::get<Handle<GameObject>>(a).Get(); }
};

// Whether 'argument' holds what an operation of 'kind' takes.
bool Fits(ArgumentKind kind, const CallArgument& argument);

template <class T>
JsonValue WriteFields(T& record)
{
    if constexpr (field_traits::Record<T>)
        return FieldWriter::WriteRecord(record);
    else
        return JsonValue::Object();
}

template <class T>
bool ReadFields(T& record, const JsonValue& json, LoadContext& context, const FieldPath& path)
{
    if constexpr (field_traits::Record<T>) {
        return FieldReader::ReadRecord(json, record, context, path);
    } else {
        static const std::vector<std::string_view> none;
        if (field_reading::ExpectObject(json, context, path) && json.size() > 0)
            field_reading::FailUnknownKey(json, none, context, path);
        return !context.failed();
    }
}

} // namespace registration

template <class T>
ComponentRegistration<T> TypeRegistry::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    auto type = std::make_unique<ComponentType>(ComponentType{TypeName<T>(), typeid(T), typeid(T)});
    type->hooks = HookFlagsOf<T>();
    type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    type->find = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
    type->read = [](Component& c, const JsonValue& json, LoadContext& context, const FieldPath& path) {
        return registration::ReadFields(static_cast<T&>(c), json, context, path);
    };
    type->write = [](Component& c) { return registration::WriteFields(static_cast<T&>(c)); };
    return ComponentRegistration<T>(AddComponentType(std::move(type)));
}

template <class T>
void TypeRegistry::AddAsset()
{
    static_assert(std::is_base_of_v<Asset, T>);
    auto type = std::make_unique<AssetType>(AssetType{TypeName<T>(), typeid(T)});
    type->create = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    type->read = [](Asset& a, const JsonValue& json, LoadContext& context, const FieldPath& path) {
        return registration::ReadFields(static_cast<T&>(a), json, context, path);
    };
    type->write = [](Asset& a) { return registration::WriteFields(static_cast<T&>(a)); };
    AddAssetType(std::move(type));
}

template <class T>
template <class Method>
OperationInfo& ComponentRegistration<T>::AddOperation(std::string_view name, Method method)
{
    static_assert(sizeof(Method) <= sizeof(OperationInfo::method));
    OperationInfo& operation = type_->operations.emplace_back();
    operation.name = name;
    std::memcpy(operation.method, &method, sizeof(Method));
    return operation;
}

template <class T>
template <class C>
ComponentRegistration<T>& ComponentRegistration<T>::Operation(std::string_view name, void (C::*method)())
{
    static_assert(std::is_base_of_v<C, T>, "the operation is a method of the component");
    if (!type_)
        return *this;
    OperationInfo& operation = AddOperation(name, method);
    operation.invoke = [](Component& target, const OperationInfo& info, const CallArgument&) {
        void (C::*m)();
        std::memcpy(&m, info.method, sizeof(m));
        (static_cast<C&>(static_cast<T&>(target)).*m)();
    };
    return *this;
}

template <class T>
template <class C, class A>
ComponentRegistration<T>& ComponentRegistration<T>::Operation(std::string_view name, void (C::*method)(A))
{
    static_assert(std::is_base_of_v<C, T>, "the operation is a method of the component");
    if (!type_)
        return *this;
    OperationInfo& operation = AddOperation(name, method);
    operation.argument = registration::Argument<A>::kind;
    operation.invoke = [](Component& target, const OperationInfo& info, const CallArgument& argument) {
        void (C::*m)(A);
        std::memcpy(&m, info.method, sizeof(m));
        (static_cast<C&>(static_cast<T&>(target)).*m)(registration::Argument<A>::From(argument));
    };
    return *this;
}

template <class T>
template <class B>
ComponentRegistration<T>& ComponentRegistration<T>::Base()
{
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    if (type_)
        type_->base = typeid(B);
    return *this;
}

} // namespace engine
