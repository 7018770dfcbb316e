/*
 * Opens a window with an OpenGL context, wraps the SDL calls made on it and turns SDL events into
 * InputEvent values. Open builds everything inside a Parts and hands it to a Window once a context
 * exists, so a failure half way is cleaned up by the Parts destructor. PollEvents drains the SDL
 * queue, converts mouse and touch positions to framebuffer pixels, and opens or closes controllers
 * as they come and go. The free functions at the end check a web address and pass it to the
 * system.
 */
#include "platform/sdl/Window.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace engine::sdl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerCloser>;

// SDL reads these attributes when it creates a window and its context, so they must be set before
// each attempt. The reset clears what the attempt before left behind.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // Together with the major version this asks for GLES 3.0 or desktop GL 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws the 3D scene into its own buffers; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Buttons beyond the five known ones map to None; their events are still delivered.
MouseButton ToButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_X1:
            return MouseButton::X1;
        case SDL_BUTTON_X2:
            return MouseButton::X2;
        default:
            return MouseButton::None;
    }
}

}  // namespace

// Holds each SDL resource along with flags for the subsystems that did start, so the destructor
// can undo a partly finished Open.
struct Window::Parts {
    bool videoUp = false;
    bool controllersUp = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    std::map<SDL_JoystickID, ControllerPtr> controllers;

    ~Parts() {
        // Teardown runs against the order of creation: controllers close while their subsystem is
        // still up, the context goes before its window, and the subsystems are quit last.
        controllers.clear();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoUp) SDL_QuitSubSystem(kSubsystems);
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    auto parts = std::make_unique<Parts>();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = fmt::format("SDL video: {}", SDL_GetError());
        return nullptr;
    }
    // Set only after the init succeeded, so the destructor never quits a subsystem that did not
    // start.
    parts->videoUp = true;
    // Controllers are optional: a machine without joystick support still plays.
    parts->controllersUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string failures;
    // Tries the preferred API first and the other one second: with preferGles set, GLES and then
    // desktop GL. Each round makes a new window, because the attributes also affect how the window
    // itself is created.
    for (bool gles : {options.preferGles, !options.preferGles}) {
        SetContextAttributes(gles);
        // Sizes below 1 are raised to 1.
        parts->window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
        if (!parts->window) {
            // Messages from both attempts are collected, so the error explains why each API
            // failed.
            failures += fmt::format("{}window: {}. ", gles ? "GLES " : "", SDL_GetError());
            continue;
        }
        parts->context = SDL_GL_CreateContext(parts->window);
        if (parts->context) {
            parts->gles = gles;
            break;
        }
        // The SDL error is read before the window is destroyed, as later SDL calls may replace it.
        failures +=
            fmt::format("{} context: {}. ", gles ? "GLES 3.0" : "GL 3.3 core", SDL_GetError());
        SDL_DestroyWindow(parts->window);
        // Cleared so that Parts does not destroy the same window again if the next attempt fails.
        parts->window = nullptr;
    }
    if (!parts->context) {
        error = failures;
        return nullptr;
    }
    SDL_GL_MakeCurrent(parts->window, parts->context);
    auto window = std::make_unique<Window>(std::move(parts));
    // The swap interval belongs to the current context, so this has to come after
    // SDL_GL_MakeCurrent. A refusal is ignored and the window still opens.
    window->SetVsync(options.vsync);
    // SDL can start with text input switched on; turning it off means TextInput events wait for
    // StartTextInput.
    window->StopTextInput();
    return window;
}

Window::Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
Window::~Window() = default;

SDL_Window* Window::Native() const {
    return parts_->window;
}
bool Window::IsGles() const {
    return parts_->gles;
}
void Window::Swap() {
    SDL_GL_SwapWindow(parts_->window);
}

// The size in framebuffer pixels, which on a high-DPI display can be larger than WindowSize().
glm::ivec2 Window::PixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(parts_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(parts_->window, &w, &h);
    return {w, h};
}

