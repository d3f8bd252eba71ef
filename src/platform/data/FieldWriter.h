/*
 * Builds a JSON object from a record by passing a FieldWriter to the same Reflect function that
 * reading uses. WriteRecord creates the object, Reflect calls Field for its members, and
 * WriteValue converts each one by its type, going back into WriteRecord or itself for nested
 * records and vectors. There is no error path: a field type without a conversion stops the build.
 */
#pragma once
#include "platform/core/Handle.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTraits.h"
#include "platform/storage/JsonValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CallbackList;
struct Color;
struct Quaternion;
struct SpriteRef;
struct Template;
struct Vector2;
struct Vector3;

// Writes designer fields to JSON through a Reflect function, in declaration order, in the
// form FieldReader reads back. Object references are written as name paths from their root;
// designer-wired callback lists are left out (their calls are bound code, not data).
class FieldWriter {
public:
    explicit FieldWriter(JsonValue& record) : record_(record) {}

    template <class T>
    void Field(std::string_view name, T& value)
    {
        // A callback list is skipped without setting a key, so reading the result back leaves that
        // list as it is.
        if constexpr (!std::is_same_v<T, CallbackList>)
            record_.Set(name, WriteValue(value));
    }
    // Bounds matter only when reading; the value is written as it stands, even outside them.
    template <class T>
    void Field(std::string_view name, T& value, Bounds<T>)
    {
        Field(name, value);
    }

    // Takes a non-const record because Reflect hands out mutable references, though the writer
    // does not change the fields.
    template <class T>
    static JsonValue WriteRecord(T& record)
    {
        JsonValue json = JsonValue::Object();
        FieldWriter writer(json);
        record.Reflect(writer);
        return json;
    }

    template <class T>
    static JsonValue WriteValue(T& value);

private:
    // The object being filled, owned by the caller, which must keep it alive while Reflect runs.
    JsonValue& record_;
};

namespace field_writing {
JsonValue WriteVector2(const Vector2& value);
JsonValue WriteVector3(const Vector3& value);
JsonValue WriteQuaternion(const Quaternion& value); // Euler degrees
JsonValue WriteColor(const Color& value);
JsonValue WriteSprite(const SpriteRef& value);
JsonValue WriteObjectPath(const Object* object); // null for none
JsonValue WriteAsset(const Asset* asset);
JsonValue WriteTemplate(const Template* value);
} // namespace field_writing

// The branches follow the order of FieldReader::ReadValue, so a type matching several of them
// takes the same form both ways. Change both together, or written files stop being readable.
template <class T>
JsonValue FieldWriter::WriteValue(T& value)
{
    using namespace field_writing;
    using namespace field_traits;
    if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        return JsonValue(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonValue(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enum's names with ENGINE_ENUM_NAMES next to it");
        // Enums are stored by name, so renumbering the values does not change the meaning of a
        // file, but renaming one does.
        return JsonValue(EnumNamesOf(T{}).NameOf(static_cast<int64_t>(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return WriteVector2(value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return WriteVector3(value);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return WriteQuaternion(value);
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteColor(value);
    } else if constexpr (std::is_same_v<T, SpriteRef>) {
        return WriteSprite(value);
    } else if constexpr (std::is_same_v<T, const Template*>) {
        return WriteTemplate(value);
    } else if constexpr (AssetPointer<T>) {
        return WriteAsset(value);
    } else if constexpr (ObjectHandle<T>) {
        // A component handle is written as its object's path; the reader finds the component again
        // from the handle's type.
        return WriteObjectPath(value.Get());
    } else if constexpr (CustomField<T>) {
        return value.WriteField();
    } else if constexpr (IsVector<T>::value) {
        JsonValue array = JsonValue::Array();
        // Order is kept, and an empty vector gives an empty array rather than a missing key.
        for (auto& item : value)
            array.Append(WriteValue(item));
        return array;
    } else if constexpr (Record<T>) {
        return WriteRecord(value);
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON writer");
    }
}

} // namespace engine
