#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Color.h"

#include <string>

namespace engine {
class AudioSource;
class Text;
}

namespace slowfire {

class SaveTemplate;

// The score of the game-over screen: levels completed in the run against the best run; a
// new best is kept in the save record, shown in its own colour and greeted with music. It
// reads the count before anything at game over clears it.
class UpdateHighscore : public engine::Component {
public:
    static constexpr float kMusicDelay = 2.25f;

    SaveTemplate* playerSave = nullptr;
    engine::Handle<engine::Text> scoreTextContainer;
    engine::Handle<engine::Text> highscoreTextContainer;
    engine::Handle<engine::Text> highscoreTitleContainer;
    engine::Handle<engine::AudioSource> source;
    std::string music;
    engine::Color newHighScoreColor = engine::Color::white();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("scoreTextContainer", scoreTextContainer);
        v.Field("highscoreTextContainer", highscoreTextContainer);
        v.Field("highscoreTitleContainer", highscoreTitleContainer);
        v.Field("source", source);
        v.Field("music", music);
        v.Field("newHighScoreColor", newHighScoreColor);
    }

    void Start() override;
    void UpdateScore();

private:
    void ShowNewRecord(int count);

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
