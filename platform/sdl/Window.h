#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 as a fallback).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/sdl/InputEvent.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Supermarket";
    int width = 1280;  // window units; the framebuffer may be larger on high-DPI screens
    int height = 720;
    bool fullscreen = false;  // borderless, at desktop resolution
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool preferGles = false;  // try OpenGL ES 3.0 first (desktop GL 3.3 core is the fallback)
};

class Window {
  public:
    // Opens the window and makes its GL context current. nullptr with `error` filled when
    // no window or no GL context can be had (e.g. no display).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

    struct Parts;  // SDL handles; Open() builds them
    explicit Window(std::unique_ptr<Parts> parts);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue. Also opens controllers as they are plugged in.
    std::vector<InputEvent> PollEvents();
    void Swap();

    glm::ivec2 PixelSize() const;   // framebuffer pixels
    glm::ivec2 WindowSize() const;  // window units (what the OS calls the window size)
    bool IsGles() const;

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Handles F11 and Alt+Enter; true when the event was one of those and was used.
    bool HandleFullscreenKey(const InputEvent& event);

    // Relative mouse mode for mouse look: cursor hidden, MouseMove deltas keep coming.
    bool SetPointerLocked(bool locked);
    bool PointerLocked() const;

    // Text input (TextInput events, on-screen keyboards) is off until a text field asks.
    void StartTextInput();
    void StopTextInput();

    bool SetVsync(bool on);
    void SetTitle(const std::string& title);
    SDL_Window* Native() const;

  private:
    glm::vec2 PixelsPerUnit() const;
    std::unique_ptr<Parts> parts_;
};

// Only absolute http:// and https:// addresses without spaces or control characters.
bool IsOpenableUrl(std::string_view url);
// Hands an address to the system's browser. Refuses anything IsOpenableUrl rejects.
bool OpenUrl(std::string_view url);

}  // namespace engine::sdl
