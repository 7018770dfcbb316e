// The window client end to end: pictures of a scene and of the game's main menu, window events
// reaching the game, and sound through the device. Runs on the display in $DISPLAY (CTest
// starts a virtual one) or, without one, on SDL's offscreen driver.
#include "content/Game.h"
#include "platform/client/SdlAudioBackend.h"
#include "platform/client/WindowClient.h"
#include "platform/engine/audio/SoundSynth.h"
#include "platform/gfx/Image.h"
#include "platform/scene/MeshRenderer.h"
#include "tests/client/StoreFixture.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <random>
#include <set>

// LeakSanitizer looks this function up by its exact name, hence the C linkage. Each line of the
// returned text is one pattern, and a leak is ignored when a pattern matches a function, source
// file or module in its allocation stack. In a build without the sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
    // Mesa's software rasteriser keeps some start-up allocations until exit.
    return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libglapi.so\nleak:swrast_dri.so\n"
           "leak:libgallium\nleak:libLLVM\nleak:libX11\nleak:libasound\n";
}

namespace {

namespace fs = std::filesystem;
using engine::client::ClientMode;
using engine::client::ClientOptions;
using engine::client::WindowClient;

// Owns a scratch directory for one test. The tests declare it before the Engine, so at the end of
// a scope the engine goes first and its data directory is removed after it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        // The random number keeps test processes that run side by side from sharing a directory,
        // and so from counting or deleting one another's files.
        path = fs::temp_directory_path() / ("sm-client-test-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Returns null after recording a failure. ADD_FAILURE does not stop the test, so callers must
// follow with ASSERT_TRUE before they use the client.
std::unique_ptr<WindowClient> OpenClient(bool audio = false) {
    // Has to come before Open, because SDL picks its video driver when video starts. The final 1
    // overwrites a value already in the environment.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ClientOptions o;
    o.audio = audio;
    o.vsync = false;
    // The tests use fixed pixel positions and expect a picture 1280 wide, so the window must not
    // be given a denser drawing surface.
    o.highDpi = false;
    std::string error;
    auto c = WindowClient::Open(o, error);
    if (!c) ADD_FAILURE() << "no window: " << error;
    return c;
}

engine::EngineConfig Config(const fs::path& dataDir) {
    engine::EngineConfig cfg;
    cfg.headless = false;
    // Screenshots taken with F12 land under this directory, which is how the key test finds them.
    cfg.dataDir = dataDir;
    return cfg;
}

// Pixels close to a colour (each channel within `tol`).
double Share(const engine::gfx::Image& img, glm::ivec3 rgb, int tol = 8) {
    std::size_t n = 0;
    // Four bytes a pixel, in the order red, green, blue, alpha. The i + 3 bound keeps the reads
    // below inside the buffer even if its length is not a multiple of four.
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // The bytes widen to int before the subtraction, so a difference may be negative. With a
        // target of 94 and a tolerance of 8, values from 86 to 102 pass. Alpha is not compared.
        if (std::abs(img.rgba[i] - rgb.r) <= tol && std::abs(img.rgba[i + 1] - rgb.g) <= tol &&
            std::abs(img.rgba[i + 2] - rgb.b) <= tol)
            ++n;
    }
    // A fraction from 0 to 1, not a percentage. An empty image would give 0 / 0, so the caller
    // asserts that there is a picture first.
    return static_cast<double>(n) / static_cast<double>(img.width * img.height);
}

// Goes through a file and back, so saving and loading are both exercised. A failed save is
// recorded but does not stop the test; the caller's own check on the image does that.
engine::gfx::Image Shot(WindowClient& c, const fs::path& file) {
    std::string err;
    EXPECT_TRUE(c.Screenshot(file, err)) << err;
    return engine::gfx::LoadImageFile(file.string());
}

engine::MeshRenderer& Shape(engine::World& w, engine::PrimitiveShape s, glm::vec3 pos,
                            glm::vec3 size, glm::vec4 colour) {
    auto& go = w.CreateObject("Shape");
    go.transform().localPosition = pos;
    auto& mr = go.AddComponent<engine::MeshRenderer>();
    mr.shape = s;
    // The size goes into the renderer's scale; the transform gets a position and nothing else.
    mr.scale = size;
    mr.color = colour;
    return mr;
}

TEST(ClientWindow, SceneIsUprightUnmirroredAndSolid) {
    auto client = OpenClient();
    ASSERT_TRUE(client);
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    auto& camGo = eng.world().CreateObject("Main Camera");
    camGo.tag = "MainCamera";
    // Level with the boxes and five units in front of them, with no rotation set, so the checks
    // rely on the default view being along +Z.
    camGo.transform().localPosition = {0.f, 1.f, -5.f};
    auto& cam = camGo.AddComponent<engine::Camera>();
    // Black fails every colour check below, so a shape that was not drawn cannot pass by showing
    // the background.
    cam.backgroundColor = {0.f, 0.f, 0.f, 1.f};
    using engine::PrimitiveShape;
    // Red on +X, blue on -X, a yellow roof above; a green ball inside a white box in the middle.
    Shape(eng.world(), PrimitiveShape::Box, {2.f, 1.f, 0.f}, glm::vec3(0.8f), {1, 0, 0, 1});
    Shape(eng.world(), PrimitiveShape::Box, {-2.f, 1.f, 0.f}, glm::vec3(0.8f), {0, 0, 1, 1});
    Shape(eng.world(), PrimitiveShape::Box, {0.f, 2.4f, 0.f}, {3.f, 0.3f, 0.8f}, {1, 1, 0, 1});
    Shape(eng.world(), PrimitiveShape::Box, {0.f, 1.f, 0.f}, glm::vec3(1.2f), {1, 1, 1, 1});
    Shape(eng.world(), PrimitiveShape::Sphere, {0.f, 1.f, 0.f}, glm::vec3(0.8f), {0, 1, 0, 1});

    client->Attach(eng, ClientMode::Script);
    // The quality changes while the client stays attached, so the second round also covers
    // switching level in a running window. Both rounds must meet the same colour limits.
    for (int quality : {0, 2}) {
        eng.app().qualityLevel = quality;
        for (int i = 0; i < 3; ++i) eng.Frame(1.f / 60.f);
        const auto img = Shot(*client, dir.path / "scene.png");
        ASSERT_EQ(img.width, 1280);
        // Finds the pixel through the game camera's own projection and reads it from the picture.
        // If the renderer mirrored the scene, the lookup for red would land on the blue box; if it
        // drew it upside down, the roof would be missed.
        auto at = [&](glm::vec3 p) {
            const glm::vec3 s = cam.WorldToScreenPoint(p);
            return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        const auto red = at({2.f, 1.f, -0.3f}), blue = at({-2.f, 1.f, -0.3f});
        const auto roof = at({0.f, 2.4f, -0.3f}), middle = at({0.f, 1.f, -0.5f});
        // 640 is the middle of the 1280 pixel width. This checks the camera's arithmetic, while
        // the colours check what was drawn.
        EXPECT_GT(cam.WorldToScreenPoint({2.f, 1.f, 0.f}).x, 640.f) << "+X is to the right";
        EXPECT_TRUE(red.r > 120 && red.g < 60 && red.b < 60) << "quality " << quality;
        EXPECT_TRUE(blue.b > 120 && blue.r < 60 && blue.g < 60) << "quality " << quality;
        EXPECT_TRUE(roof.r > 120 && roof.g > 120 && roof.b < 60) << "quality " << quality;
        // Seen from outside the white box hides the ball; turned inside out it would show it.
        EXPECT_TRUE(middle.r > 150 && middle.g > 150 && middle.b > 150)
            << "quality " << quality << ": " << int(middle.r) << "," << int(middle.g) << ","
            << int(middle.b);
        // The faces towards the camera are lit: brighter than the unlit parts of the shapes.
        EXPECT_GT(red.r, 150);
    }
    // The client was declared first and outlives the engine, so it has to let go while the engine
    // still exists.
    client->Detach();
}

TEST(MainMenuWindow, ShowsARealMenu) {
    auto client = OpenClient();
    ASSERT_TRUE(client);
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    game::Boot(eng);
    client->Attach(eng, ClientMode::Script);
    // Thirty steps of 1/60 s give the menu half a second of game time before the picture.
    for (int i = 0; i < 30; ++i) eng.Frame(1.f / 60.f);
    const auto img = Shot(*client, dir.path / "menu.png");
    ASSERT_FALSE(img.Empty());
    std::set<std::uint32_t> colours;
    // Samples every seventh pixel to keep the set small to build. As 1280 leaves a remainder of 6
    // when divided by 7, the sampled columns shift by one from row to row instead of forming fixed
    // stripes.
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7)
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 100u) << "a picture, not a flat fill";
    EXPECT_GT(Share(img, {94, 200, 242}), 0.25) << "the sky-blue menu background";
    EXPECT_GT(Share(img, {46, 134, 222}), 0.05) << "the top bar";
    EXPECT_GT(Share(img, {67, 196, 101}), 0.01) << "the green Play button";
    EXPECT_GT(Share(img, {255, 255, 255}, 4), 0.03) << "white panels and text";
    // Thin letters have few pixels of the pure colour, so the tolerance is wide and the share
    // small: 0.001 of 1280 x 720 is about 922 pixels.
    EXPECT_GT(Share(img, {43, 45, 66}, 24), 0.001) << "dark text on the pills";
    // Here the engine shuts down with the client still attached, so Detach must also work on an
    // engine that has already been shut down.
    eng.Shutdown();
    client->Detach();
}

