// Window events -> the engine's input layer: keyboard, mouse, game controller and touch all
// land on the same virtual buttons, axes, pointer and look the scripts use.
#include "platform/client/InputMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::client::ClientCommand;
using engine::client::InputMapper;
using engine::client::MapContext;
using engine::client::TouchLayout;
using engine::sdl::InputEvent;
using engine::sdl::InputEventType;
using engine::sdl::MouseButton;

// When no physical name is given, the key's label also stands for its position, so one string
// describes a layout where the two agree. A case that needs them to differ passes both, as
// KeyDown("Z", "W") does.
InputEvent Key(InputEventType type, std::string key, std::string physical = "") {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.physicalKey = physical.empty() ? key : physical;
    return e;
}
InputEvent KeyDown(std::string key, std::string physical = "") {
    return Key(InputEventType::KeyDown, std::move(key), std::move(physical));
}
InputEvent KeyUp(std::string key, std::string physical = "") {
    return Key(InputEventType::KeyUp, std::move(key), std::move(physical));
}
// The delta is passed in by the caller and not worked out from earlier positions, so a test that
// expects the view to turn must give one with its move. The button is filled in as Left even for
// moves.
InputEvent Mouse(InputEventType type, glm::vec2 p, glm::vec2 delta = {}) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.delta = delta;
    e.button = MouseButton::Left;
    return e;
}
// The default id makes all pad events in a test come from one controller, which is what lets a
// later removal event refer to the same pad that pressed the buttons. The value matters to axis
// events; button events leave it at 0.
InputEvent Pad(InputEventType type, std::string what, float value = 0.f, std::int64_t id = 7) {
    InputEvent e;
    e.type = type;
    e.key = std::move(what);
    e.value = value;
    e.id = id;
    return e;
}
// The id ties the down, move and up events of one finger together, so several fingers can be
// interleaved in one frame. The delta is separate from the position, as it is for the mouse.
InputEvent Finger(InputEventType type, std::int64_t id, glm::vec2 p, glm::vec2 delta = {}) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = p;
    e.delta = delta;
    return e;
}

// A mapper feeding an input layer, stepped frame by frame like the engine does.
struct Rig {
    Input in;
    InputMapper mapper;
    // Handed to the mapper with each event, so a test sets the lock, touch mode and UI area here
    // before it sends anything.
    MapContext ctx;
    long long frame = 0;
    // Gets one entry for each event sent, None included, so the entries line up with the events by
    // index.
    std::vector<ClientCommand> commands;

    Rig() { ctx.screenSize = {1280.f, 720.f}; }
    void Send(const InputEvent& e) { commands.push_back(mapper.Handle(e, ctx, in)); }
    // The mapper writes its state into the input layer first, and only then does the next frame
    // begin, so the checks after a step see everything sent before it. The frame number goes up by
    // one each time, starting at 1, and dt scales only what depends on time, such as the stick's
    // look.
    void Step(float dt = 1.f / 60.f) {
        mapper.Update(dt, in);
        in.BeginFrame(++frame);
    }
};

