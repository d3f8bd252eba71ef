/*
 * Checks that JSON text and JsonValue trees turn into each other without loss, and that bad text
 * is refused with its position. Values go through WriteJson and back through ParseJson, which
 * returns false and fills an error text on failure. The rest covers limits: number ranges,
 * repeated keys, very large objects and nesting depth.
 */
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace engine;

namespace {

// For text that must be valid: a parse error fails the calling test with its message, and the test
// goes on with whatever value there is.
JsonValue Parsed(std::string_view text)
{
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(text, value, error)) << error;
    return value;
}

TEST(JsonTextTest, FloatsReadBackBitForBitAndPrintShort)
{
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        uint32_t pattern = bits(random);
        float value;
        std::memcpy(&value, &pattern, sizeof(value));
        // JSON has no way to write NaN or infinity, so those patterns are left out.
        if (!std::isfinite(value))
            continue;
        JsonValue array = JsonValue::Array();
        array.Append(JsonValue(value));
        const float back = static_cast<float>(Parsed(WriteJson(array, -1))[0].AsNumber());
        // Bytes are compared because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof(value)), 0) << WriteJson(array, -1);
    }
    JsonValue tenth = JsonValue::Array();
    tenth.Append(JsonValue(0.1f));
    tenth.Append(JsonValue(1.0f));
    // The float is printed with the fewest digits that read back as the same float, not as the
    // longer double it widens to. The ".0" keeps 1.0 from being read back as an integer.
    EXPECT_EQ(WriteJson(tenth, -1), "[0.1,1.0]");
}

TEST(JsonTextTest, ObjectsKeepTheirKeyOrder)
{
    JsonValue record = JsonValue::Object();
    record.Set("zulu", 1);
    record.Set("alpha", "two");
    record.Set("mike", JsonValue::Array());
    record.Set("zulu", 3); // replaced in place
    EXPECT_EQ(WriteJson(record, -1), R"({"zulu":3,"alpha":"two","mike":[]})");
    EXPECT_EQ(Parsed(R"({"b": 1, "a": {"d": null, "c": true}})").members()[0].first, "b");
    EXPECT_EQ(Parsed(WriteJson(record)), record);
}

TEST(JsonTextTest, MalformedTextSaysWhere)
{
    JsonValue value = JsonValue(5);
    std::string error;
    EXPECT_FALSE(ParseJson("{\n  \"a\": 1\n  \"b\": 2\n}", value, error));
    EXPECT_NE(error.find("line 3, column 5: syntax error while parsing object"), std::string::npos) << error;
    EXPECT_EQ(value, JsonValue(5)); // untouched
    EXPECT_FALSE(ParseJson(R"({"list": [{"x": 1, "x": 2}]})", value, error));
    // Column 22 is the closing quote of the second "x", and list[0] is the path to the object that
    // holds it.
    EXPECT_EQ(error, R"(line 1, column 22: list[0]: key "x" given twice)");
}

// Every refusal names its line and column, those the parser finds and those the reader adds.
TEST(JsonTextTest, EveryErrorSaysWhere)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"\": 1,\n \"\": 2}", R"(line 2, column 3: (top level): key "" given twice)"},
        {"[1,\n 1e400]", "line 2, column 6: number overflow parsing '1e400'"},
        {"{\"a\": -1e400}", "line 1, column 12: number overflow parsing '-1e400'"},
        {"[1] [2]", "line 1, column 5: syntax error while parsing value - unexpected '['; expected end of input"},
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {std::string(300, '['), "line 1, column 257: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        JsonValue value;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, value, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A set of the keys seen, not a search of the object for each key: 80,000 keys took
// eight seconds when each was looked for among those before it (bench/DataBench.cpp times it).
TEST(JsonTextTest, ObjectWithManyKeysKeepsThemAllAndFindsTheOneRepeated)
{
    constexpr int kKeys = 80000;
    // The text keeps its trailing comma. The first parse cuts it off and closes the object; the
    // second adds a repeated key after it.
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i)
        text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(text.substr(0, text.size() - 1) + "}", value, error)) << error;
    ASSERT_EQ(value.size(), static_cast<size_t>(kKeys));
    EXPECT_EQ(value.members().back().first, "key79999");
    EXPECT_EQ(value.members().back().second.AsInteger(), kKeys - 1);
    EXPECT_FALSE(ParseJson(text + "\"key12345\": 0}", value, error));
    EXPECT_NE(error.find(": (top level): key \"key12345\" given twice"), std::string::npos) << error;
}

TEST(JsonTextTest, DeepNestingIsRefusedNotFollowed)
{
    JsonValue value;
    std::string error;
    // Exactly 256 levels still parse. The far deeper text is refused at its 257th bracket, so the
    // depth of the input cannot exhaust the stack.
    const std::string deep = std::string(256, '[') + std::string(256, ']');
    EXPECT_TRUE(ParseJson(deep, value, error)) << error;
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(tooDeep, value, error));
    EXPECT_EQ(error, "line 1, column 257: nested deeper than 256 levels");
}

TEST(JsonTextTest, LargeAndNegativeIntegersStayIntegers)
{
    const JsonValue value = Parsed("[-9007199254740993, 18446744073709551615, 2.0]");
    // This is one beyond 2^53 in size, which a double cannot hold, so a detour through floating
    // point would change the last digit.
    EXPECT_EQ(value[0].AsInteger(), -9007199254740993);
    EXPECT_EQ(value[1].type(), JsonValue::Type::Float); // too big for an integer
    EXPECT_EQ(value[2].type(), JsonValue::Type::Float);
}

} // namespace
