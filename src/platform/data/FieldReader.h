/*
 * Fills a C++ record from JSON by handing a FieldReader to the record's own Reflect function.
 * ReadRecord starts it; Reflect calls Field with a name and a reference; Field takes the key and
 * passes its value to ReadValue, which picks a reader by the field's type at compile time. Nested
 * records and vectors lead back into ReadRecord and ReadValue. The LoadContext is shared by the
 * whole descent, and a fault in it stops further fields from being read. Unknown keys and then
 * rules across fields are checked after the fields are in.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeName.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldCheck.h"
#include "platform/data/FieldPath.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/LoadContext.h"
#include "platform/storage/JsonValue.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Declarations are enough here, since ReadValue only hands these types by reference or pointer to
// functions defined in the source file.
class CallbackList;
struct Color;
struct Quaternion;
struct SpriteRef;
struct Template;
struct Vector2;
struct Vector3;

// Reads designer fields from JSON into a component, asset or nested record through its
// Reflect function. A field the file leaves out keeps its default; a key the record does
// not declare, or a value of the wrong type, fails the load with the file and the path.
class FieldReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader. ReadRecord keeps
    // it as a local for one Reflect call.
    FieldReader(const JsonValue& record, LoadContext& context, const FieldPath& path)
        : record_(record), context_(context), path_(path)
    {
    }

    template <class T>
    void Field(std::string_view name, T& value);
    // A number field that fails the load outside 'bounds'.
    template <class T>
    void Field(std::string_view name, T& value, Bounds<T> bounds);

    // Reads every field of 'record' from a JSON object; false (with the fault in 'context')
    // when the value is no object, a field is wrong or a key is unknown.
    template <class T>
    static bool ReadRecord(const JsonValue& json, T& record, LoadContext& context, const FieldPath& path);

    // Reads one value of any supported field type.
    template <class T>
    static void ReadValue(const JsonValue& json, T& value, LoadContext& context, const FieldPath& path);

private:
    const JsonValue* Take(std::string_view name);
    size_t KeyCount() const;

    const JsonValue& record_;
    LoadContext& context_;
    // Child paths point back at this one, so it has to stay in place while a field is being read.
    const FieldPath& path_;
    // Keys found so far. Reflect must name each key once, because a key asked for twice counts
    // twice and could hide an unknown one.
    size_t taken_ = 0;
};

// The typed readers behind FieldReader::ReadValue; each reports its own fault and returns
// false. A null JSON value reads as an empty reference.
namespace field_reading {
bool ReadBool(const JsonValue& json, bool& value, LoadContext& context, const FieldPath& path);
// Both limits are included in the accepted range.
bool ReadInteger(const JsonValue& json, int64_t& value, int64_t min, int64_t max, LoadContext& context,
                 const FieldPath& path);
bool ReadNumber(const JsonValue& json, double& value, LoadContext& context, const FieldPath& path);
// A number from 'min' to 'max'; a float field reads through it with the float's own range, so
// 1e39 is a fault rather than infinity.
bool ReadNumber(const JsonValue& json, double& value, double min, double max, LoadContext& context,
                const FieldPath& path);
bool ReadFloat(const JsonValue& json, float& value, LoadContext& context, const FieldPath& path);
bool ReadString(const JsonValue& json, std::string& value, LoadContext& context, const FieldPath& path);
bool ReadVector2(const JsonValue& json, Vector2& value, LoadContext& context, const FieldPath& path);
bool ReadVector3(const JsonValue& json, Vector3& value, LoadContext& context, const FieldPath& path);
// Euler degrees [pitch, yaw, roll].
bool ReadQuaternion(const JsonValue& json, Quaternion& value, LoadContext& context, const FieldPath& path);
// [r, g, b] or [r, g, b, a].
bool ReadColor(const JsonValue& json, Color& value, LoadContext& context, const FieldPath& path);
bool ReadSprite(const JsonValue& json, SpriteRef& value, LoadContext& context, const FieldPath& path);
// 'enumName' makes the type's name for the message, only when one is needed.
bool ReadEnum(const JsonValue& json, const EnumNames& names, std::string (*enumName)(), int64_t& value,
              LoadContext& context, const FieldPath& path);
// These two check the kind of value only and report a mismatch; the caller then walks the
// contents.
bool ExpectArray(const JsonValue& json, LoadContext& context, const FieldPath& path);
bool ExpectObject(const JsonValue& json, LoadContext& context, const FieldPath& path);
bool ReadObjectReference(const JsonValue& json, GameObject*& object, LoadContext& context, const FieldPath& path);
void FailMissingComponent(const GameObject& object, std::string_view typeName, LoadContext& context,
                          const FieldPath& path);
bool ReadAsset(const JsonValue& json, Asset*& asset, LoadContext& context, const FieldPath& path);
void FailAssetType(const Asset& asset, std::string_view typeName, LoadContext& context, const FieldPath& path);
bool ReadTemplate(const JsonValue& json, const Template*& value, LoadContext& context, const FieldPath& path);
bool ReadCallbackList(const JsonValue& json, CallbackList& list, LoadContext& context, const FieldPath& path);
void FailUnknownKey(const JsonValue& json, const std::vector<std::string_view>& known, LoadContext& context,
                    const FieldPath& path);
} // namespace field_reading

// Collects the field names a record declares (for the unknown-key message).
class FieldNameCollector {
public:
    template <class T>
    void Field(std::string_view name, T&)
    {
        // The value is ignored: the collector is passed to the same Reflect as the reader, just to
        // learn the names. The stored views do not own their text, so the names must outlive the
        // collector; string literals do.
        names.push_back(name);
    }
    // Lets a Reflect that declares bounded fields accept the collector too; the bounds play no
    // part in the message.
    template <class T>
    void Field(std::string_view name, T& value, Bounds<T>)
    {
        Field(name, value);
    }
    std::vector<std::string_view> names;
};

// The child path is a named local because deeper paths and faults point to it until ReadValue
// returns.
template <class T>
void FieldReader::Field(std::string_view name, T& value)
{
    if (const JsonValue* json = Take(name)) {
        const FieldPath path = path_.Child(name);
        ReadValue(*json, value, context_, path);
    }
}

template <class T>
void FieldReader::Field(std::string_view name, T& value, Bounds<T> bounds)
{
    // bool counts as an arithmetic type in C++, so it has to be excluded by name.
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "bounds are for number fields");
    const JsonValue* json = Take(name);
    if (!json)
        return;
    const FieldPath path = path_.Child(name);
    // The number is read and checked in the wide type and narrowed only when accepted. With bounds
    // 0 to 10 on a uint8_t, 300 is refused rather than wrapped to 44, and the field keeps its
    // default.
    if constexpr (std::is_integral_v<T>) {
        int64_t read = 0;
        if (field_reading::ReadInteger(*json, read, bounds.min, bounds.max, context_, path))
            value = static_cast<T>(read);
    } else {
        double read = 0.0;
        if (field_reading::ReadNumber(*json, read, bounds.min, bounds.max, context_, path))
            value = static_cast<T>(read);
    }
}

// The order matters: read the fields, look for unknown keys, then run the record's own checks on
// complete data. Fields are written straight into 'record', so after a fault those read earlier
// keep their new values.
template <class T>
bool FieldReader::ReadRecord(const JsonValue& json, T& record, LoadContext& context, const FieldPath& path)
{
    if (!field_reading::ExpectObject(json, context, path))
        return false;
    FieldReader reader(json, context, path);
    record.Reflect(reader);
    // With three keys in the file and two of them declared, taken_ is 2 and KeyCount is 3, so a
    // key is left over. Only then is Reflect run a second time to gather names, which spares a
    // correct file that work. After a fault the count is too low, hence the first test.
    if (!context.failed() && reader.taken_ < reader.KeyCount()) {
        FieldNameCollector known;
        record.Reflect(known);
        field_reading::FailUnknownKey(json, known.names, context, path);
    }
    if constexpr (field_traits::CheckedRecord<T>) {
        // CheckFields can compare fields with each other, so it must not see a record that was
        // only partly read.
        if (!context.failed()) {
            FieldCheck check(context, path);
            record.CheckFields(check);
        }
    }
    // Read from the context again because CheckFields may have failed it. A fault from before this
    // call also gives false.
    return !context.failed();
}

// Returns nothing; success or failure is known from the context. The first matching branch wins,
// so special cases stand before general ones: bool before the integers, float before other
// floating types, and a type marked as a custom field before vectors and records.
template <class T>
void FieldReader::ReadValue(const JsonValue& json, T& value, LoadContext& context, const FieldPath& path)
{
    using namespace field_reading;
    using namespace field_traits;
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(json, value, context, path);
    } else if constexpr (std::is_integral_v<T>) {
        // The largest uint64_t would turn into -1 as an int64_t upper limit and leave no valid
        // range. Smaller unsigned types fit.
        static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(int64_t), "64-bit unsigned fields are not supported");
        int64_t read = 0;
        // The type's own limits serve as bounds, so 200 for an int8_t is a fault and not -56.
        if (ReadInteger(json, read, static_cast<int64_t>(std::numeric_limits<T>::min()),
                        static_cast<int64_t>(std::numeric_limits<T>::max()), context, path))
            value = static_cast<T>(read);
    } else if constexpr (std::is_same_v<T, float>) {
        ReadFloat(json, value, context, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        double read = 0.0;
        if (ReadNumber(json, read, context, path))
            value = static_cast<T>(read);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enum's names with ENGINE_ENUM_NAMES next to it");
        int64_t read = 0;
        if (ReadEnum(json, EnumNamesOf(T{}), &TypeName<T>, read, context, path))
            value = static_cast<T>(read);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(json, value, context, path);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        ReadVector2(json, value, context, path);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        ReadVector3(json, value, context, path);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        ReadQuaternion(json, value, context, path);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(json, value, context, path);
    } else if constexpr (std::is_same_v<T, SpriteRef>) {
        ReadSprite(json, value, context, path);
    } else if constexpr (std::is_same_v<T, CallbackList>) {
        ReadCallbackList(json, value, context, path);
    } else if constexpr (std::is_same_v<T, const Template*>) {
        ReadTemplate(json, value, context, path);
    } else if constexpr (AssetPointer<T>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        Asset* asset = nullptr;
        if (!ReadAsset(json, asset, context, path))
            return;
        // The cast gives null both for no asset and for the wrong class. Only an asset that exists
        // but does not cast is a fault; a JSON null clears the pointer.
        Target* typed = dynamic_cast<Target*>(asset);
        if (asset && !typed)
            FailAssetType(*asset, TypeName<Target>(), context, path);
        else
            value = typed;
    } else if constexpr (ObjectHandle<T>) {
        using Target = typename HandleTarget<T>::type;
        GameObject* object = nullptr;
        if (!ReadObjectReference(json, object, context, path))
            return;
        // The file names only an object. A handle to a GameObject takes it as it is, while a
        // handle to a component takes the Target component found on that object.
        if constexpr (std::is_same_v<Target, GameObject>) {
            value = object;
        } else {
            Target* component = object ? object->GetComponent<Target>() : nullptr;
            // An empty reference clears the handle; an object lacking the component is a fault and
            // leaves the handle as it was.
            if (object && !component)
                FailMissingComponent(*object, TypeName<Target>(), context, path);
            else
                value = component;
        }
    } else if constexpr (CustomField<T>) {
        T::ReadField(json, value, context, path);
    } else if constexpr (IsVector<T>::value) {
        if (!ExpectArray(json, context, path))
            return;
        // Elements are read into a new vector and moved over at the end, so a fault leaves the old
        // contents whole. On success the file's array replaces the default list and is not
        // appended to it. Elements start default-constructed, so fields missing from a record
        // inside the array get that type's defaults.
        T read(json.size());
        for (size_t i = 0; i < read.size() && !context.failed(); ++i) {
            const FieldPath element = path.Element(static_cast<int>(i));
            ReadValue(json[i], read[i], context, element);
        }
        if (!context.failed())
            value = std::move(read);
    } else if constexpr (Record<T>) {
        ReadRecord(json, value, context, path);
    } else {
        // A raw component pointer gets its own message, which names the type to use in its place.
        static_assert(!ComponentPointer<T>, "refer to other components with engine::Handle<T>");
        // kUnsupported depends on T, so the assertion fires only when a field of such a type is
        // used.
        static_assert(kUnsupported<T>, "this field type has no JSON reader");
    }
}

} // namespace engine
