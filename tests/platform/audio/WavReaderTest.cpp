/*
 * Builds WAV files byte by byte and checks that the reader takes the good ones and names the fault
 * in the bad ones. MakeWav turns a WavLayout into a complete file image; tests hand it to the
 * parser directly, or write it to a TempFolder when loading from disk or the clip library is under
 * test. Parsing reports a refusal through a null result and an error string, while loading from
 * disk logs it.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/WavReader.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// WAV numbers are stored low byte first: 22050, which is 0x5622, becomes 0x22 then 0x56.
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the four bytes come out in little-endian order whatever the machine: 44100
// gives 44 AC 00 00 in hex.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
// Writes exactly four characters and no terminator, so a tag must have at least four; that is why
// "fmt " carries a trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// The defaults describe a valid 16-bit mono PCM file without samples, so a test sets only what it
// cares about. The last two fields exist to produce files the reader must refuse.
struct WavLayout {
    // In WAV files 1 means integer PCM and 3 means floating point.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<uint8_t> data;
    bool dataFirst = false;
    // Added to the correct block alignment; anything but zero makes the header contradict itself.
    int blockAlignDelta = 0;
};

std::vector<uint8_t> MakeWav(const WavLayout& layout)
{
    std::vector<uint8_t> fmt;
    Put16(fmt, layout.format);
    Put16(fmt, layout.channels);
    Put32(fmt, layout.rate);
    // Bytes per second, 22050 * 1 * 16 / 8 = 44100 by default; the next field is the size of one
    // frame, 2 bytes by default.
    Put32(fmt, layout.rate * layout.channels * layout.bits / 8);
    Put16(fmt, static_cast<uint16_t>(layout.channels * layout.bits / 8 + layout.blockAlignDelta));
    Put16(fmt, layout.bits);
    std::vector<uint8_t> chunks;
    auto addChunk = [&](const char* tag, const std::vector<uint8_t>& body) {
        PutTag(chunks, tag);
        Put32(chunks, static_cast<uint32_t>(body.size()));
        chunks.insert(chunks.end(), body.begin(), body.end());
        // RIFF chunks start at even offsets. The pad byte is not counted in the chunk's size, so
        // "abc" is declared as 3 bytes and takes up 4.
        if (body.size() & 1u)
            chunks.push_back(0);
    };
    if (layout.dataFirst)
        addChunk("data", layout.data);
    addChunk("fmt ", fmt);
    addChunk("LIST", {'a', 'b', 'c'}); // an odd-sized chunk the reader must skip
    if (!layout.dataFirst)
        addChunk("data", layout.data);
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF size leaves out the tag and the size field itself but includes "WAVE", hence the 4.
    Put32(file, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(file, "WAVE");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

// A folder of its own for one test, removed with its contents on destruction. It must be created
// while a test is running, because its name includes that of the current test.
class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("slowfire_audio_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const auto file = path_ / name;
        // Binary mode keeps newline bytes from being translated on some platforms. The stream is a
        // temporary, so the file is closed and complete before its path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return file.string();
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(WavReaderTest, ReadsSixteenBitStereo)
{
    WavLayout layout;
    layout.channels = 2;
    layout.rate = 44100;
    // Samples are interleaved, left then right: frame 0 is 16384 and -32768, frame 1 is 0 and
    // 32767. Dividing by 32768 makes the lowest value exactly -1 and keeps the highest just under
    // 1.
    for (int16_t v : {int16_t(16384), int16_t(-32768), int16_t(0), int16_t(32767)})
        Put16(layout.data, static_cast<uint16_t>(v));
    std::string error;
    const auto clip = WavReader::Parse(MakeWav(layout), "shot", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "shot");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 32767.0f / 32768.0f);
}

TEST(WavReaderTest, ReadsEightBitMonoAroundItsMidpoint)
{
    WavLayout layout;
    layout.bits = 8;
    // Eight-bit samples are unsigned around 128, so 192 reads as 64 / 128 = 0.5. Three bytes also
    // make the chunk odd-sized, and its pad byte must not become a fourth frame.
    layout.data = {128, 192, 0};
    std::string error;
    const auto clip = WavReader::Parse(MakeWav(layout), "click", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 3);
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.5f); // mono reads the same on both sides
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
}

struct BadWav {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

// The data chunk still declares 4 bytes, but only 2 of them are left in the file.
std::vector<uint8_t> Truncated()
{
    WavLayout layout;
    layout.data = {1, 2, 3, 4};
    auto bytes = MakeWav(layout);
    bytes.resize(bytes.size() - 2);
    return bytes;
}

// Each entry departs from a readable file in one respect and carries the exact reason expected, so
// a refusal on other grounds fails the test.
std::vector<BadWav> BadFiles()
{
    WavLayout floatFormat;
    floatFormat.format = 3;
    // 32 bits is not supported either, so the expected reason also fixes that the format is
    // checked before the sample width.
    floatFormat.bits = 32;
    WavLayout threeChannels;
    threeChannels.channels = 3;
    WavLayout wideSamples;
    wideSamples.bits = 24;
    WavLayout dataFirst;
    dataFirst.data = {0, 0};
    dataFirst.dataFirst = true;
    WavLayout partialFrame;
    partialFrame.channels = 2;
    // A 16-bit stereo frame takes 4 bytes, so 3 cannot fill one.
    partialFrame.data = {0, 0, 0};
    WavLayout badAlign;
    badAlign.blockAlignDelta = 2;
    std::vector<uint8_t> noData = MakeWav(WavLayout{});
    // The image is 56 bytes long; cutting it to 48 drops the 8-byte header of the empty data
    // chunk.
    noData.resize(12 + 8 + 16 + 8 + 4); // RIFF header, fmt and LIST chunks only
    return {
        {"NotRiff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE file"},
        {"Empty", {}, "not a RIFF WAVE file"},
        {"Truncated", Truncated(), "chunk runs past the end of the file"},
        {"Float", MakeWav(floatFormat), "not uncompressed PCM"},
        {"ThreeChannels", MakeWav(threeChannels), "only mono and stereo are supported"},
        {"TwentyFourBits", MakeWav(wideSamples), "only 8 and 16 bits per sample are supported"},
        {"DataFirst", MakeWav(dataFirst), "data chunk before the format chunk"},
        {"PartialFrame", MakeWav(partialFrame), "data chunk holds a partial frame"},
        {"BadAlignment", MakeWav(badAlign), "block alignment does not match the format"},
        {"NoData", noData, "no data chunk"},
    };
}

class WavReaderRefusalTest : public testing::TestWithParam<BadWav> {};

TEST_P(WavReaderRefusalTest, RefusesWithAReason)
{
    std::string error;
    EXPECT_EQ(WavReader::Parse(GetParam().bytes, "bad", error), nullptr);
    EXPECT_EQ(error, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, WavReaderRefusalTest, testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadWav>& info) { return std::string(info.param.name); });

TEST(WavReaderTest, ABadFileOnDiskIsLoggedWithItsPath)
{
    TempFolder folder;
    const std::string path = folder.Write("broken.wav", {'R', 'I', 'F', 'F'});
    LogCapture log;
    EXPECT_EQ(WavReader::Load(path, "broken"), nullptr);
    EXPECT_TRUE(log.Contains(path + ": not a RIFF WAVE file"));
}

TEST(AudioClipLibraryTest, LoadsAClipByNameOnceAndLogsAMissingOneOnce)
{
    TempFolder folder;
    WavLayout layout;
    // Two 16-bit samples, 0 and 0x4000, so two mono frames.
    layout.data = {0, 0, 0, 64};
    folder.Write("footstep.wav", MakeWav(layout));
    AudioClipLibrary library(folder.path());
    AudioClip* clip = library.Get("footstep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 2);
    // The same pointer comes back, so a clip is shared between its users and not loaded anew.
    EXPECT_EQ(library.Get("footstep"), clip);

    LogCapture log;
    EXPECT_EQ(library.Get("scream"), nullptr);
    EXPECT_EQ(library.Get("scream"), nullptr);
    // The failure is remembered as well: the second request gives null again without another log
    // line.
    EXPECT_EQ(log.Count("scream.wav: cannot open the sound file"), 1);
}

TEST(AudioClipLibraryTest, RefusesNamesThatReachOutsideItsFolder)
{
    TempFolder folder;
    // The library's folder lies one level below the file, so the requested name would climb out of
    // it. The log line tells a refused name from a file that merely could not be opened.
    AudioClipLibrary library(folder.path() + "/sounds");
    folder.Write("secret.wav", MakeWav(WavLayout{}));
    LogCapture log;
    EXPECT_EQ(library.Get("../secret"), nullptr);
    EXPECT_TRUE(log.Contains("is not a plain file name"));
}

} // namespace