// SDL events pushed into the queue as a person would make them.
void PushKey(SDL_Scancode code, bool down) {
    // Zeroing the event leaves the repeat count at 0, so it counts as a fresh press and not as a
    // held key repeating.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    // The key code is derived from the scancode through the current keyboard layout, so the two
    // fields agree whichever one the reader uses.
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

TEST(ClientWindow, WindowEventsReachTheGameAndF12TakesAPicture) {
    auto client = OpenClient();
    ASSERT_TRUE(client);
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    store_fixture::RegisterFloorTile(eng);
    store_fixture::BuildStore(eng.world(), 5, 30);
    client->Attach(eng, ClientMode::Play);
    eng.Frame(1.f / 60.f);

    // No key is released before the checks, so the axis and the button must still read as held
    // after the second frame.
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_E, true);
    PushKey(SDL_SCANCODE_F12, true);
    eng.Frame(1.f / 60.f);  // the end of this frame reads the events
    eng.Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(eng.input().GetAxis("Vertical"), 1.f);
    EXPECT_TRUE(eng.input().GetButton("Action"));
    EXPECT_TRUE(eng.log().Contains("screenshot saved: " + (dir.path / "screenshots").string()));
    std::size_t pictures = 0;
    for (const auto& f : fs::directory_iterator(dir.path / "screenshots")) {
        EXPECT_EQ(f.path().extension(), ".png");
        EXPECT_FALSE(engine::gfx::LoadImageFile(f.path().string()).Empty());
        ++pictures;
    }
    // F12 stays down over two frames, yet one press must give exactly one picture.
    EXPECT_EQ(pictures, 1u);

    PushKey(SDL_SCANCODE_W, false);
    PushKey(SDL_SCANCODE_E, false);
    PushKey(SDL_SCANCODE_F3, true);
    // Two frames again: the first takes in the events at its end, the second lets the game see
    // them.
    eng.Frame(1.f / 60.f);
    eng.Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(eng.input().GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(eng.input().GetButton("Action"));
    EXPECT_TRUE(client->showStats);
    EXPECT_GT(client->stats().drawCalls, 0);
    EXPECT_LE(client->stats().drawCalls, 150) << "instancing keeps the store cheap";

    // A script in the window: real keys no longer steer the game.
    client->Attach(eng, ClientMode::Script);
    PushKey(SDL_SCANCODE_W, true);
    eng.Frame(1.f / 60.f);
    eng.Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(eng.input().GetAxis("Vertical"), 0.f);
    client->Detach();
}

// Walking leaves the pointer where it is until a click into the store takes the mouse for
// looking (that click does nothing else); Tab frees it for the on-screen buttons and takes it
// again; a screen coming and going leaves it free.
TEST(ClientWindow, WalkingTakesTheMouseAndTabFreesIt) {
    auto client = OpenClient();
    ASSERT_TRUE(client);
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    store_fixture::RegisterFloorTile(eng);
    store_fixture::BuildStore(eng.world(), 0, 4);
    client->Attach(eng, ClientMode::Play);
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->window().PointerLocked());
    // The game asks for the mouse here; the window grants it later, on a click.
    eng.app().pointerLocked = true;
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->window().PointerLocked()) << "the pointer waits where it is";

    auto clickStore = [&] {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = SDL_PRESSED;
        // The middle of the 1280 x 720 window.
        click.button.x = 640;
        click.button.y = 360;
        SDL_PushEvent(&click);
        click.type = SDL_MOUSEBUTTONUP;
        click.button.state = SDL_RELEASED;
        SDL_PushEvent(&click);
        // Press and release are queued together, so the button may be down for a single frame.
        // Looking after each of the three frames catches it whichever one that is.
        bool action = false;
        for (int i = 0; i < 3; ++i) {
            eng.Frame(1.f / 60.f);
            action = action || eng.input().GetButton("Action");
        }
        return action;
    };
    auto tab = [&] {
        PushKey(SDL_SCANCODE_TAB, true);
        PushKey(SDL_SCANCODE_TAB, false);
        eng.Frame(1.f / 60.f);
        eng.Frame(1.f / 60.f);
    };
    EXPECT_FALSE(clickStore()) << "the click that takes the mouse does nothing else";
    // Locking the pointer needs SDL's relative mouse mode, which some video drivers lack. The
    // checks above hold without it; those below do not.
    if (!client->window().PointerLocked()) GTEST_SKIP() << "no relative mouse on this driver";
    tab();
    EXPECT_FALSE(client->window().PointerLocked()) << "Tab frees the pointer";
    tab();
    EXPECT_TRUE(client->window().PointerLocked()) << "and takes the mouse again";

    eng.app().pointerLocked = false;  // a popup came up
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->window().PointerLocked());
    eng.app().pointerLocked = true;  // and closed: the cursor is where the player clicked
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->window().PointerLocked());
    EXPECT_FALSE(clickStore());
    EXPECT_TRUE(client->window().PointerLocked());
    EXPECT_TRUE(clickStore()) << "looking, a click is the Action";
    client->Detach();
}

