#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AudioClip;

// The game's sounds by name: "<folder>/<name>.wav", read on first use and kept. A name that
// is missing, unreadable or not a plain file name gives null, logged once.
class AudioClipLibrary {
public:
    // The folder defaults to $SLOWFIRE_CONTENT/sounds, or content/sounds.
    AudioClipLibrary();
    explicit AudioClipLibrary(std::string folder);
    ~AudioClipLibrary();

    AudioClip* Get(std::string_view name);
    const std::string& folder() const { return folder_; }
    // Reads from 'folder' from now on; clips already read stay.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_; // null: failed, already logged
};

} // namespace engine
