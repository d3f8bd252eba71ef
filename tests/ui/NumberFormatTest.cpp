/*
 * Checks that numbers become text without trailing zeros or exponents, and that whole values,
 * negative ones included, lose their decimal point.
 */
#include "ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NumberFormatTest, NumbersReadAsTheHudShowsThem)
{
    const std::vector<std::pair<float, std::string>> cases{
        {75.0f, "75"}, {37.5f, "37.5"}, {-1.0f, "-1"}, {100000.0f, "100000"}, {0.0f, "0"}, {0.25f, "0.25"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(slowfire::FormatNumber(value), text) << value;
}

} // namespace