TEST(ClientWindow, TouchControlsShowWhileWalking) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Repeats the set-up of OpenClient, which has no parameter for touch.
    ClientOptions o;
    o.audio = false;
    o.vsync = false;
    o.highDpi = false;
    o.touch = true;
    std::string error;
    auto client = WindowClient::Open(o, error);
    ASSERT_TRUE(client) << error;
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    store_fixture::RegisterFloorTile(eng);
    store_fixture::BuildStore(eng.world(), 3, 12);
    client->Attach(eng, ClientMode::Play);
    // Must be given the window's size, or the sampled point would miss the button.
    const auto layout = engine::client::TouchLayout::For({1280.f, 720.f});
    auto actionPixel = [&] {
        const auto img = Shot(*client, dir.path / "touch.png");
        // Below the label, inside the disc: the label itself is white.
        const auto& b = layout.buttons[0];
        // With a radius of 50 this is 35 pixels below the centre, 15 short of the rim.
        return img.At(static_cast<int>(b.centre.x), static_cast<int>(b.centre.y + 0.7f * b.radius));
    };

    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->touchControlsShown()) << "menus need no stick";
    eng.app().pointerLocked = true;  // the game's walking mode
    eng.Frame(1.f / 60.f);
    EXPECT_TRUE(client->touchControlsShown());
    EXPECT_FALSE(client->window().PointerLocked()) << "touch play keeps the pointer free";
    const auto green = actionPixel();
    EXPECT_TRUE(green.g > 150 && green.r < 120 && green.b < 140)
        << int(green.r) << "," << int(green.g) << "," << int(green.b);
    EXPECT_TRUE(eng.app().touchControls) << "the game hears that the round buttons are up";
    // A spot that takes taps (the counter) frees the pointer but the player still walks.
    eng.app().walking = true;
    eng.app().pointerLocked = false;
    eng.Frame(1.f / 60.f);
    EXPECT_TRUE(client->touchControlsShown()) << "the stick stays to walk away";
    // With the pointer lock already off, clearing this as well leaves no reason to show the stick.
    eng.app().walking = false;
    eng.Frame(1.f / 60.f);
    EXPECT_FALSE(client->touchControlsShown());
    client->Detach();
}

