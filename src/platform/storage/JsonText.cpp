#include "platform/storage/JsonText.h"

#include "platform/storage/JsonValue.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

namespace engine {

namespace {

// Deeper documents are refused: the tree is freed and written by recursion, and text from
// outside (a downloaded challenge list) must not be able to exhaust the stack.
constexpr size_t kMaxDepth = 256;

// Builds a JsonValue straight from the parser's events: one pass, no intermediate tree.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DocumentBuilder(JsonValue& root) : root_(root) {}

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool value) override { return Add(JsonValue(value)); }
    bool number_integer(number_integer_t value) override { return Add(JsonValue(static_cast<int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return Add(JsonValue(static_cast<double>(value)));
        return Add(JsonValue(static_cast<int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(JsonValue(value)); }
    bool string(string_t& value) override { return Add(JsonValue(std::move(value))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& key) override
    {
        if (stack_.back()->Find(key)) {
            duplicateKey_ = key;
            duplicatePath_ = OpenPath();
            return false;
        }
        key_ = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override
    {
        error_ = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> from "line".
        const size_t at = error_.find("line ");
        if (at != std::string::npos)
            error_ = error_.substr(at);
        return false;
    }

    std::string Error() const
    {
        if (!duplicateKey_.empty())
            return duplicatePath_ + ": key \"" + duplicateKey_ + "\" given twice";
        if (tooDeep_)
            return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return error_.empty() ? "malformed JSON" : error_;
    }

private:
    // "objects[3].components": where the innermost open container sits.
    std::string OpenPath() const
    {
        std::string path;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            const JsonValue& container = *stack_[i];
            if (container.IsArray())
                path += "[" + std::to_string(container.size() - 1) + "]";
            else
                path += (path.empty() ? "" : ".") + container.members().back().first;
        }
        return path.empty() ? "(top level)" : path;
    }

    bool Add(JsonValue value)
    {
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        JsonValue& parent = *stack_.back();
        if (parent.IsArray())
            parent.Append(std::move(value));
        else
            parent.AddMember(std::move(key_), std::move(value));
        return true;
    }
    bool Open(JsonValue container)
    {
        if (stack_.size() >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        if (stack_.empty()) {
            root_ = std::move(container);
            stack_.push_back(&root_);
            return true;
        }
        JsonValue& parent = *stack_.back();
        JsonValue& added = parent.IsArray() ? parent.Append(std::move(container))
                                            : parent.AddMember(std::move(key_), std::move(container));
        stack_.push_back(&added);
        return true;
    }
    bool Close()
    {
        stack_.pop_back();
        return true;
    }

    JsonValue& root_;
    std::vector<JsonValue*> stack_;
    std::string key_;
    std::string duplicateKey_;
    std::string duplicatePath_;
    bool tooDeep_ = false;
    std::string error_;
};

nlohmann::ordered_json ToOrdered(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return value.AsBool();
    case JsonValue::Type::Integer: return value.AsInteger();
    case JsonValue::Type::Float: return value.AsNumber();
    case JsonValue::Type::String: return value.AsString();
    case JsonValue::Type::Array: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const JsonValue& item : value.items())
            array.push_back(ToOrdered(item));
        return array;
    }
    case JsonValue::Type::Object: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.members())
            object[key] = ToOrdered(member);
        return object;
    }
    }
    return nullptr;
}

} // namespace

bool ParseJson(std::string_view text, JsonValue& out, std::string& error)
{
    JsonValue parsed;
    DocumentBuilder builder(parsed);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        error = builder.Error();
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string WriteJson(const JsonValue& value, int indent)
{
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    return ToOrdered(value).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