TEST(InputMapping, KeysDriveAxesAndVirtualButtons) {
    // The held list names buttons that must be down. An empty list checks the axes alone and does
    // not claim that nothing is held.
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        float horizontal, vertical;
        std::vector<std::string> held;
    };
    // Opposite keys sum to zero: A gives -1 and D gives +1. Keys for the same direction share one
    // limit: W and Up would sum to 2, yet the axis must read 1. Letter keys are also held under
    // their own label, which is why the AZERTY case expects "Z" while the movement comes from
    // position "W".
    const std::vector<Case> cases = {
        {"W forward", {KeyDown("W")}, 0.f, 1.f, {"W"}},
        {"S back, D right", {KeyDown("S"), KeyDown("D")}, 1.f, -1.f, {}},
        {"A and D cancel", {KeyDown("A"), KeyDown("D")}, 0.f, 0.f, {}},
        {"arrows", {KeyDown("Left"), KeyDown("Up")}, -1.f, 1.f, {"Left"}},
        {"W and Up do not add past 1", {KeyDown("W"), KeyDown("Up")}, 0.f, 1.f, {}},
        // An AZERTY layout names the key in the W position "Z": movement follows position.
        {"layout-independent WASD", {KeyDown("Z", "W")}, 0.f, 1.f, {"Z"}},
        {"E acts", {KeyDown("E")}, 0.f, 0.f, {"Action", "E"}},
        {"F places, G drops", {KeyDown("F"), KeyDown("G")}, 0.f, 0.f, {"Place", "Drop"}},
        {"T talks", {KeyDown("T")}, 0.f, 0.f, {"Talk"}},
        {"Esc is back", {KeyDown("Escape")}, 0.f, 0.f, {"Escape"}},
        {"released W stops", {KeyDown("W"), KeyUp("W")}, 0.f, 0.f, {}},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case keeps keys left down by one case out of the next.
        Rig r;
        // All events of a case arrive before its single step, so the last case presses and
        // releases W inside one frame and must still end with the axis at 0.
        for (const auto& e : c.events) r.Send(e);
        r.Step();
        EXPECT_FLOAT_EQ(r.in.GetAxis("Horizontal"), c.horizontal) << c.what;
        EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), c.vertical) << c.what;
        for (const auto& b : c.held) EXPECT_TRUE(r.in.GetButton(b)) << c.what << ": " << b;
    }
}

// Action is pressed by key E and by pad button "a" together. It must go up only when the last
// source lets go, with one release edge at that moment and none when the first source leaves.
TEST(InputMapping, AButtonHeldByTwoSourcesWaitsForBoth) {
    Rig r;
    r.Send(KeyDown("E"));
    r.Send(Pad(InputEventType::ControllerButtonDown, "a"));
    r.Step();
    EXPECT_TRUE(r.in.GetButtonDown("Action"));
    r.Send(KeyUp("E"));
    r.Step();
    EXPECT_TRUE(r.in.GetButton("Action")) << "the pad still holds it";
    EXPECT_FALSE(r.in.GetButtonUp("Action"));
    r.Send(Pad(InputEventType::ControllerButtonUp, "a"));
    r.Step();
    EXPECT_TRUE(r.in.GetButtonUp("Action"));

    // Key repeats neither press again nor release.
    InputEvent repeat = KeyDown("E");
    // By now both sources have let go, so a repeat taken for a real press would show up as Action
    // being held again.
    repeat.repeat = true;
    r.Send(repeat);
    r.Step();
    EXPECT_FALSE(r.in.GetButton("Action"));
}

TEST(InputMapping, WindowCommands) {
    Rig r;
    // Return asks for full screen only in this test's combination with Alt, and it must give the
    // same command as F11.
    InputEvent altEnter = KeyDown("Return");
    altEnter.alt = true;
    InputEvent quit;
    quit.type = InputEventType::Quit;
    // The list ends with E, a plain game key, to show that a key the scripts use gives the window
    // no command.
    for (const auto& e : {KeyDown("F11"), altEnter, KeyDown("F3"), KeyDown("F12"), KeyDown("Tab"),
                          quit, KeyDown("E")})
        r.Send(e);
    const std::vector<ClientCommand> expected = {ClientCommand::ToggleFullscreen,
                                                 ClientCommand::ToggleFullscreen,
                                                 ClientCommand::ToggleStats,
                                                 ClientCommand::Screenshot,
                                                 ClientCommand::ToggleCursor,
                                                 ClientCommand::Quit,
                                                 ClientCommand::None};
    // Comparing whole vectors checks order and count as well as the values. No step is needed,
    // because the command is returned while the event is handled.
    EXPECT_EQ(r.commands, expected);
}

