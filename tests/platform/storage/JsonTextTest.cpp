#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace engine;

namespace {

JsonValue Parsed(std::string_view text)
{
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(text, value, error)) << error;
    return value;
}

TEST(JsonTextTest, FloatsReadBackBitForBitAndPrintShort)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        uint32_t pattern = bits(random);
        float value;
        std::memcpy(&value, &pattern, sizeof(value));
        if (!std::isfinite(value))
            continue;
        JsonValue array = JsonValue::Array();
        array.Append(JsonValue(value));
        const float back = static_cast<float>(Parsed(WriteJson(array, -1))[0].AsNumber());
        ASSERT_EQ(std::memcmp(&back, &value, sizeof(value)), 0) << WriteJson(array, -1);
    }
    JsonValue tenth = JsonValue::Array();
    tenth.Append(JsonValue(0.1f));
    tenth.Append(JsonValue(1.0f));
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
    EXPECT_EQ(error, R"(list[0]: key "x" given twice)");
    EXPECT_FALSE(ParseJson("", value, error));
    EXPECT_FALSE(ParseJson("[1] [2]", value, error));
}

TEST(JsonTextTest, DeepNestingIsRefusedNotFollowed)
{
    JsonValue value;
    std::string error;
    const std::string deep = std::string(256, '[') + std::string(256, ']');
    EXPECT_TRUE(ParseJson(deep, value, error)) << error;
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(tooDeep, value, error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
}

TEST(JsonTextTest, LargeAndNegativeIntegersStayIntegers)
{
    const JsonValue value = Parsed("[-9007199254740993, 18446744073709551615, 2.0]");
    EXPECT_EQ(value[0].AsInteger(), -9007199254740993);
    EXPECT_EQ(value[1].type(), JsonValue::Type::Float); // too big for an integer
    EXPECT_EQ(value[2].type(), JsonValue::Type::Float);
}

} // namespace
