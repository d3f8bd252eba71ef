#include "WindowLoop.h"

#include "AppOptions.h"
#include "Autoplay.h"
#include "FrameGatherer.h"
#include "FrameTimer.h"
#include "Game.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GameWindow.h"
#include "platform/gfx/GlRenderer.h"
#include "platform/gfx/PngFile.h"
#include "platform/gfx/SpriteTextures.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImGuiRenderer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace slowfire {
namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a dragged window, a breakpoint) is simulated as this long.
constexpr float kLongestFrameSeconds = 0.1f;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitForNextFrame(Clock::time_point frameStart, int targetFrameRate)
{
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

struct Session {
    engine::GameWindow window;
    engine::GlRenderer renderer;
    engine::DrawList frame;
    engine::UiDrawList widgets;
    engine::UiImGuiRenderer widgetRenderer;
    engine::SpriteTextures sprites;
    FrameTimer timer;
};

// The world from the main camera, then the widget tree over it.
void Draw(Session& s, const engine::World& world)
{
    const int width = s.window.width();
    const int height = s.window.height();
    FrameGatherer::Gather(world, s.frame);
    s.renderer.Render(s.frame, width, height);
    s.window.BeginOverlay();
    if (const auto* events = world.GetSystem<engine::EventSystem>()) {
        s.widgets.Build(*events);
        s.widgetRenderer.Draw(s.widgets, s.window.OverlayDrawList(), static_cast<float>(height));
    }
    s.window.EndOverlay();
}

} // namespace

int WindowLoop::Run(const AppOptions& options)
{
    auto session = std::make_unique<Session>();
    if (!session->window.Open("Slowfire", options.width, options.height) || !session->renderer.Initialize())
        return 1;
    session->sprites.Initialize();
    session->widgetRenderer.textures =
        engine::Delegate<void*(const engine::SpriteRef&)>::Bind(&session->sprites, &engine::SpriteTextures::Find);
    Game game(options.seed, options.dataDir, SoundOutput::Device);
    if (!game.Load())
        return 1;
    engine::World& world = game.world();
    engine::SdlInputSource sdlInput(world);
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay())
        autoplay = std::make_unique<Autoplay>(game, options.seed, options.autoplaySeconds);
    // Scripted runs step evenly, however long a frame takes to draw in software.
    const bool evenSteps = autoplay || options.frames > 0;
    session->frame.Reserve(1024, 4096, 1024);

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    int framesDrawn = 0;
    bool screenshotWritten = false;
    while (session->window.PollEvents(sdlInput)) {
        const Clock::time_point frameStart = Clock::now();
        const float realSeconds = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        session->window.SetSwapInterval(world.time.vSyncCount > 0 ? 1 : 0);
        game.SetScreenSize(session->window.width(), session->window.height());

        if (autoplay)
            autoplay->BeforeStep();
        game.Step(evenSteps ? Game::kFrameSeconds : std::min(realSeconds, kLongestFrameSeconds));
        if (autoplay)
            autoplay->AfterStep();

        const Clock::time_point drawStart = Clock::now();
        Draw(*session, world);
        ++framesDrawn;
        const bool lastFrame = (options.frames > 0 && framesDrawn >= options.frames) ||
                               (autoplay && autoplay->finished());
        if (lastFrame && !options.screenshotPath.empty())
            screenshotWritten = SaveScreenshot(session->window, options.screenshotPath);
        session->window.Present();
        if (options.bench)
            session->timer.Add(MillisecondsSince(drawStart));
        if (lastFrame)
            break;
        if (!options.bench)
            WaitForNextFrame(frameStart, world.time.targetFrameRate);
    }
    if (options.bench)
        session->timer.Print(session->window.width(), session->window.height());
    if (autoplay)
        autoplay->Report(std::chrono::duration<double>(Clock::now() - start).count());
    return options.screenshotPath.empty() || screenshotWritten ? 0 : 1;
}

} // namespace slowfire
