// Window event translation (offscreen video driver) and URL vetting.
#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/Window.h"

namespace {

using engine::sdl::InputEvent;
using engine::sdl::InputEventType;
using engine::sdl::IsOpenableUrl;

TEST(OpenUrl, OnlyPlainWebAddressesPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/`id`", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
    // Length is limited too: this address has 3020 characters, all of them harmless.
    EXPECT_FALSE(IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
    // OpenUrl applies the check itself and returns false, so a caller that skips IsOpenableUrl is
    // still refused.
    EXPECT_FALSE(engine::sdl::OpenUrl("file:///etc/passwd"));
}

class WindowEvents : public ::testing::Test {
  protected:
    // The driver is chosen before the window opens, because SDL reads the variable when video
    // starts. Without a window the test is skipped, so the test bodies may use window_ without
    // checking it.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        engine::sdl::WindowOptions options;
        options.width = 640;
        options.height = 360;
        window_ = engine::sdl::Window::Open(options, error);
        if (!window_) GTEST_SKIP() << "no window: " << error;
        window_->PollEvents();  // drop the startup events
    }

    // SDL copies the event into its queue, so passing the address of the parameter is fine.
    // PollEvents then returns everything queued, which is why SetUp empties the queue first.
    std::vector<InputEvent> Push(SDL_Event e) {
        SDL_PushEvent(&e);
        return window_->PollEvents();
    }

    std::unique_ptr<engine::sdl::Window> window_;
};

TEST_F(WindowEvents, KeysCarryReadableNames) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        const char* name;
    };
    const Case cases[] = {
        {SDLK_e, SDL_SCANCODE_E, "E"},
        {SDLK_w, SDL_SCANCODE_W, "W"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},
        {SDLK_F3, SDL_SCANCODE_F3, "F3"},
        {SDLK_F11, SDL_SCANCODE_F11, "F11"},
        {SDLK_F12, SDL_SCANCODE_F12, "F12"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space"},
    };
    for (const Case& c : cases) {
        // Zeroed so that fields not set below, such as the repeat flag, hold no stray values.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.scancode = c.scan;
        // Only the left shift bit is set: shift must be reported and ctrl must not.
        e.key.keysym.mod = KMOD_LSHIFT;
        const auto events = Push(e);
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].type, InputEventType::KeyDown);
        EXPECT_EQ(events[0].key, c.name);
        EXPECT_EQ(events[0].physicalKey, c.name);
        EXPECT_TRUE(events[0].shift);
        EXPECT_FALSE(events[0].ctrl);
    }
}

TEST_F(WindowEvents, PointerAndTouchArriveInPixels) {
    const glm::vec2 pixels(window_->PixelSize());
    // Mouse events come in window units. With 1280 pixels across 640 units the factor would be 2,
    // and x = 100 would arrive as 200.
    const glm::vec2 perUnit = pixels / glm::vec2(window_->WindowSize());

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    motion.motion.xrel = 4;
    motion.motion.yrel = -2;
    auto events = Push(motion);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::MouseMove);
    EXPECT_EQ(events[0].position, glm::vec2(100, 50) * perUnit);
    EXPECT_EQ(events[0].delta, glm::vec2(4, -2) * perUnit);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, so they are scaled by the full pixel
    // size and not by the per-unit factor: a quarter of 640 pixels is 160.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    finger.tfinger.fingerId = 7;
    events = Push(finger);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, InputEventType::TouchDown);
    EXPECT_EQ(events[0].position, glm::vec2(0.25f, 0.5f) * pixels);
    EXPECT_EQ(events[0].id, 7);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events = Push(quit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Quit);
}

TEST_F(WindowEvents, F11TogglesFullscreen) {
    InputEvent f11;
    f11.type = InputEventType::KeyDown;
    f11.key = "F11";
    const bool before = window_->IsFullscreen();
    // The return value says whether the key was used, so a caller can keep it from the game.
    EXPECT_TRUE(window_->HandleFullscreenKey(f11));
    EXPECT_NE(window_->IsFullscreen(), before);
    // The same event as before, now marked as a key repeat, must be ignored.
    f11.repeat = true;
    EXPECT_FALSE(window_->HandleFullscreenKey(f11)) << "held key must not flicker";
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = "E";
    EXPECT_FALSE(window_->HandleFullscreenKey(e));
}

}  // namespace
