#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A JSON document in memory: null, bool, integer, float, string, array or object. Objects
// keep their keys in insertion order, so a file written from one keeps the order its
// format fixes. Text conversion is in JsonText.h.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Float, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    JsonValue(bool value) : type_(Type::Bool), bool_(value) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    JsonValue(I value) : type_(Type::Integer), integer_(static_cast<int64_t>(value))
    {
    }
    JsonValue(double value) : type_(Type::Float), float_(value) {}
    // Stored as the double that prints as the float's shortest form, so 0.1f is written "0.1"
    // and reads back as 0.1f.
    JsonValue(float value);
    JsonValue(std::string value) : type_(Type::String), string_(std::move(value)) {}
    JsonValue(std::string_view value) : type_(Type::String), string_(value) {}
    JsonValue(const char* value) : type_(Type::String), string_(value) {}

    static JsonValue Array();
    static JsonValue Object();

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsInteger() const { return type_ == Type::Integer; }
    // Integer or float.
    bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Float; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    // Each returns the fallback when the value is of another type.
    bool AsBool(bool fallback = false) const { return IsBool() ? bool_ : fallback; }
    int64_t AsInteger(int64_t fallback = 0) const { return IsInteger() ? integer_ : fallback; }
    double AsNumber(double fallback = 0.0) const;
    const std::string& AsString() const; // empty unless a string

    // Arrays.
    size_t size() const;
    const std::vector<JsonValue>& items() const { return items_; }
    const JsonValue& operator[](size_t index) const { return items_[index]; }
    JsonValue& Append(JsonValue value);

    // Objects.
    const std::vector<Member>& members() const { return members_; }
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // Replaces the value of an existing key in place, else appends the key.
    JsonValue& Set(std::string_view key, JsonValue value);
    // Appends without looking for the key: for readers that checked it is new.
    JsonValue& AddMember(std::string key, JsonValue value);
    bool Remove(std::string_view key);

    // A short description for error messages: "an integer", "the string \"thirty\"" ...
    std::string Describe() const;

    bool operator==(const JsonValue& other) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

} // namespace engine
