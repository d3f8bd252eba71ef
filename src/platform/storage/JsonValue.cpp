/*
 * Holds one JSON value as a type tag plus a field for each kind, of which only the tagged one
 * counts. Typed reads check the tag and fall back, but Append, Set and AddMember do not, so the
 * caller must start from Array() or Object(). Objects are vectors of pairs searched from the
 * front, which keeps key order at the price of linear lookup.
 */
#include "platform/storage/JsonValue.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {
// AsString returns a reference, so its non-string case needs a string that outlives the call.
const std::string kEmpty;
constexpr size_t kDescribedStringLength = 40;
} // namespace

JsonValue::JsonValue(float value) : type_(Type::Float)
{
    // The shortest text that reads back as this float, read as a double: printing that double
    // gives the same short text again.
    char text[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double 0.1. to_chars writes no terminator, so printed.ptr marks the end.
    const auto printed = std::to_chars(text, text + sizeof(text), value);
    double wide = value;
    std::from_chars(text, printed.ptr, wide);
    float_ = wide;
}

JsonValue JsonValue::Array()
{
    JsonValue value;
    value.type_ = Type::Array;
    return value;
}

JsonValue JsonValue::Object()
{
    JsonValue value;
    value.type_ = Type::Object;
    return value;
}

double JsonValue::AsNumber(double fallback) const
{
    if (type_ == Type::Integer)
        return static_cast<double>(integer_);
    return type_ == Type::Float ? float_ : fallback;
}

const std::string& JsonValue::AsString() const { return IsString() ? string_ : kEmpty; }

size_t JsonValue::size() const
{
    if (IsArray())
        return items_.size();
    return IsObject() ? members_.size() : 0;
}

JsonValue& JsonValue::Append(JsonValue value)
{
    items_.push_back(std::move(value));
    // The reference holds until items_ next reallocates. DocumentBuilder can keep such pointers
    // because only its innermost open container grows.
    return items_.back();
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const Member& member : members_)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key)
{
    // Casting const away is allowed here because this object is not const.
    return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

JsonValue& JsonValue::Set(std::string_view key, JsonValue value)
{
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    members_.emplace_back(std::string(key), std::move(value));
    return members_.back().second;
}

JsonValue& JsonValue::AddMember(std::string key, JsonValue value)
{
    // A repeated key would be stored twice, and Find would only reach the first.
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

bool JsonValue::Remove(std::string_view key)
{
    const auto found = std::find_if(members_.begin(), members_.end(), [key](const Member& m) { return m.first == key; });
    if (found == members_.end())
        return false;
    members_.erase(found);
    return true;
}

std::string JsonValue::Describe() const
{
    switch (type_) {
    case Type::Null: return "null";
    case Type::Bool: return bool_ ? "true" : "false";
    case Type::Integer: return std::to_string(integer_);
    case Type::Float: {
        char text[32];
        const auto printed = std::to_chars(text, text + sizeof(text), float_);
        return std::string(text, printed.ptr);
    }
    case Type::String:
        // A string of 41 bytes shows its first 40 and then "...".
        if (string_.size() > kDescribedStringLength)
            return "\"" + string_.substr(0, kDescribedStringLength) + "...\"";
        return "\"" + string_ + "\"";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
    }
    return "null";
}

bool JsonValue::operator==(const JsonValue& other) const
{
    // Integer 1 and float 1.0 therefore differ.
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == other.bool_;
    case Type::Integer: return integer_ == other.integer_;
    case Type::Float: return float_ == other.float_;
    case Type::String: return string_ == other.string_;
    case Type::Array: return items_ == other.items_;
    // Members compare in order, so the same keys and values inserted in another order are unequal.
    case Type::Object: return members_ == other.members_;
    }
    return false;
}

} // namespace engine
