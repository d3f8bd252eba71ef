/*
 * Opens an SDL window with an OpenGL context and ImGui on top, passes its events to the input
 * source and swaps finished frames onto the screen. Open builds these layers in order and records
 * each one in GameWindowState; the destructor reads that record and takes down only what exists,
 * in reverse. PollEvents shows every event to FollowBackground and to the input source, then
 * passes on the current size. Overlay drawing has to sit between BeginOverlay and EndOverlay, and
 * ReadPixels has to come before Present.
 */
#include "platform/gfx/GameWindow.h"

#include "platform/core/Log.h"
#include "platform/input/SdlInputSource.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace engine {

// Filled step by step by Open, so after a failure partway the destructor still knows what there is
// to undo.
struct GameWindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    bool videoStarted = false;
};

namespace {

// The overlay's typeface, from the distribution's DejaVu fonts (scripts/install-deps.sh),
// rasterised large: texts are drawn at their canvas-scaled size, mostly below this.
constexpr const char* kOverlayFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kOverlayFontPixels = 48.0f;

// The file is probed with an ifstream first because ImGui may assert on a font file it cannot
// open. If the probe or the load fails, ImGui's built-in font is added at the same pixel size.
void AddOverlayFont(ImGuiIO& io)
{
    ImFontConfig font;
    font.SizePixels = kOverlayFontPixels;
    font.OversampleH = 2;
    if (std::ifstream(kOverlayFontFile) &&
        io.Fonts->AddFontFromFileTTF(kOverlayFontFile, kOverlayFontPixels, &font, io.Fonts->GetGlyphRangesDefault()))
        return;
    Debug::LogWarning(std::string("Window: no ") + kOverlayFontFile + ", texts use ImGui's own font");
    io.Fonts->AddFontDefault(&font);
}

// SDL reads these attributes while creating the window and the context, so they have to be set
// before SDL_CreateWindow.
void RequestCoreContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

} // namespace

GameWindow::GameWindow() : state_(std::make_unique<GameWindowState>()) {}

// The order matters: ImGui's OpenGL backend deletes its objects while the context still exists,
// and the context goes before its window.
GameWindow::~GameWindow()
{
    GameWindowState& s = *state_;
    if (s.imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (s.context)
        SDL_GL_DeleteContext(s.context);
    if (s.window)
        SDL_DestroyWindow(s.window);
    if (s.videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Starts video briefly to learn which driver SDL picks. SDL counts subsystem starts, so the
// matching quit leaves an already open window alone. If SDL settles on "offscreen" the answer is
// false, unless SDL_VIDEODRIVER itself says "offscreen".
bool GameWindow::DisplayAvailable()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // SDL falls back on drivers that show nothing; only an explicit request means one of them.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool showsNothing = driver == "offscreen" || driver == "dummy";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !showsNothing || (requested && driver == requested);
}

bool GameWindow::Open(std::string_view title, int width, int height)
{
    GameWindowState& s = *state_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: no display: ") + SDL_GetError());
        return false;
    }
    s.videoStarted = true;
    RequestCoreContext();
    // A string_view need not end in a zero, which SDL's C string does, hence the copy.
    const std::string name(title);
    s.window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!s.window) {
        Debug::LogError(std::string("Window: cannot open: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Debug::LogError(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the overlay is worth keeping between runs
    // The font has to be in the atlas before the first overlay frame, when the OpenGL backend
    // builds the atlas texture.
    AddOverlayFont(io);
    ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    s.imgui = true;
    return true;
}

bool GameWindow::PollEvents(SdlInputSource& input)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            open = false;
        FollowBackground(&event);
        input.HandleEvent(&event);
    }
    // Sent after the queue is drained, so a resize among these events is already counted.
    input.SetWindowSize(width(), height());
    return open;
}

// The last matching event wins: FOCUS_LOST followed by FOCUS_GAINED in one poll ends in the
// foreground. Other events leave the flag as it was.
void GameWindow::FollowBackground(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_APP_WILLENTERBACKGROUND)
        inBackground_ = true;
    else if (event.type == SDL_APP_DIDENTERFOREGROUND)
        inBackground_ = false;
    else if (event.type == SDL_WINDOWEVENT) {
        const Uint8 change = event.window.event;
        if (change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_FOCUS_LOST)
            inBackground_ = true;
        else if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_FOCUS_GAINED)
            inBackground_ = false;
    }
}

void GameWindow::SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

// Counted in drawable pixels, the unit of glViewport and glReadPixels.
int GameWindow::width() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int GameWindow::height() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

void GameWindow::BeginOverlay()
{
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void* GameWindow::OverlayDrawList() { return ImGui::GetForegroundDrawList(); }

void GameWindow::EndOverlay()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Reads the window's back buffer, so framebuffer 0 has to be bound; after a swap that buffer's
// content is undefined.
void GameWindow::ReadPixels(std::vector<uint8_t>& rgba) const
{
    const int w = width();
    const int h = height();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // OpenGL delivers the bottom row first. With h = 3, output rows 0, 1 and 2 come from rows 2, 1
    // and 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row, rgba.data() + y * row);
}

void GameWindow::Present() { SDL_GL_SwapWindow(state_->window); }

} // namespace engine
