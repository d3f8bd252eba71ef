/*
 * Converts JSON values to typed engine values, checking kind, size and range, and reports a fault
 * to the LoadContext together with its FieldPath. The typed readers return false once they have
 * reported, so a caller only passes the false on. Vectors, rotations and colours are read through
 * ReadFloats, then ReadFloat, then the bounded ReadNumber. Objects, assets and templates are
 * looked up by name through the context. The longest route is ReadCallbackList: ReadCall resolves
 * an entry to an operation on a target, reads an argument of the kind that operation takes, and
 * adds the bound call to the list.
 */
#include "platform/data/FieldReader.h"

#include "platform/core/Asset.h"
#include "platform/core/CallbackList.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace engine {

// Counts the keys that were found, so that ReadRecord can compare the count with KeyCount and
// notice keys no field asked for. An absent key is no fault: the null result makes Field leave the
// default alone.
const JsonValue* FieldReader::Take(std::string_view name)
{
    // After a fault the remaining fields of the record are skipped. The count is then incomplete,
    // so it means something only while the context has not failed.
    if (context_.failed())
        return nullptr;
    const JsonValue* json = record_.Find(name);
    if (json)
        ++taken_;
    return json;
}

size_t FieldReader::KeyCount() const { return record_.size(); }

namespace field_reading {

namespace {

// Returns false in every case, so a reader can report and leave in one return statement. 'what'
// completes the phrase "expected ...", which is why callers pass it with its article.
bool Expected(std::string_view what, const JsonValue& json, LoadContext& context, const FieldPath& path)
{
    context.Fail(&path, "expected " + std::string(what) + ", got " + json.Describe());
    return false;
}

// Reads an array of minCount to maxCount numbers into 'out', which must have room for maxCount.
// Entries beyond the array's length keep what the caller put there; ReadColor relies on this for
// its alpha.
bool ReadFloats(const JsonValue& json, float* out, size_t minCount, size_t maxCount, std::string_view what,
                LoadContext& context, const FieldPath& path)
{
    // The length is checked before the loop because json.size() alone decides how far 'out' is
    // written.
    if (!json.IsArray() || json.size() < minCount || json.size() > maxCount)
        return Expected(what, json, context, path);
    for (size_t i = 0; i < json.size(); ++i) {
        // Gives a fault the index of the component: a bad y in position is reported at
        // position[1].
        const FieldPath element = path.Element(static_cast<int>(i));
        if (!ReadFloat(json[i], out[i], context, element))
            return false;
    }
    return true;
}

// A float bound in its own shortest form ("0.01", not "0.009999999776482582").
std::string DescribeBound(double bound)
{
    // A float bound of 0.01 arrives here widened to 0.009999999776482582. Narrowing and widening
    // it again gives the same double, so it is described as a float. A bound that was the double
    // 0.01 changes on that round trip and is described as a double.
    const auto narrow = static_cast<float>(bound);
    return static_cast<double>(narrow) == bound ? JsonValue(narrow).Describe() : JsonValue(bound).Describe();
}

std::string Joined(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::string_view name : names)
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// GameObject.SetActive(bool), which every object offers.
struct SetActiveCall {
    // A raw pointer, so the call must not run after the object is destroyed.
    GameObject* target = nullptr;
    void operator()(const CallArgument& argument) const
    {
        // An argument holding another type than bool does nothing. ReadCall asks for a Bool
        // argument when the call has a value of its own.
        if (const bool* active = std::get_if<bool>(&argument))
            target->SetActive(*active);
    }
};

// "Door.Open" -> the operation, its component type and the component on 'target'.
struct ResolvedCall {
    // Operation and component both stay null when setActive is set, so test that flag before using
    // either.
    const OperationInfo* operation = nullptr;
    Component* component = nullptr;
    bool setActive = false; // the object's own GameObject.SetActive
};

// Splits the text at its first dot, then looks up the component type, the operation on that type
// and the component on 'target', in that order. Each step has its own message, so the designer
// learns which half of the name is wrong. Returns true with either setActive set or both pointers
// filled.
bool ResolveCall(const JsonValue& call, GameObject& target, ResolvedCall& resolved, LoadContext& context,
                 const FieldPath& path)
{
    const std::string& text = call.AsString();
    const size_t dot = text.find('.');
    // Both halves must have at least one character. "Door.Open" has its dot at 4 and passes;
    // ".Open" (dot at 0), "Door." (dot at the last character) and "Door" (no dot) are refused.
    if (!call.IsString() || dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return Expected("\"Component.Operation\"", call, context, path);
    const std::string_view typeName = std::string_view(text).substr(0, dot);
    const std::string_view operationName = std::string_view(text).substr(dot + 1);
    // Tested before the registry lookup, because SetActive belongs to the object itself and needs
    // no component on it.
    if (typeName == "GameObject" && operationName == "SetActive") {
        resolved.setActive = true;
        return true;
    }
    const ComponentType* type = context.types().FindComponent(typeName);
    if (!type) {
        context.Fail(&path, "unknown operation \"" + text + "\": no component type \"" + std::string(typeName) + "\"");
        return false;
    }
    resolved.operation = context.types().FindOperation(*type, operationName);
    if (!resolved.operation) {
        context.Fail(&path, "unknown operation \"" + text + "\"");
        return false;
    }
    // A known operation is still a fault when the target object does not carry the component it
    // runs on.
    resolved.component = type->find(target);
    if (!resolved.component) {
        FailMissingComponent(target, typeName, context, path);
        return false;
    }
    return true;
}

// Reads the argument in the type the operation declares. 'json' is null when the entry has no
// "argument" key, which is right for ArgumentKind::None and a fault for the other kinds.
bool ReadArgument(const JsonValue* json, ArgumentKind kind, CallArgument& argument, LoadContext& context,
                  const FieldPath& path)
{
    if (kind == ArgumentKind::None) {
        if (json)
            context.Fail(&path, "this operation takes no argument");
        return !json;
    }
    if (!json) {
        // Reported at the parent, the call entry itself, since 'path' names an "argument" key that
        // is not there. The path passed in must therefore have a parent if the message is to say
        // where.
        context.Fail(path.parent, "missing \"argument\" for the operation");
        return false;
    }
    switch (kind) {
    case ArgumentKind::Bool: {
        bool value = false;
        if (!ReadBool(*json, value, context, path))
            return false;
        argument = value;
        return true;
    }
    case ArgumentKind::Int: {
        int64_t value = 0;
        // The range is that of a 32-bit int, so the cast below cannot lose digits: 3000000000 is
        // refused here.
        if (!ReadInteger(*json, value, INT32_MIN, INT32_MAX, context, path))
            return false;
        argument = static_cast<int>(value);
        return true;
    }
    case ArgumentKind::Float: {
        float value = 0.0f;
        if (!ReadFloat(*json, value, context, path))
            return false;
        argument = value;
        return true;
    }
    case ArgumentKind::String: {
        std::string value;
        if (!ReadString(*json, value, context, path))
            return false;
        argument = std::move(value);
        return true;
    }
    case ArgumentKind::Object: {
        GameObject* object = nullptr;
        if (!ReadObjectReference(*json, object, context, path))
            return false;
        // A JSON null is accepted as an object argument and becomes a handle made from a null
        // pointer.
        argument = Handle<GameObject>(object);
        return true;
    }
    case ArgumentKind::None: break;
    }
    return false;
}

// Reads one wired call. The list is touched only in the last step, after target, operation and
// argument have been accepted, so a faulty entry adds nothing.
bool ReadCall(const JsonValue& entry, CallbackList& list, LoadContext& context, const FieldPath& path)
{
    // "dynamic": true wires a value-announcing list (a slider's onValueChanged) so the call
    // receives the announced value instead of an argument of its own.
    static const std::vector<std::string_view> kKeys = {"target", "call", "argument", "dynamic"};
    if (!ExpectObject(entry, context, path))
        return false;
    // Done before the keys are used, so a misspelt "argumnt" is reported as an unknown key and not
    // as a missing argument.
    for (const auto& member : entry.members())
        if (std::find(kKeys.begin(), kKeys.end(), member.first) == kKeys.end()) {
            FailUnknownKey(entry, kKeys, context, path);
            return false;
        }
    const JsonValue* targetJson = entry.Find("target");
    const JsonValue* callJson = entry.Find("call");
    if (!targetJson || !callJson) {
        context.Fail(&path, "a call needs \"target\" and \"call\"");
        return false;
    }
    GameObject* target = nullptr;
    const FieldPath targetPath = path.Child("target");
    if (!ReadObjectReference(*targetJson, target, context, targetPath))
        return false;
    // ReadObjectReference accepts null as an empty reference, but a call has to act on something,
    // so null is refused here.
    if (!target) {
        context.Fail(&targetPath, "a call needs a target object");
        return false;
    }
    ResolvedCall resolved;
    if (!ResolveCall(*callJson, *target, resolved, context, path.Child("call")))
        return false;
    // The flag has to be tested first: for SetActive there is no operation to ask for its argument
    // kind.
    const ArgumentKind kind = resolved.setActive ? ArgumentKind::Bool : resolved.operation->argument;
    CallArgument argument;
    const JsonValue* dynamicJson = entry.Find("dynamic");
    bool dynamic = false;
    if (dynamicJson && !ReadBool(*dynamicJson, dynamic, context, path.Child("dynamic")))
        return false;
    // A dynamic call has one source for its value, the announcement. An operation without an
    // argument could not receive it, and an "argument" of its own would compete with it.
    // "dynamic": false is the same as leaving the key out.
    if (dynamic && (kind == ArgumentKind::None || entry.Find("argument"))) {
        context.Fail(&path, "a dynamic call takes the announced value: its operation needs an argument and the call none");
        return false;
    }
    // For a dynamic call this is skipped, and 'argument' goes into the list in its default state.
    if (!dynamic && !ReadArgument(entry.Find("argument"), kind, argument, context, path.Child("argument")))
        return false;
    if (resolved.setActive)
        list.AddCall(CallbackList::Operation::Bind(target, SetActiveCall{target}), std::move(argument));
    else
        list.AddCall(TypeRegistry::Bind(*resolved.operation, *resolved.component), std::move(argument));
    return true;
}

} // namespace

// 'value' is written only on success, so a field keeps its default after a fault.
bool ReadBool(const JsonValue& json, bool& value, LoadContext& context, const FieldPath& path)
{
    if (!json.IsBool())
        return Expected("true or false", json, context, path);
    value = json.AsBool();
    return true;
}

// Accepts a whole number from min to max, both included. The check is made in 64 bits so that
// callers can narrow the result to a smaller type afterwards without wrapping.
bool ReadInteger(const JsonValue& json, int64_t& value, int64_t min, int64_t max, LoadContext& context,
                 const FieldPath& path)
{
    // 3.0 is accepted as 3: some tools write every number with a point.
    const double number = json.AsNumber();
    // A number written with a point must have no fraction (2.5 fails, as its floor is 2) and stay
    // below 9e15. That is under 2 to the power 53, where a double still holds every integer
    // exactly, and it keeps the cast to int64_t in range.
    const bool whole = json.IsInteger() || (json.IsNumber() && std::floor(number) == number && std::abs(number) < 9e15);
    if (!whole)
        return Expected("an integer", json, context, path);
    // A true integer is taken directly, because going through the double would round values above
    // 2 to the power 53.
    const int64_t read = json.IsInteger() ? json.AsInteger() : static_cast<int64_t>(number);
    if (read < min || read > max)
        return Expected("an integer from " + std::to_string(min) + " to " + std::to_string(max), json, context, path);
    value = read;
    return true;
}

bool ReadNumber(const JsonValue& json, double& value, LoadContext& context, const FieldPath& path)
{
    if (!json.IsNumber())
        return Expected("a number", json, context, path);
    value = json.AsNumber();
    return true;
}

// On a range fault 'value' already holds the refused number. Callers that must keep an old value
// pass a local and copy it on success, as ReadFloat does.
bool ReadNumber(const JsonValue& json, double& value, double min, double max, LoadContext& context,
                const FieldPath& path)
{
    if (!ReadNumber(json, value, context, path))
        return false;
    // Written as a test for being inside the range, so NaN, which fails both comparisons, ends up
    // as a fault.
    if (value >= min && value <= max)
        return true;
    return Expected("a number from " + DescribeBound(min) + " to " + DescribeBound(max), json, context, path);
}

bool ReadFloat(const JsonValue& json, float& value, LoadContext& context, const FieldPath& path)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    double read = 0.0;
    // The range is checked while the number is still a double, because converting a double beyond
    // the float range is undefined.
    if (!ReadNumber(json, read, -kLargest, kLargest, context, path))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool ReadString(const JsonValue& json, std::string& value, LoadContext& context, const FieldPath& path)
{
    if (!json.IsString())
        return Expected("a string", json, context, path);
    value = json.AsString();
    return true;
}

bool ReadVector2(const JsonValue& json, Vector2& value, LoadContext& context, const FieldPath& path)
{
    float v[2];
    if (!ReadFloats(json, v, 2, 2, "[x, y]", context, path))
        return false;
    value = {v[0], v[1]};
    return true;
}

bool ReadVector3(const JsonValue& json, Vector3& value, LoadContext& context, const FieldPath& path)
{
    float v[3];
    if (!ReadFloats(json, v, 3, 3, "[x, y, z]", context, path))
        return false;
    value = {v[0], v[1], v[2]};
    return true;
}

// The file holds angles and the engine a quaternion, so three numbers are read and converted. A
// four-number array is refused by the length check.
bool ReadQuaternion(const JsonValue& json, Quaternion& value, LoadContext& context, const FieldPath& path)
{
    float v[3];
    if (!ReadFloats(json, v, 3, 3, "Euler degrees [pitch, yaw, roll]", context, path))
        return false;
    value = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}

bool ReadColor(const JsonValue& json, Color& value, LoadContext& context, const FieldPath& path)
{
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red while [1, 0, 0, 0.5] replaces the last
    // entry.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadFloats(json, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]", context, path))
        return false;
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadSprite(const JsonValue& json, SpriteRef& value, LoadContext& context, const FieldPath& path)
{
    // Null resets the whole reference, whereas a string assigns its name. The name is not looked
    // up here, so a wrong one does not fail the load at this point.
    if (json.IsNull()) {
        value = {};
        return true;
    }
    return ReadString(json, value.name, context, path);
}

bool ReadEnum(const JsonValue& json, const EnumNames& names, std::string (*enumName)(), int64_t& value,
              LoadContext& context, const FieldPath& path)
{
    // A value that is no string and a string that is no known name share one fault, which lists
    // the accepted names, for example: expected a Side (Left, Right), got the value found.
    if (json.IsString() && names.ValueOf(json.AsString(), value))
        return true;
    std::string choices;
    for (std::string_view name : names.names())
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    return Expected("a " + enumName() + " (" + choices + ")", json, context, path);
}

bool ExpectArray(const JsonValue& json, LoadContext& context, const FieldPath& path)
{
    return json.IsArray() || Expected("an array", json, context, path);
}

bool ExpectObject(const JsonValue& json, LoadContext& context, const FieldPath& path)
{
    return json.IsObject() || Expected("an object", json, context, path);
}

// Returns true with a null 'object' for a JSON null, so a caller that needs an object must test
// for it. An empty string is not a way to write "none" and is refused.
bool ReadObjectReference(const JsonValue& json, GameObject*& object, LoadContext& context, const FieldPath& path)
{
    if (json.IsNull()) {
        object = nullptr;
        return true;
    }
    if (!json.IsString() || json.AsString().empty())
        return Expected("an object reference (\"#id\" or \"Parent/Child\")", json, context, path);
    // Comes after the null check, so an empty reference can be read even where the context has no
    // object resolver.
    if (!context.objects) {
        context.Fail(&path, "objects cannot be referenced from here");
        return false;
    }
    object = context.objects->ResolveObject(json.AsString());
    if (!object) {
        context.Fail(&path, "no object " + json.Describe() + " in this file");
        return false;
    }
    return true;
}

void FailMissingComponent(const GameObject& object, std::string_view typeName, LoadContext& context,
                          const FieldPath& path)
{
    context.Fail(&path, "object \"" + object.name() + "\" has no " + std::string(typeName) + " component");
}

// Finds the asset by name without regard to its class; ReadValue checks the class afterwards and
// uses FailAssetType for a mismatch. Null reads as no asset.
bool ReadAsset(const JsonValue& json, Asset*& asset, LoadContext& context, const FieldPath& path)
{
    if (json.IsNull()) {
        asset = nullptr;
        return true;
    }
    if (!json.IsString())
        return Expected("the name of a shared asset", json, context, path);
    // Without an asset source the lookup counts as not found, so a name fails with the same
    // message as an unknown one.
    asset = context.assets ? context.assets->FindAsset(json.AsString()) : nullptr;
    if (!asset) {
        context.Fail(&path, "no shared asset named " + json.Describe());
        return false;
    }
    return true;
}

// typeid on the reference gives the asset's actual class and not Asset, so the message can name
// both what was found and what was wanted.
void FailAssetType(const Asset& asset, std::string_view typeName, LoadContext& context, const FieldPath& path)
{
    context.Fail(&path, "the shared asset \"" + asset.name() + "\" is a " + DemangledTypeName(typeid(asset).name()) + ", expected a " +
                            std::string(typeName));
}

// Works like ReadAsset, but needs no class check after it, as templates have a single type.
bool ReadTemplate(const JsonValue& json, const Template*& value, LoadContext& context, const FieldPath& path)
{
    if (json.IsNull()) {
        value = nullptr;
        return true;
    }
    if (!json.IsString())
        return Expected("the name of a template", json, context, path);
    value = context.assets ? context.assets->FindTemplate(json.AsString()) : nullptr;
    if (!value) {
        context.Fail(&path, "no template named " + json.Describe());
        return false;
    }
    return true;
}

bool ReadCallbackList(const JsonValue& json, CallbackList& list, LoadContext& context, const FieldPath& path)
{
    if (!ExpectArray(json, context, path))
        return false;
    // The file's list replaces the calls already there, so an empty array leaves none. It is
    // cleared only once the value is known to be an array. If a later entry fails, the entries
    // before it stay in the list.
    list.Clear();
    for (size_t i = 0; i < json.size(); ++i) {
        const FieldPath element = path.Element(static_cast<int>(i));
        if (!ReadCall(json[i], list, context, element))
            return false;
    }
    return true;
}

// Reports the first key that is not in 'known' and stops there; if all keys are known it reports
// nothing. The fault's path ends in the offending key, so the message need not repeat it.
void FailUnknownKey(const JsonValue& json, const std::vector<std::string_view>& known, LoadContext& context,
                    const FieldPath& path)
{
    for (const auto& member : json.members()) {
        if (std::find(known.begin(), known.end(), member.first) != known.end())
            continue;
        const FieldPath field = path.Child(member.first);
        context.Fail(&field, known.empty() ? "unknown field (this has no fields)"
                                           : "unknown field (known: " + Joined(known) + ")");
        return;
    }
}

} // namespace field_reading
} // namespace engine
