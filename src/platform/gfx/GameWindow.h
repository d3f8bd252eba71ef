#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SdlInputSource;
struct GameWindowState;

// The desktop window: SDL2 with an OpenGL 3.3 core context and Dear ImGui set up on it.
// A frame goes PollEvents, draw with OpenGL, BeginOverlay, ImGui drawing, EndOverlay,
// optionally ReadPixels, Present.
class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // True when a window could be opened here (a display server answers).
    static bool DisplayAvailable();

    // Opens a resizable window of 'width' x 'height' pixels; false (logged) on failure.
    bool Open(std::string_view title, int width, int height);
    // Hands every pending event to 'input'; false once the window was asked to close.
    bool PollEvents(SdlInputSource& input);
    // Minimised, without the focus, or sent to the background by the system.
    bool inBackground() const { return inBackground_; }
    // 0 off, 1 wait for the vertical blank.
    void SetSwapInterval(int interval);

    int width() const;
    int height() const;

    // The ImGui frame in which the overlay (the widget tree) is drawn over the picture.
    void BeginOverlay();
    // The ImDrawList (as void*, ImGui stays out of headers) drawn over the picture;
    // between BeginOverlay and EndOverlay.
    void* OverlayDrawList();
    void EndOverlay();
    // The picture as drawn so far, top row first, 4 bytes a pixel; call before Present.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    void Present();

private:
    void FollowBackground(const void* sdlEvent);

    std::unique_ptr<GameWindowState> state_;
    bool inBackground_ = false;
};

} // namespace engine
