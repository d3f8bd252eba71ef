#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class LevelLoader;

// In the first scene: on its first frame the start screen (build index 1) replaces it.
class LoadMainMenu : public engine::Component {
public:
    static constexpr int kStartScreenIndex = 1;

    engine::Handle<LevelLoader> leveLoader;

    void Start() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("leveLoader", leveLoader);
    }
};

} // namespace slowfire
