#pragma once
#include <string_view>

namespace engine {
class DataFolder;
}

namespace fuzzing {

// A data folder of its own for one target, under the temporary folder, kept for the run
// and removed at exit.
engine::DataFolder& RunFolder(std::string_view target);

} // namespace fuzzing