TEST(InputMapping, MouseClicksGoToTheUiAndActOffIt) {
    Rig r;
    // The UI takes the top half of the screen.
    r.ctx.overUi = [](glm::vec2 p) { return p.y < 360.f; };

    r.Send(Mouse(InputEventType::MouseMove, {100.f, 100.f}));
    r.Send(Mouse(InputEventType::MouseButtonDown, {100.f, 100.f}));
    r.Step();
    EXPECT_TRUE(r.in.pointerDown());
    EXPECT_EQ(r.in.pointerPosition(), glm::vec2(100.f, 100.f));
    EXPECT_FALSE(r.in.GetButton("Action")) << "a click on a button is the button's";
    r.Send(Mouse(InputEventType::MouseButtonUp, {100.f, 100.f}));
    r.Step();
    EXPECT_TRUE(r.in.pointerUp());

    r.Send(Mouse(InputEventType::MouseButtonDown, {640.f, 600.f}));
    r.Step();
    // Off the UI the press does both jobs: it is still the pointer's press, and it also presses
    // Action.
    EXPECT_TRUE(r.in.pointerDown());
    EXPECT_TRUE(r.in.GetButtonDown("Action")) << "a click on the world acts";
    r.Send(Mouse(InputEventType::MouseButtonUp, {640.f, 600.f}));
    r.Step();
    EXPECT_TRUE(r.in.GetButtonUp("Action"));

    // Events the system made up from a touch are left to the touch events.
    InputEvent fake = Mouse(InputEventType::MouseButtonDown, {640.f, 600.f});
    // The real button was released a step earlier, so a pointer press seen after this event could
    // only have come from the made-up one.
    fake.fromTouch = true;
    r.Send(fake);
    r.Step();
    EXPECT_FALSE(r.in.pointerDown());
}

TEST(InputMapping, LockedPointerLooksAndClicksAct) {
    Rig r;
    r.ctx.pointerLocked = true;
    // The UI claims the whole screen here, so Action can be pressed only if a locked pointer skips
    // the UI question altogether.
    r.ctx.overUi = [](glm::vec2) { return true; };
    r.Send(Mouse(InputEventType::MouseMove, {640.f, 360.f}, {12.f, -5.f}));
    r.Send(Mouse(InputEventType::MouseMove, {640.f, 360.f}, {3.f, 1.f}));
    r.Send(Mouse(InputEventType::MouseButtonDown, {640.f, 360.f}));
    r.Step();
    // Moves within one frame add up: 12 + 3 = 15 across and -5 + 1 = -4 down.
    EXPECT_EQ(r.in.lookDelta(), glm::vec2(15.f, -4.f));
    EXPECT_TRUE(r.in.GetButtonDown("Action")) << "with the cursor hidden the UI is not aimed at";
    EXPECT_FALSE(r.in.pointerDown());
    r.Step();
    EXPECT_EQ(r.in.lookDelta(), glm::vec2(0.f)) << "look is per frame";
}

