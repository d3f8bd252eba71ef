#pragma once
#include "platform/core/Asset.h"

#include <string_view>

namespace engine {

// A bus of the mixer that sources route to; its level and pitch come from the mixer's
// parameters. Owned by its AudioMixer, so pointers to it stay valid; designer data names
// it ("General", "Music", "SFX").
class AudioMixerGroup final : public Asset {
public:
    AudioMixerGroup(std::string_view name, int index, const AudioMixerGroup* parent) : index_(index), parent_(parent)
    {
        SetName(name);
    }

    int index() const { return index_; }
    const AudioMixerGroup* parent() const { return parent_; } // null for the general group

private:
    friend class AudioMixer; // sets the parent once the mixer's groups are in place

    int index_;
    const AudioMixerGroup* parent_;
};

} // namespace engine
