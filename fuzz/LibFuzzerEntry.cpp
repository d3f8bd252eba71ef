// The libFuzzer entry of one target, named at build time (SLOWFIRE_FUZZ_TARGET): a broken
// property is reported and aborts, as a crash would.
#include "FuzzTargets.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const fuzzing::Target& Chosen()
{
    for (const fuzzing::Target& target : fuzzing::Targets())
        if (target.name == SLOWFIRE_FUZZ_TARGET)
            return target;
    std::fprintf(stderr, "no fuzz target named %s\n", SLOWFIRE_FUZZ_TARGET);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The game's own messages for refused input would drown libFuzzer's.
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzing::Target& target = Chosen();
    const std::string broken = target.check({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(target.name.size()), target.name.data(), broken.c_str());
        std::abort();
    }
    return 0;
}