TEST(InputMapping, ControllerSticksButtonsAndUnplugging) {
    Rig r;
    r.Send(Pad(InputEventType::ControllerAxis, "leftx", 0.08f));  // a little sideways drift
    r.Send(Pad(InputEventType::ControllerAxis, "lefty", -1.f));   // pushed away: forward
    r.Send(Pad(InputEventType::ControllerAxis, "rightx", 1.f));
    r.Send(Pad(InputEventType::ControllerButtonDown, "x"));
    r.Send(Pad(InputEventType::ControllerButtonDown, "start"));
    // Half a second makes the rate visible: a fully pushed right stick must turn the view by half
    // of stickLookSpeed, give or take 1. The same frame checks that a drift of 0.08 is held to at
    // most 0.02 and that the sign of "lefty" is flipped, so -1 reads as +1 forward.
    r.Step(0.5f);
    EXPECT_NEAR(r.in.GetAxis("Horizontal"), 0.f, 0.02f);
    EXPECT_NEAR(r.in.GetAxis("Vertical"), 1.f, 0.02f);
    EXPECT_NEAR(r.in.lookDelta().x, InputMapper::Tuning{}.stickLookSpeed * 0.5f, 1.f)
        << "the right stick turns at a rate, for as long as the frame lasted";
    EXPECT_TRUE(r.in.GetButton("Place"));
    EXPECT_TRUE(r.in.GetButton("Escape"));

    // The stick still rests at its small drift, and the d-pad must nevertheless bring the axis to
    // a full 1.
    r.Send(Pad(InputEventType::ControllerButtonDown, "dpright"));
    r.Step();
    EXPECT_NEAR(r.in.GetAxis("Horizontal"), 1.f, 1e-5f);

    // No button-up or axis event follows, so the mapper itself must recentre the sticks and
    // release what this pad held. Scripts see that as an ordinary release edge, as the check on
    // Escape shows.
    InputEvent gone = Pad(InputEventType::ControllerRemoved, "");
    r.Send(gone);
    r.Step();
    EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(r.in.GetAxis("Horizontal"), 0.f);
    EXPECT_FALSE(r.in.GetButton("Place")) << "an unplugged pad lets go of its buttons";
    EXPECT_TRUE(r.in.GetButtonUp("Escape"));
}

TEST(InputMapping, TouchControlsFeedTheSameLayer) {
    Rig r;
    r.ctx.touchControls = true;
    r.ctx.overUi = [](glm::vec2 p) { return p.y < 100.f; };  // a top bar
    // Taking the layout from the rig's own screen size lets the touches aim at the controls
    // without fixed coordinates.
    const TouchLayout layout = TouchLayout::For(r.ctx.screenSize);

    // Finger 1 pushes the stick fully up; finger 2 holds Action; finger 3 drags the view.
    r.Send(Finger(InputEventType::TouchDown, 1, layout.stickCentre));
    // The finger ends three radii above the centre. Unlimited, that would read as 3; the axis must
    // stop at 1.
    r.Send(Finger(InputEventType::TouchMove, 1,
                  layout.stickCentre - glm::vec2(0.f, 3.f * layout.stickRadius)));
    r.Send(Finger(InputEventType::TouchDown, 2, layout.buttons[0].centre));
    r.Send(Finger(InputEventType::TouchDown, 3, {640.f, 400.f}));
    // This finger started below the top bar and away from the controls, so its delta of 20, -10
    // must arrive as look unchanged.
    r.Send(Finger(InputEventType::TouchMove, 3, {660.f, 390.f}, {20.f, -10.f}));
    r.Step();
    EXPECT_NEAR(r.in.GetAxis("Vertical"), 1.f, 1e-5f) << "the knob stops at its ring";
    EXPECT_NEAR(r.in.GetAxis("Horizontal"), 0.f, 1e-5f);
    EXPECT_TRUE(r.in.GetButtonDown("Action"));
    EXPECT_EQ(r.in.lookDelta(), glm::vec2(20.f, -10.f));
    // Fingers busy with the stick or a button still count as touches, so the count is 3 and not 1.
    EXPECT_EQ(r.in.touchCount(), 3);
    EXPECT_TRUE(r.mapper.touchButtonHeld(0));
    EXPECT_TRUE(r.in.pointerDown()) << "the free finger is also the pointer";

    r.Send(Finger(InputEventType::TouchUp, 1, layout.stickCentre));
    r.Send(Finger(InputEventType::TouchUp, 2, layout.buttons[0].centre));
    r.Send(Finger(InputEventType::TouchUp, 3, {660.f, 390.f}));
    r.Step();
    EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), 0.f);
    EXPECT_TRUE(r.in.GetButtonUp("Action"));
    EXPECT_TRUE(r.in.pointerUp());
    r.Step();
    EXPECT_EQ(r.in.touchCount(), 0) << "ended touches are reported once";

    // A tap on the UI is a pointer press and turns nothing.
    r.Send(Finger(InputEventType::TouchDown, 4, {300.f, 50.f}));
    // The finger moves by 10 but went down at y 50, inside the bar that ends at y 100, so the
    // movement must not reach the look.
    r.Send(Finger(InputEventType::TouchMove, 4, {310.f, 50.f}, {10.f, 0.f}));
    r.Step();
    EXPECT_TRUE(r.in.pointerDown());
    EXPECT_EQ(r.in.lookDelta(), glm::vec2(0.f));
}

