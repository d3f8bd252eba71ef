/*
 * Runs the game in a window until the player or a script ends it. Run opens a WindowSession, calls
 * Frame until it returns false, then Finish, which gives the exit code; Finish uses the game, so
 * it may only follow a successful Open. Within a frame, events and scripted taps go in first, then
 * the world steps, is drawn and is presented. The count of drawn frames ties together the taps,
 * the frame limit and the screenshot.
 */
#include "WindowLoop.h"

#include "AppOptions.h"
#include "Autoplay.h"
#include "FrameDrawer.h"
#include "FrameTimer.h"
#include "Game.h"
#include "MouseCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/gfx/GameWindow.h"
#include "platform/gfx/PngFile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace slowfire {
namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a dragged window, a breakpoint) is simulated as this long.
constexpr float kLongestFrameSeconds = 0.1f;
constexpr int kTapFinger = 7; // apart from the mouse's finger and the bot's

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitForNextFrame(Clock::time_point frameStart, int targetFrameRate)
{
    // Zero or less means no cap; 60 wakes the thread about 16.7 ms after the frame began, and a
    // frame already past that does not sleep.
    if (targetFrameRate <= 0)
        return;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(1.0 / targetFrameRate)));
}

bool SaveScreenshot(const engine::GameWindow& window, const std::string& path)
{
    std::vector<uint8_t> pixels;
    window.ReadPixels(pixels);
    return engine::PngFile::Write(path, window.width(), window.height(), pixels);
}

// Everything one window run holds. The window is made first and goes last, so the
// OpenGL objects and the world are gone before its context is.
class WindowSession {
public:
    explicit WindowSession(const AppOptions& options) : options_(options) {}

    bool Open();
    // One frame: input, a world step, drawing, the screenshot; false when the run is over.
    bool Frame();
    int Finish();

private:
    float NextStepSeconds();
    bool IsLastFrame() const;
    void FeedTaps();

    const AppOptions& options_;
    engine::GameWindow window_;
    FrameDrawer drawer_;
    FrameTimer timer_;
    // Declared before the inputs and the autoplay, which are built on it, so it is destroyed after
    // them.
    std::unique_ptr<Game> game_;
    std::unique_ptr<engine::SdlInputSource> sdlInput_;
    std::unique_ptr<MouseCapture> mouseCapture_;
    std::unique_ptr<engine::ScriptedInput> tapInput_;
    size_t nextTap_ = 0;
    bool tapDown_ = false;
    std::unique_ptr<Autoplay> autoplay_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastFrame_ = start_;
    int framesDrawn_ = 0;
    bool screenshotWritten_ = false;
};

bool WindowSession::Open()
{
    if (!window_.Open("Slowfire", options_.width, options_.height))
        return false;
    game_ = std::make_unique<Game>(options_.seed, options_.dataDir, SoundOutput::Device);
    if (!game_->Load() || !drawer_.Initialize(&game_->content()))
        return false;
    if (!options_.analyticsUrl.empty())
        game_->SendAnalyticsTo(options_.analyticsUrl);
    sdlInput_ = std::make_unique<engine::SdlInputSource>(game_->world());
    mouseCapture_ = std::make_unique<MouseCapture>(game_->world(), *sdlInput_);
    tapInput_ = std::make_unique<engine::ScriptedInput>(game_->world());
    if (options_.autoplay())
        autoplay_ = std::make_unique<Autoplay>(*game_, options_.seed, options_.autoplaySeconds);
    // Both clocks restart here, so the loading time counts neither in the first step nor in the
    // autoplay's report.
    start_ = lastFrame_ = Clock::now();
    return true;
}

bool WindowSession::Frame()
{
    if (!window_.PollEvents(*sdlInput_) || game_->quitRequested())
        return false;
    game_->world().SetApplicationPaused(window_.inBackground());
    const Clock::time_point frameStart = Clock::now();
    const engine::Time& time = game_->world().time;
    window_.SetSwapInterval(time.vSyncCount > 0 ? 1 : 0);
    game_->SetScreenSize(window_.width(), window_.height());
    if (autoplay_)
        autoplay_->BeforeStep();
    FeedTaps();
    game_->Step(NextStepSeconds());
    if (autoplay_)
        autoplay_->AfterStep();
    mouseCapture_->Update();

    const Clock::time_point drawStart = Clock::now();
    drawer_.Draw(game_->world(), window_);
    ++framesDrawn_;
    const bool last = IsLastFrame();
    // Saved before Present, because a swap may leave the back buffer's contents undefined.
    if (last && !options_.screenshotPath.empty())
        screenshotWritten_ = SaveScreenshot(window_, options_.screenshotPath);
    window_.Present();
    // A bench run times drawing, any screenshot and Present together, and skips the frame-rate
    // wait.
    if (options_.bench)
        timer_.Add(MillisecondsSince(drawStart));
    else
        WaitForNextFrame(frameStart, time.targetFrameRate);
    return !last;
}

// Scripted runs step evenly, however long a frame takes to draw in software; a person's
// run steps by the real time that passed.
float WindowSession::NextStepSeconds()
{
    const Clock::time_point now = Clock::now();
    const float realSeconds = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (autoplay_ || options_.frames > 0)
        return Game::kFrameSeconds;
    // A 0.25 s hitch steps the world by 0.1 s; the rest is dropped, not made up later.
    return std::min(realSeconds, kLongestFrameSeconds);
}

// A tap lands on its frame and lifts on the next.
void WindowSession::FeedTaps()
{
    // The lift comes before any new press, since the taps share one finger and may fall on
    // successive frames.
    if (tapDown_) {
        tapInput_->TouchUp(kTapFinger);
        tapDown_ = false;
    }
    // The frame being made is framesDrawn_ + 1, so a tap for frame 1 lands on the first. Only the
    // front tap is looked at: the list must be in frame order, and two taps for one frame land on
    // successive frames.
    if (nextTap_ >= options_.taps.size() || options_.taps[nextTap_].frame > framesDrawn_ + 1)
        return;
    const ScriptedTap& tap = options_.taps[nextTap_++];
    // Taps are fractions of the window with y measured from the top, while the touch point's y
    // runs upward: 0.25 in a window 720 high gives 540.
    const engine::Vector2 point{tap.x * static_cast<float>(window_.width()),
                                (1.0f - tap.y) * static_cast<float>(window_.height())};
    tapInput_->TouchDown(kTapFinger, point);
    tapDown_ = true;
}

bool WindowSession::IsLastFrame() const
{
    return (options_.frames > 0 && framesDrawn_ >= options_.frames) || (autoplay_ && autoplay_->finished());
}

int WindowSession::Finish()
{
    game_->Quit();
    if (options_.bench)
        timer_.Print(window_.width(), window_.height());
    if (autoplay_)
        autoplay_->Report(std::chrono::duration<double>(Clock::now() - start_).count());
    // A requested screenshot that was never written, as when the window is closed before the last
    // frame, makes the exit code 1.
    return options_.screenshotPath.empty() || screenshotWritten_ ? 0 : 1;
}

} // namespace

int WindowLoop::Run(const AppOptions& options)
{
    auto session = std::make_unique<WindowSession>(options);
    if (!session->Open())
        return 1;
    while (session->Frame()) {
    }
    return session->Finish();
}

} // namespace slowfire
