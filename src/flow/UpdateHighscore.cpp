/*
 * Prints the run's completed-level count beside the saved best when the game-over score signal is
 * raised and, if the count is higher, overwrites the record, repaints the best in the new-record
 * colour and saves. Start only subscribes, so the labels keep their text until the signal comes.
 */
#include "flow/UpdateHighscore.h"

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

#include <string>

namespace slowfire {

namespace {

void Write(engine::Text* text, const std::string& value, engine::Color color)
{
    if (!text)
        return;
    text->SetText(value);
    text->color = color;
}

} // namespace

void UpdateHighscore::Start()
{
    // Without a GameManager or a score label at this point nothing is subscribed, and the record
    // is not updated either.
    if (GameManager::Instance() && scoreTextContainer)
        lifetime_.Add(GameManagerSignals::onGameOverScore, this, &UpdateHighscore::UpdateScore);
}

void UpdateHighscore::UpdateScore()
{
    const GameManager* game = GameManager::Instance();
    if (!game || !playerSave)
        return;
    const int count = game->LevelCompletedCount();
    Write(scoreTextContainer.Get(), std::to_string(count), engine::Color::white());
    Write(highscoreTextContainer.Get(), std::to_string(playerSave->highestLevelCompletedCount), engine::Color::white());
    Write(highscoreTitleContainer.Get(), "Highscore :", engine::Color::white());
    // Strictly greater, so equalling the record leaves it alone: with a best of 7, a count of 7
    // stays white and 8 becomes the new record.
    if (count > playerSave->highestLevelCompletedCount)
        ShowNewRecord(count);
}

void UpdateHighscore::ShowNewRecord(int count)
{
    playerSave->highestLevelCompletedCount = count;
    Write(highscoreTextContainer.Get(), std::to_string(count), newHighScoreColor);
    Write(highscoreTitleContainer.Get(), "New highscore !", newHighScoreColor);
    playerSave->Save();
    if (AudioManager* audio = AudioManager::Instance(); audio && !music.empty())
        audio->PlayDelayed(music, source.Get(), kMusicDelay, false, false);
}

} // namespace slowfire