TEST(InputMapping, WithoutTouchControlsAFingerIsJustThePointer) {
    Rig r;
    const TouchLayout layout = TouchLayout::For(r.ctx.screenSize);
    // Touch controls are left off in this rig. The finger goes down exactly where the first button
    // would be, which shows that the position alone does not press it.
    r.Send(Finger(InputEventType::TouchDown, 1, layout.buttons[0].centre));
    r.Step();
    EXPECT_FALSE(r.in.GetButton("Action")) << "no buttons drawn, none pressed";
    EXPECT_TRUE(r.in.pointerDown());
    EXPECT_TRUE(r.mapper.touchSeen());
}

TEST(InputMapping, MouseWorksTheOnScreenControlsInTouchMode) {
    Rig r;
    r.ctx.touchControls = true;
    const TouchLayout layout = TouchLayout::For(r.ctx.screenSize);
    // One radius to the right of the centre is the full push, so the axis must read 1.
    const glm::vec2 right = layout.stickCentre + glm::vec2(layout.stickRadius, 0.f);
    r.Send(Mouse(InputEventType::MouseButtonDown, layout.stickCentre));
    r.Send(Mouse(InputEventType::MouseMove, right, {layout.stickRadius, 0.f}));
    r.Step();
    EXPECT_NEAR(r.in.GetAxis("Horizontal"), 1.f, 1e-5f);
    EXPECT_FALSE(r.in.GetButton("Action"));
    EXPECT_EQ(r.in.touchCount(), 0) << "the mouse is not a finger to the game";
    r.Send(Mouse(InputEventType::MouseButtonUp, right));
    r.Step();
    EXPECT_FLOAT_EQ(r.in.GetAxis("Horizontal"), 0.f);
}

