#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
class ClipPlayer;
}

namespace slowfire {

// The start screen's title: its animation comes after whatever plays first, and its sound
// plays once, when playSound turns true (set in data or by the animation).
class TitleManager : public engine::Component {
public:
    bool playSound = false;
    std::string animationName = "MainScreenGlitch";
    engine::Handle<engine::ClipPlayer> animationClip;
    bool isPlayed = false;

    void Start() override;
    void Update() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playSound", playSound);
        v.Field("animationName", animationName);
        v.Field("animationClip", animationClip);
    }

private:
    engine::Handle<engine::AudioSource> audioSource_;
};

} // namespace slowfire