TEST(ClientAudio, PlaysOnTheDeviceAndStopsWithTheEngine) {
    // SDL's dummy driver takes the sound and discards it, so the test needs no sound card. It must
    // be set before the client opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto client = OpenClient(true);
    ASSERT_TRUE(client);
    if (!client->audio() || client->audio()->Silent()) GTEST_SKIP() << "no dummy audio driver";
    TempDir dir;
    // Declared outside the block so that the device can still be asked about the voice once the
    // engine is gone.
    int voice = -1;
    {
        engine::Engine eng(Config(dir.path));
        client->Attach(eng, ClientMode::Script);
        EXPECT_TRUE(eng.log().Contains("audio: ")) << "the device's line goes to the game's log";
        auto music = std::make_shared<engine::AudioClip>();
        music->name = "music";
        music->pcm =
            std::make_shared<engine::audio::PcmClip>(engine::audio::Synthesize("music_loop"));
        auto tap = std::make_shared<engine::AudioClip>();
        tap->name = "tap";
        tap->pcm = std::make_shared<engine::audio::PcmClip>(engine::audio::Synthesize("tap"));
        eng.audio().AddGroup("Music");
        // Ties the parameter name to the group, which is why SetFloat below changes a voice played
        // in "Music".
        eng.audio().ExposeParameter("MusicVolume", "Music");
        voice = eng.audio().Play(*music, 1.f, true, "Music", false);
        EXPECT_GE(voice, 0);
        EXPECT_TRUE(eng.audio().IsPlaying(voice));
        EXPECT_GE(eng.audio().Play(*tap, 1.f, false, "Master", true), 0);
        // -6.02 dB on the group halves the voice's level on the device.
        ASSERT_TRUE(eng.audio().SetFloat("MusicVolume", -6.0206f));
        // 10^(-6.0206 / 20) is 0.5, and the voice was started at volume 1.
        EXPECT_NEAR(client->audio()->OutputGain(voice), 0.5f, 0.01f);
        client->Detach();
        EXPECT_FALSE(client->audio()->IsPlaying(voice)) << "a detached game's music stops";
    }
    EXPECT_FALSE(client->audio()->IsPlaying(voice));
}

