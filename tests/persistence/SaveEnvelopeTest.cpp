/*
 * Checks the byte layout that wraps the save text: a fixed 22-byte head, the text length as a
 * varint of 7-bit groups, the text itself and one closing byte, 0x0B. Encode is compared with
 * bytes written out by hand, so an error shared by Encode and Decode would still show. Decode is
 * then given cut, patched and overlong input and must refuse it with a matching fault text.
 */
#include "persistence/SaveEnvelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using slowfire::SaveEnvelope;

namespace {

// The stream header and the string record's head, byte by byte.
const std::vector<unsigned char> kHead = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};

// Unsigned values are needed because a plain char may be signed, and 0xFF would then not compare
// equal.
std::vector<unsigned char> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Encoded(std::string_view text)
{
    std::string bytes;
    SaveEnvelope::Encode(text, bytes);
    return bytes;
}

// A text length and the exact bytes that must encode it, lowest 7 bits first.
struct LengthCase {
    size_t length;
    std::vector<unsigned char> varint;
};

class EnvelopeLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(EnvelopeLengthTest, TheLengthIsASevenBitVarintAndTheTextReadsBack)
{
    const std::string text(GetParam().length, 'a');
    const std::string bytes = Encoded(text);

    const std::vector<unsigned char> all = Bytes(bytes);
    // Checked first with ASSERT, since the slices below would run out of range on a shorter
    // result.
    ASSERT_EQ(all.size(), kHead.size() + GetParam().varint.size() + text.size() + 1);
    EXPECT_EQ(std::vector<unsigned char>(all.begin(), all.begin() + 22), kHead);
    EXPECT_EQ(std::vector<unsigned char>(all.begin() + 22, all.begin() + 22 + GetParam().varint.size()),
              GetParam().varint);
    EXPECT_EQ(all.back(), 0x0B);

    std::string_view read;
    std::string fault;
    ASSERT_TRUE(SaveEnvelope::Decode(bytes, read, fault)) << fault;
    EXPECT_EQ(read, text);
}

// The lengths sit on both sides of each step in varint size. For 200, the low 7 bits are 72, or
// 0x48; the continuation bit makes that 0xC8, and the remaining 1 follows as 0x01.
INSTANTIATE_TEST_SUITE_P(Edges, EnvelopeLengthTest,
                         testing::Values(LengthCase{0, {0x00}}, LengthCase{127, {0x7F}}, LengthCase{128, {0x80, 0x01}},
                                         LengthCase{200, {0xC8, 0x01}}, LengthCase{16383, {0xFF, 0x7F}},
                                         LengthCase{16384, {0x80, 0x80, 0x01}}));

// The text is shorter than 128 bytes, so its length fits the single byte at offset 22. The 24
// extra bytes are the head of 22, that length byte and the end byte.
TEST(SaveEnvelopeTest, ALengthCountsBytesNotLetters)
{
    const std::string text = "{\"username\": \"Bytéreaver ☃\"}"; // é is 2 bytes, ☃ is 3
    const std::string bytes = Encoded(text);
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]), text.size());
    EXPECT_EQ(bytes.size(), text.size() + 24);
    std::string_view read;
    std::string fault;
    ASSERT_TRUE(SaveEnvelope::Decode(bytes, read, fault));
    EXPECT_EQ(read, text);
}

// A text of 300 needs a two-byte length, so the cuts fall in the head, inside the length, in the
// text and just before the end byte.
TEST(SaveEnvelopeTest, AFileCutAtAnyOffsetIsRefused)
{
    const std::string whole = Encoded(std::string(300, 'x'));
    for (size_t size = 0; size < whole.size(); ++size) {
        std::string_view read;
        std::string fault;
        EXPECT_FALSE(SaveEnvelope::Decode(std::string_view(whole).substr(0, size), read, fault)) << size;
        EXPECT_FALSE(fault.empty()) << size;
    }
}

struct DamageCase {
    const char* name;
    std::string bytes;
    const char* fault;
};

// Takes its argument by value, so the shared kTen stays intact from case to case.
std::string Patched(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

class EnvelopeDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(EnvelopeDamageTest, IsRefusedWithItsFault)
{
    std::string_view read;
    std::string fault;
    EXPECT_FALSE(SaveEnvelope::Decode(GetParam().bytes, read, fault));
    EXPECT_EQ(fault, GetParam().fault);
}

// Base for the damage cases: bytes 0 to 21 are the head, byte 22 is the length 10, then come ten
// digits and the end byte.
const std::string kTen = Encoded("0123456789");

// After the length byte 11 bytes remain, ten digits and the end byte. A length of 11 would take
// the end byte as text and is refused as too long; a length of 9 leaves one byte over.
INSTANTIATE_TEST_SUITE_P(
    Damage, EnvelopeDamageTest,
    testing::Values(
        DamageCase{"ZeroBytes", "", "the file is empty"},
        DamageCase{"PlainJson", "{\"netcoinSaved\": 5}", "the file does not start with the save header"},
        DamageCase{"OtherVersion", Patched(kTen, 9, 2), "the file does not start with the save header"},
        DamageCase{"LengthPastTheEnd", Patched(kTen, 22, 11), "the text length runs past the end of the file"},
        DamageCase{"LengthShort", Patched(kTen, 22, 9), "bytes follow the end of the record"},
        DamageCase{"NoEndByte", Patched(kTen, kTen.size() - 1, 0x0C), "the file does not end with the end-of-message byte"},
        DamageCase{"TrailingBytes", kTen + '\x0B', "bytes follow the end of the record"},
        DamageCase{"SixByteLength", std::string(kTen, 0, 22) + "\x80\x80\x80\x80\x80\x01" + "x\x0B",
                   "the text length is no 32-bit length of at most 5 bytes"},
        DamageCase{"LengthPast31Bits", std::string(kTen, 0, 22) + "\xFF\xFF\xFF\xFF\x08" + "x\x0B",
                   "the text length is no 32-bit length of at most 5 bytes"},
        DamageCase{"CutInsideTheLength", std::string(kTen, 0, 22) + "\x80", "the file ends inside the text length"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The last group adds 7 times 2^28 to the 2^28 - 1 of the first four, giving 2^31 - 1. A final
// 0x08 would give a value above that limit. The fault shows that the length itself passed.
TEST(SaveEnvelopeTest, AFiveByteLengthOfTheLargest31BitValueIsAccepted)
{
    // Only the length is read before the end is checked: the text is not there.
    const std::string bytes = std::string(kTen, 0, 22) + "\xFF\xFF\xFF\xFF\x07";
    std::string_view read;
    std::string fault;
    EXPECT_FALSE(SaveEnvelope::Decode(bytes, read, fault));
    EXPECT_EQ(fault, "the text length runs past the end of the file");
}

} // namespace