glm::vec2 Window::PixelsPerUnit() const {
    const glm::ivec2 units = WindowSize();
    const glm::ivec2 pixels = PixelSize();
    // A window without area would mean dividing by zero, so the scale falls back to 1. Normally
    // 1600 pixels across 800 units give 2.
    if (units.x <= 0 || units.y <= 0) return glm::vec2(1.0f);
    return glm::vec2(pixels) / glm::vec2(units);
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(parts_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
    // kinds of fullscreen.
    return (SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::HandleFullscreenKey(const InputEvent& event) {
    // Auto-repeat is ignored, or holding the key would flip the mode back and forth. A true result
    // tells the caller that the key was used.
    if (event.type != InputEventType::KeyDown || event.repeat) return false;
    if (event.key == "F11" || (event.alt && event.key == "Return")) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

bool Window::SetPointerLocked(bool locked) {
    // Relative mode is a global SDL state rather than one of this window. While it is on, motion
    // is reported through the deltas.
    return SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0;
}

bool Window::PointerLocked() const {
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}
void Window::StartTextInput() {
    SDL_StartTextInput();
}
void Window::StopTextInput() {
    SDL_StopTextInput();
}

bool Window::SetVsync(bool on) {
    // Each branch returns whether the driver accepted an interval; the fallback to 1 runs only if
    // -1 was refused.
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive vsync where available, plain vsync otherwise.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(parts_->window, title.c_str());
}

std::vector<InputEvent> Window::PollEvents() {
    std::vector<InputEvent> events;
    // Mouse events come in window units. At a scale of 2, a pointer at (100, 50) is reported as
    // (200, 100). Both sizes are read once and used for the whole batch.
    const glm::vec2 scale = PixelsPerUnit();
    const glm::vec2 pixels(PixelSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent out;
        // A case that ends in break has its event appended below the switch; continue goes to the
        // next SDL event and drops this one.
        switch (e.type) {
            case SDL_QUIT:
                out.type = InputEventType::Quit;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                out.key = SDL_GetKeyName(e.key.keysym.sym);
                out.physicalKey = SDL_GetScancodeName(e.key.keysym.scancode);
                // Some keys have no name in the layout, so the position's name stands in.
                if (out.key.empty()) out.key = out.physicalKey;
                out.repeat = e.key.repeat != 0;
                // The modifiers come from the event itself, so they match the moment of the key
                // press even if polling happens later.
                const Uint16 mod = e.key.keysym.mod;
                out.shift = (mod & KMOD_SHIFT) != 0;
                out.ctrl = (mod & KMOD_CTRL) != 0;
                out.alt = (mod & KMOD_ALT) != 0;
                break;
            }
            case SDL_TEXTINPUT:
                out.type = InputEventType::TextInput;
                out.text = e.text.text;
                break;
            case SDL_MOUSEMOTION:
                out.type = InputEventType::MouseMove;
                out.position = glm::vec2(e.motion.x, e.motion.y) * scale;
                out.delta = glm::vec2(e.motion.xrel, e.motion.yrel) * scale;
                // SDL can send mouse events for a touch besides the finger events; the flag lets
                // handlers avoid counting one touch twice.
                out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                         : InputEventType::MouseButtonUp;
                out.position = glm::vec2(e.button.x, e.button.y) * scale;
                out.button = ToButton(e.button.button);
                out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEWHEEL: {
                out.type = InputEventType::MouseWheel;
                // With flipped scrolling SDL reports the opposite signs, and this turns them back:
                // a flipped y of -1 becomes 1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.delta = glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                out.fromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
                int x = 0, y = 0;
                // The position is where the pointer is when the event is polled, not one stored
                // with the wheel event.
                SDL_GetMouseState(&x, &y);
                out.position = glm::vec2(x, y) * scale;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.type = e.type == SDL_FINGERDOWN     ? InputEventType::TouchDown
                           : e.type == SDL_FINGERMOTION ? InputEventType::TouchMove
                                                        : InputEventType::TouchUp;
                // Finger coordinates are fractions of the window, so they are multiplied by the
                // full pixel size rather than by scale: 0.5 across 1920 pixels is 960.
                out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * pixels;
                out.delta = glm::vec2(e.tfinger.dx, e.tfinger.dy) * pixels;
                out.id = static_cast<std::int64_t>(e.tfinger.fingerId);
                out.value = e.tfinger.pressure;
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // In this event, which is a device index, while the other controller events carry
                // an instance id. The id is looked up here so the map key matches what they send.
                SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                if (!c) continue;
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                parts_->controllers[id] = ControllerPtr(c);
                out.type = InputEventType::ControllerAdded;
                out.id = id;
                const char* name = SDL_GameControllerName(c);
                out.key = name ? name : "controller";
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED:
                // Erasing the entry closes the controller. An id that was never opened erases
                // nothing, but the event is still reported.
                parts_->controllers.erase(e.cdevice.which);
                out.type = InputEventType::ControllerRemoved;
                out.id = e.cdevice.which;
                break;
            case SDL_CONTROLLERAXISMOTION: {
                out.type = InputEventType::ControllerAxis;
                const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
                const char* name = SDL_GameControllerGetStringForAxis(axis);
                out.key = name ? name : "";
                // The raw range is -32768 to 32767, so the lowest value divides to slightly less
                // than -1 and needs the clamp.
                out.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                out.id = e.caxis.which;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::ControllerButtonDown
                                                              : InputEventType::ControllerButtonUp;
                const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
                const char* name = SDL_GameControllerGetStringForButton(button);
                out.key = name ? name : "";
                out.id = e.cbutton.which;
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = InputEventType::WindowResized;
                        // The size is queried again because the event's own numbers are window
                        // units, not pixels.
                        out.size = PixelSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = InputEventType::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.type = InputEventType::FocusGained;
                        break;
                    default:
                        continue;
                }
                break;
            default:
                continue;
        }
        events.push_back(std::move(out));
    }
    return events;
}

// Accepts http and https addresses of up to 2048 bytes, with the scheme in any letter case and
// something that can begin a host right after it.
bool IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        // Requires at least one character after the prefix, which keeps the later read at
        // schemeLength in range.
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            // The cast matters because tolower is undefined for negative char values. The prefixes
            // have to be written in lower case.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    const std::size_t schemeLength = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() > 2048) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses control characters, spaces, quotes, backslashes and backticks; bytes above 0x7F
        // pass. An embedded null is refused too, so the C string made in OpenUrl is not cut short.
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    // There must be a host before any path, query or fragment.
    const char first = url[schemeLength];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    // A string_view need not end in a null, so a std::string copy supplies one and lives until the
    // call returns. True means the system took the request, not that a page has opened.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace engine::sdl