// The music asked for before its samples are made (as at the first menu): the game sees it
// playing at once, and it sounds on the device from the first frame after they arrive, at the
// volume set meanwhile.
TEST(ClientAudio, ALoopWaitingForItsSamplesStartsOnTheDeviceOnceTheyAreMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto client = OpenClient(true);
    ASSERT_TRUE(client);
    if (!client->audio() || client->audio()->Silent()) GTEST_SKIP() << "no dummy audio driver";
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    client->Attach(eng, ClientMode::Script);
    // Attaching has put the device backend into the engine; the cast gives null if another one is
    // still in place.
    auto* backend = dynamic_cast<engine::client::SdlAudioBackend*>(&eng.audio().backend());
    ASSERT_NE(backend, nullptr);
    std::promise<std::shared_ptr<const engine::audio::PcmClip>> made;
    auto music = std::make_shared<engine::AudioClip>();
    music->name = "music";
    // The length is known without rendering, so it can be given while the samples are still
    // pending.
    music->seconds = engine::audio::ClipSeconds("music_loop");
    music->pending = made.get_future().share();
    eng.audio().AddGroup("Music");
    eng.audio().ExposeParameter("MusicVolume", "Music");
    const int voice = eng.audio().Play(*music, 1.f, true, "Music", false);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(eng.audio().IsPlaying(voice));
    // The engine has already handed out a voice number, but -1 shows that no voice on the device
    // belongs to it yet.
    EXPECT_EQ(backend->DeviceVoiceOf(voice), -1);
    eng.Frame(1.f / 60.f);
    EXPECT_EQ(backend->DeviceVoiceOf(voice), -1) << "nothing to play yet";
    ASSERT_TRUE(eng.audio().SetFloat("MusicVolume", -6.0206f));

    // The short tap takes the place of the music's samples, which spares the test rendering the
    // long loop.
    made.set_value(std::make_shared<engine::audio::PcmClip>(engine::audio::Synthesize("tap")));
    eng.Frame(1.f / 60.f);
    // The device numbers its voices itself, so questions to the client's audio need this number
    // and not the engine's.
    const int device = backend->DeviceVoiceOf(voice);
    ASSERT_GE(device, 0);
    EXPECT_TRUE(client->audio()->IsPlaying(device));
    EXPECT_NEAR(client->audio()->OutputGain(device), 0.5f, 0.01f);
    eng.audio().Stop(voice);
    EXPECT_FALSE(client->audio()->IsPlaying(device));
    client->Detach();
    // The environment belongs to the whole process; clearing it keeps the choice of driver from
    // reaching tests that run later.
    unsetenv("SDL_AUDIODRIVER");
}

TEST(ClientAudio, NoDeviceMeansSilenceAndOneLine) {
    // An unknown driver name makes SDL's audio fail to start. Open must still succeed and give an
    // audio object that reports itself silent.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto client = OpenClient(true);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->audio());
    EXPECT_TRUE(client->audio()->Silent());
    TempDir dir;
    engine::Engine eng(Config(dir.path));
    client->Attach(eng, ClientMode::Script);
    int lines = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test; its
    // result adds 1 or 0 to the count.
    for (const auto& l : eng.log().Lines()) lines += l.rfind("audio: ", 0) == 0;
    EXPECT_EQ(lines, 1);
    // The engine keeps its silent backend: clips still "play" for their length.
    auto tap = std::make_shared<engine::AudioClip>();
    tap->name = "tap";
    tap->pcm = std::make_shared<engine::audio::PcmClip>(engine::audio::Synthesize("tap"));
    const int voice = eng.audio().Play(*tap, 1.f, false, "Master", true);
    EXPECT_TRUE(eng.audio().IsPlaying(voice));
    // A non-null cast shows that attaching a silent client did not replace the engine's own
    // backend.
    EXPECT_NE(dynamic_cast<engine::HeadlessAudioBackend*>(&eng.audio().backend()), nullptr);
    client->Detach();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
