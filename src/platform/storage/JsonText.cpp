#include "platform/storage/JsonText.h"

#include "platform/storage/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Deeper documents are refused: the tree is freed and written by recursion, and text from
// outside (a downloaded challenge list) must not be able to exhaust the stack.
constexpr size_t kMaxDepth = 256;

// Hands the text to the parser a character at a time and counts what it has read, so a
// fault the builder finds itself (a repeated key, too deep a nesting) knows where it is.
class CountingReader {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingReader(const char* at, size_t* read) : at_(at), read_(read) {}
    reference operator*() const { return *at_; }
    CountingReader& operator++()
    {
        ++at_;
        ++*read_;
        return *this;
    }
    CountingReader operator++(int)
    {
        CountingReader before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingReader& other) const { return at_ == other.at_; }

private:
    const char* at_;
    size_t* read_;
};

// "line 3, column 7" of the character before 'offset', counted as the parser counts.
std::string Location(std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// Builds a JsonValue straight from the parser's events: one pass, no intermediate tree.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    DocumentBuilder(JsonValue& root, std::string_view text) : root_(root), text_(text) {}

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
        // A set per open object: a linear search of its keys would make a long object quadratic.
        if (!stack_.back().keys.insert(key).second)
            return Fail(read_, OpenPath() + ": key \"" + key + "\" given twice");
        key_ = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& ex) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." keeps its own
        // location; "[json.exception.out_of_range.406] number overflow ..." has none.
        const std::string what = ex.what();
        const size_t at = what.find("line ");
        if (at != std::string::npos) {
            error_ = what.substr(at);
            return false;
        }
        const size_t tag = what.find("] ");
        return Fail(position, tag == std::string::npos ? what : what.substr(tag + 2));
    }

    // Where the reader stands in the text: CountingReader moves it.
    size_t* cursor() { return &read_; }
    const std::string& error() const { return error_; }

private:
    struct OpenContainer {
        JsonValue* value;
        std::unordered_set<std::string> keys; // objects only
    };

    bool Fail(size_t offset, const std::string& what)
    {
        error_ = Location(text_, offset) + ": " + what;
        return false;
    }

    // "objects[3].components": where the innermost open container sits.
    std::string OpenPath() const
    {
        std::string path;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            const JsonValue& container = *stack_[i].value;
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
        JsonValue& parent = *stack_.back().value;
        if (parent.IsArray())
            parent.Append(std::move(value));
        else
            parent.AddMember(std::move(key_), std::move(value));
        return true;
    }
    bool Open(JsonValue container)
    {
        if (stack_.size() >= kMaxDepth)
            return Fail(read_, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (stack_.empty()) {
            root_ = std::move(container);
            stack_.push_back({&root_, {}});
            return true;
        }
        JsonValue& parent = *stack_.back().value;
        JsonValue& added = parent.IsArray() ? parent.Append(std::move(container))
                                            : parent.AddMember(std::move(key_), std::move(container));
        stack_.push_back({&added, {}});
        return true;
    }
    bool Close()
    {
        stack_.pop_back();
        return true;
    }

    JsonValue& root_;
    std::string_view text_;
    size_t read_ = 0;
    std::vector<OpenContainer> stack_;
    std::string key_;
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
    DocumentBuilder builder(parsed, text);
    const CountingReader first(text.data(), builder.cursor());
    const CountingReader last(text.data() + text.size(), builder.cursor());
    if (!nlohmann::json::sax_parse(first, last, &builder)) {
        error = builder.error();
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
