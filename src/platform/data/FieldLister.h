/*
 * Visits a record's Reflect function as a field reader would, but collects names and kinds instead
 * of values. List runs the visit, Field adds an entry for each declared field, and KindOf works
 * out the kind from the static type alone. Entries keep the order in which Reflect declares the
 * fields.
 */
#pragma once
#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTraits.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Declarations are enough here, as KindOf only compares these types and needs no definition.
class CallbackList;
struct Color;
struct Quaternion;
struct SpriteRef;
struct Template;
struct Vector2;
struct Vector3;

// Lists the fields a Reflect function declares, with the kind of value each takes, for
// debug panels and messages.
class FieldLister {
public:
    struct Entry {
        std::string name;
        std::string kind; // "integer", "list of Vector3", "asset GameEvent", ...
    };

    template <class T>
    void Field(std::string_view name, T&)
    {
        fields.push_back({std::string(name), KindOf<T>()});
    }
    // Accepts fields declared with bounds; the bounds are not listed.
    template <class T>
    void Field(std::string_view name, T& value, Bounds<T>)
    {
        Field(name, value);
    }

    // Needs a live record because Reflect is called on an object, though Field never looks at the
    // values.
    template <class T>
    static std::vector<Entry> List(T& record)
    {
        FieldLister lister;
        record.Reflect(lister);
        return std::move(lister.fields);
    }

    template <class T>
    static std::string KindOf();

    std::vector<Entry> fields;
};

// The order of the tests matters: bool is also an integral type, so it comes first, and const
// Template* is tested before the general asset pointer. Lists recurse on their element type:
// std::vector<float> gives "list of number". A type that matches nothing stops the compilation.
template <class T>
std::string FieldLister::KindOf()
{
    using namespace field_traits;
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<T>)
        return "integer";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_enum_v<T>)
        return "enum " + TypeName<T>();
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, Quaternion>)
        return "rotation";
    else if constexpr (std::is_same_v<T, Color>)
        return "Color";
    else if constexpr (std::is_same_v<T, SpriteRef>)
        return "sprite";
    else if constexpr (std::is_same_v<T, CallbackList>)
        return "callback list";
    else if constexpr (std::is_same_v<T, const Template*>)
        return "template";
    else if constexpr (AssetPointer<T>)
        return "asset " + TypeName<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else if constexpr (ObjectHandle<T>)
        return "reference to " + TypeName<typename HandleTarget<T>::type>();
    else if constexpr (CustomField<T>)
        return T::FieldKind();
    else if constexpr (IsVector<T>::value)
        return "list of " + KindOf<typename T::value_type>();
    else if constexpr (Record<T>)
        return "record " + TypeName<T>();
    else
        static_assert(kUnsupported<T>, "this field type has no kind");
}

} // namespace engine
