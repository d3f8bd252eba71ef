/*
 * Serves clips by name from a cache, reading the WAV file on the first request. Failures are
 * cached as null, so a bad name is tried only once.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"

#include <cstdlib>

namespace engine {

namespace {

std::string DefaultFolder()
{
    // A variable that is set but empty counts as unset.
    const char* content = std::getenv("SLOWFIRE_CONTENT");
    return std::string(content && *content ? content : "content") + "/sounds";
}

// Sound names come from designer data; they must not reach outside the folder.
bool IsPlainName(std::string_view name)
{
    // "steps.left" passes, while "../steps", "a/b" and ".steps" do not.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.front() != '.';
}

} // namespace

AudioClipLibrary::AudioClipLibrary() : AudioClipLibrary(DefaultFolder()) {}
AudioClipLibrary::AudioClipLibrary(std::string folder) : folder_(std::move(folder)) {}
AudioClipLibrary::~AudioClipLibrary() = default;

AudioClip* AudioClipLibrary::Get(std::string_view name)
{
    // This also returns the null of an earlier failure, which is not retried even after SetFolder.
    if (const auto found = clips_.find(name); found != clips_.end())
        return found->second.get();
    std::unique_ptr<AudioClip> clip;
    if (IsPlainName(name))
        clip = WavReader::Load(folder_ + "/" + std::string(name) + ".wav", name);
    else
        Debug::LogError("Sound clip name \"" + std::string(name) + "\" is not a plain file name");
    // Taken before the move empties clip; the library keeps ownership, so callers must not delete
    // the result.
    AudioClip* raw = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return raw;
}

} // namespace engine
