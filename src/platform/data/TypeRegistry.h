#pragma once
#include "platform/core/Asset.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/TypeName.h"
#include "platform/data/AssetType.h"
#include "platform/data/ComponentRegistration.h"
#include "platform/data/ComponentType.h"
#include "platform/data/FieldReader.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/FieldWriter.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Component and asset classes by type name, with the operations components expose.
// Registration is explicit: each subsystem has one function that registers its classes
// (RegisterCoreTypes ...), and the game calls all of them from one place at start-up, so no
// registration depends on the linker keeping an otherwise unreferenced object.
class TypeRegistry {
public:
    // The game's registry; tests may make their own.
    static TypeRegistry& Global();

    // Registers T under its class name. Registering the same class again returns the
    // existing entry; another class under a taken name is refused with a log line. An
    // abstract class may be registered for the operations its derived classes share.
    template <class T>
    ComponentRegistration<T> AddComponent();
    template <class T>
    void AddAsset();

    // Every registered type, in registration order: what tools and tests go through.
    template <class Visit>
    void ForEachComponent(Visit&& visit) const
    {
        for (const auto& type : components_)
            visit(*type);
    }
    template <class Visit>
    void ForEachAsset(Visit&& visit) const
    {
        for (const auto& type : assets_)
            visit(*type);
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;
    // The operation of 'type' or of the bases it declared, or the SetEnabled(bool) every
    // component has; null when none has that name.
    const OperationInfo* FindOperation(const ComponentType& type, std::string_view name) const;

    // A designer call of 'operation' on 'target', for CallbackList::AddCall.
    static CallbackList::Operation Bind(const OperationInfo& operation, Component& target);
    // Calls the named operation on every component of 'object' that exposes it, in component
    // order (animation events); false, with a log line, when none does or the argument does
    // not fit.
    bool Call(GameObject& object, std::string_view operation, const CallArgument& argument) const;

    // The untyped halves of AddComponent and AddAsset; null when the name is taken.
    ComponentType* AddComponentType(std::unique_ptr<ComponentType> type);
    void AddAssetType(std::unique_ptr<AssetType> type);

    // A table that another engine service keeps per registry (the behaviour-tree task
    // types), made on first use; FindExtension is null until then.
    template <class T>
    T& Extension();
    template <class T>
    const T* FindExtension() const;

private:
    // Owned here; looked up by name once per component of every loaded file.
    std::vector<std::unique_ptr<ComponentType>> components_;
    std::vector<std::unique_ptr<AssetType>> assets_;
    std::unordered_map<std::string_view, ComponentType*> componentsByName_;
    std::unordered_map<std::type_index, ComponentType*> componentsByType_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

template <class T>
T& TypeRegistry::Extension()
{
    if (const T* found = FindExtension<T>())
        return const_cast<T&>(*found);
    auto made = std::make_shared<T>();
    extensions_.emplace_back(typeid(T), made);
    return *made;
}

template <class T>
const T* TypeRegistry::FindExtension() const
{
    for (const auto& [type, table] : extensions_)
        if (type == std::type_index(typeid(T)))
            return static_cast<const T*>(table.get());
    return nullptr;
}

namespace registration {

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
    // An abstract base is registered for its operations only; data cannot add one.
    if constexpr (!std::is_abstract_v<T>)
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
    type->write = [](Asset& a) {
        a.OnBeforeSerialize();
        return registration::WriteFields(static_cast<T&>(a));
    };
    AddAssetType(std::move(type));
}

} // namespace engine
