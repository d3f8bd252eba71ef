#pragma once
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// One fuzz target: takes any bytes, and returns what property they broke (empty when none).
// A crash, a leak or a hang is a finding too, caught by the sanitizers and libFuzzer.
struct Target {
    std::string_view name; // the folder of its seeds and regression inputs: fuzz/seeds/<name>
    std::string (*check)(std::string_view input);
};

// Every target, for the libFuzzer entry and for the suite's run over the kept inputs.
std::span<const Target> Targets();

// Parsed text writes and reads back as the same document.
std::string CheckJson(std::string_view input);
// A scene document builds in a fresh world through the game's types and runs a few frames;
// a refused one names the file.
std::string CheckContent(std::string_view input);
// A clip read from the bytes has one or two channels, a rate and samples from -1 to 1.
std::string CheckWav(std::string_view input);
// The settings store reads the file as a settings file and saves what reads back the same.
std::string CheckSettings(std::string_view input);
// The save record reads the bytes as its local file and saves what reads back the same.
std::string CheckSave(std::string_view input);

} // namespace fuzzing
