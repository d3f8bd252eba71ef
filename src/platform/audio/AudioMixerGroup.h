#pragma once
#include <string>
#include <string_view>

namespace engine {

// A bus of the mixer that sources route to; its level and pitch come from the mixer's
// parameters. Owned by the AudioMixer, so pointers to it stay valid.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string_view name, int index, const AudioMixerGroup* parent)
        : name_(name), index_(index), parent_(parent)
    {
    }

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    const AudioMixerGroup* parent() const { return parent_; } // null for the general group

private:
    std::string name_;
    int index_;
    const AudioMixerGroup* parent_;
};

} // namespace engine