TEST(InputMapping, InTouchModeTheFreeScreenLooksAndTheUiComesFirst) {
    const TouchLayout layout = TouchLayout::For({1280.f, 720.f});
    // A HUD key drawn over the top of the stick's grab area.
    const glm::vec2 hudKey = layout.stickCentre - glm::vec2(0.f, layout.stickRadius * 1.2f);
    struct Case {
        const char* what;
        bool mouse;
        glm::vec2 at;
        bool looks, pointer, walks;
    };
    const Case cases[] = {
        {"mouse dragged across the free screen", true, {640.f, 300.f}, true, true, false},
        {"finger dragged across the free screen", false, {640.f, 300.f}, true, true, false},
        {"mouse on the HUD key", true, hudKey, false, true, false},
        {"finger on the HUD key", false, hudKey, false, true, false},
        {"mouse on the stick", true, layout.stickCentre, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        r.ctx.touchControls = true;
        r.ctx.overUi = [hudKey](glm::vec2 p) { return glm::distance(p, hudKey) < 20.f; };
        // The drag covers about 32 pixels, which carries it out of the key's 20 pixel circle. The
        // expected results still hold then, because what a press is for is settled where it starts
        // and does not change on the way.
        const glm::vec2 to = c.at + glm::vec2(30.f, -12.f);
        if (c.mouse) {
            r.Send(Mouse(InputEventType::MouseButtonDown, c.at));
            r.Send(Mouse(InputEventType::MouseMove, to, to - c.at));
        } else {
            r.Send(Finger(InputEventType::TouchDown, 1, c.at));
            r.Send(Finger(InputEventType::TouchMove, 1, to, to - c.at));
        }
        r.Step();
        // Only whether the view turned matters here, not by how much; exact amounts are checked in
        // the tests above.
        EXPECT_EQ(r.in.lookDelta() != glm::vec2(0.f), c.looks);
        EXPECT_EQ(r.in.pointerHeld(), c.pointer);
        EXPECT_EQ(r.in.GetAxis("Horizontal") != 0.f, c.walks);
        EXPECT_FALSE(r.in.GetButton("Action")) << "only the Action button acts";
        if (c.mouse)
            r.Send(Mouse(InputEventType::MouseButtonUp, to));
        else
            r.Send(Finger(InputEventType::TouchUp, 1, to));
        r.Step();
        EXPECT_FALSE(r.in.pointerHeld());
        EXPECT_FLOAT_EQ(r.in.GetAxis("Horizontal"), 0.f);
    }
}

TEST(InputMapping, FocusLossLetsGoOfEverything) {
    Rig r;
    r.Send(KeyDown("W"));
    r.Send(KeyDown("E"));
    r.Send(Mouse(InputEventType::MouseButtonDown, {10.f, 10.f}));
    r.Step();
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    // Neither the keys nor the mouse button get a release event, so this one event has to clear
    // the axes, the virtual buttons, the plain keys and the pointer.
    r.Send(lost);
    r.Step();
    EXPECT_EQ(r.commands.back(), ClientCommand::FocusLost);
    EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(r.in.GetButton("Action"));
    EXPECT_FALSE(r.in.GetButton("E"));
    EXPECT_FALSE(r.in.pointerHeld());
    // The key's release after focus returns is harmless.
    r.Send(KeyUp("W"));
    r.Step();
    // The release comes for a key already let go of. If it were simply subtracted, the axis would
    // fall to -1, so it must stay at 0.
    EXPECT_FLOAT_EQ(r.in.GetAxis("Vertical"), 0.f);
}

TEST(TouchLayout, FitsTheScreenAndDoesNotOverlap) {
    // Landscape, portrait and a larger landscape screen, each with and without a strip at the
    // bottom, make six layouts.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2560, 1440)})
        for (float inset : {0.f, 75.f}) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " inset " +
                         std::to_string(inset));
            const TouchLayout l = TouchLayout::For(screen, inset);
            // Above the strip the game keeps at the bottom (the ad banner's).
            auto inside = [&](glm::vec2 c, float r) {
                // The circle must fit on all four sides, with 1.3 radii kept free below its
                // centre. At 720 high with an inset of 75 the limit is 645, so a control of radius
                // 50 may have its centre no lower than 580.
                return c.x - r >= 0 && c.y - r >= 0 && c.x + r <= screen.x &&
                       c.y + r * 1.3f <= screen.y - inset;
            };
            EXPECT_TRUE(inside(l.stickCentre, l.stickRadius));
            for (std::size_t i = 0; i < l.buttons.size(); ++i) {
                EXPECT_TRUE(inside(l.buttons[i].centre, l.buttons[i].radius)) << i;
                // Finding its own index at its own centre means no other button takes the press
                // there, and the next check says the same of the stick.
                EXPECT_EQ(l.ButtonAt(l.buttons[i].centre), static_cast<int>(i));
                EXPECT_FALSE(l.StickGrabs(l.buttons[i].centre));
            }
            // The middle of the screen belongs to no button, which is reported as -1.
            EXPECT_EQ(l.ButtonAt(screen * 0.5f), -1);
            // Clear of the keys a HUD keeps down the left side, above the last 30 % of the
            // height the strip leaves.
            EXPECT_GE(l.stickCentre.y - l.stickRadius * 1.3f, 0.69f * screen.y - inset);
        }
}

}  // namespace
