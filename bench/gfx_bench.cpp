// libs: sm_gfx sm_sdl
// Frame submission cost of the renderer on a store-sized scene: 300 goods, 30 shoppers built
// from primitives and a ~60-element HUD, at 1280x720 through an offscreen GL context.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gfx/Renderer.h"
#include "platform/sdl/Window.h"

namespace {

using namespace engine::gfx;

// The viewport, the aspect ratio and the HUD parts placed from the right edge or the centre use
// these; the other HUD rectangles are plain numbers laid out for 1280x720.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

MeshDraw Part(PrimitiveKind kind, glm::vec3 pos, glm::vec3 scale, glm::vec4 colour) {
    MeshDraw d;
    d.kind = kind;
    // Scaling applies first and then the move, so a part is sized about its own origin. With x
    // scale 0.22 at x -9, a model point at x 1 lands at -8.78.
    d.model = glm::scale(glm::translate(glm::mat4(1.0f), pos), scale);
    d.colour = colour;
    return d;
}

// Only fills in data and makes no GL calls, so the benchmarks can build the frame once and submit
// it repeatedly. It holds 481 meshes: the floor, 300 goods and 30 shoppers of six parts. The flag
// affects the goods alone.
RenderFrame StoreFrame(bool goodsCastShadows = true) {
    RenderFrame f;
    f.camera.view = glm::lookAt(glm::vec3(0, 1.7f, 9), glm::vec3(0, 1.0f, 0), glm::vec3(0, 1, 0));
    // The cast forces a float division; as integers, 1280 / 720 would give 1 instead of about
    // 1.78.
    f.camera.projection =
        glm::perspective(glm::radians(65.0f), float(kWidth) / kHeight, 0.05f, 120.0f);
    f.camera.viewport = {0, 0, kWidth, kHeight};

    MeshDraw floor = Part(PrimitiveKind::Plane, {0, 0, 0}, {40, 1, 30}, {0.85f, 0.82f, 0.76f, 1});
    floor.castsShadow = false;
    f.meshes.push_back(floor);

    // Goods on five shelf rows: 300 boxes and cans.
    const glm::vec4 palette[] = {{0.9f, 0.3f, 0.25f, 1},
                                 {0.3f, 0.6f, 0.9f, 1},
                                 {0.95f, 0.8f, 0.3f, 1},
                                 {0.4f, 0.75f, 0.4f, 1},
                                 {0.8f, 0.5f, 0.8f, 1}};
    for (int i = 0; i < 300; ++i) {
        // 60 goods to a row, cycling through three heights. Piece 137 is row 2, slot 17: x -3.9, y
        // 1.5, z -7.
        const int row = i / 60, slot = i % 60;
        const glm::vec3 pos(-9.0f + 0.3f * float(slot), 0.6f + 0.45f * float(slot % 3),
                            -2.0f - 2.5f * float(row));
        const glm::vec4 colour = palette[i % 5];
        // Shape follows parity and colour follows i % 5, so the ten combinations repeat every ten
        // goods and neighbours always differ in both.
        if (i % 2 == 0) {
            f.meshes.push_back(Part(PrimitiveKind::Box, pos, {0.22f, 0.3f, 0.16f}, colour));
        } else {
            f.meshes.push_back(Part(PrimitiveKind::Cylinder, pos, {0.14f, 0.24f, 0.14f}, colour));
        }
        // Set on the element just pushed, so one line serves both branches.
        f.meshes.back().castsShadow = goodsCastShadows;
    }
    // The floor is mesh 0, so index 5 is goods piece 4, a box in the first row. Pushing anything
    // before the goods would move the outline to another mesh.
    f.meshes[5].outline = true;

    // Shoppers: body, head, two legs, two arms.
    for (int i = 0; i < 30; ++i) {
        // Shoppers stand half a unit apart from x -7 to 7.5, with z stepping through 1.0, 1.6, 2.2
        // and 2.8.
        const glm::vec3 base(-7.0f + 0.5f * float(i), 0.0f, 1.0f + 0.6f * float(i % 4));
        const glm::vec4 shirt = palette[(i + 2) % 5];
        const glm::vec4 skin(0.95f, 0.75f, 0.6f, 1);
        f.meshes.push_back(
            Part(PrimitiveKind::Capsule, base + glm::vec3(0, 1.1f, 0), {0.9f, 0.9f, 0.9f}, shirt));
        f.meshes.push_back(
            Part(PrimitiveKind::Sphere, base + glm::vec3(0, 1.75f, 0), {0.3f, 0.3f, 0.3f}, skin));
        // Mirrors one leg and one arm about the body: legs at 0.1 to each side, arms at 0.28.
        for (float side : {-1.0f, 1.0f}) {
            f.meshes.push_back(Part(PrimitiveKind::Cylinder,
                                    base + glm::vec3(0.1f * side, 0.35f, 0), {0.12f, 0.7f, 0.12f},
                                    {0.25f, 0.3f, 0.45f, 1}));
            f.meshes.push_back(Part(PrimitiveKind::Box, base + glm::vec3(0.28f * side, 1.15f, 0),
                                    {0.09f, 0.55f, 0.09f}, shirt));
        }
    }

    // Twelve points run from x -5 to 6, at height 0.02 so that the line does not coincide with the
    // floor plane at 0.
    LineStrip path;
    for (int i = 0; i < 12; ++i)
        path.points.push_back({-5.0f + float(i), 0.02f, 3.0f - 0.1f * float(i)});
    path.colour = {0.2f, 0.85f, 0.9f, 1};
    f.lines.push_back(path);
    for (int i = 0; i < 5; ++i) {
        WorldText t;
        t.text = fmt::format("Aisle {}", i + 1);
        t.position = {-6.0f + 3.0f * float(i), 2.6f, -2.0f};
        f.texts.push_back(t);
    }

    // HUD: ~60 elements.
    for (int i = 0; i < 8; ++i) {
        UiRect slot;
        slot.rect = {400.0f + 62.0f * float(i), 640.0f, 56, 56};
        slot.radius = 10;
        slot.colour = {0.1f, 0.12f, 0.18f, 0.85f};
        // Only the third slot gets a border.
        slot.borderWidth = i == 2 ? 3.0f : 0.0f;
        slot.borderColour = {1, 0.85f, 0.3f, 1};
        f.ui.Add(slot);
        UiText key;
        key.rect = slot.rect;
        key.text = fmt::format("{}", i + 1);
        key.style.size = 14;
        f.ui.Add(key);
    }
    UiRect panel;
    panel.rect = {16, 16, 320, 220};
    panel.radius = 14;
    panel.colour = {0.1f, 0.12f, 0.18f, 0.85f};
    f.ui.Add(panel);
    // Must be matched by the PopClip after the loop, or the clip would stay in force for the rest
    // of the HUD. The rows fit inside: the last ends at y 232 and the panel at 236.
    f.ui.PushClip(panel.rect);
    for (int i = 0; i < 12; ++i) {
        UiText line;
        line.rect = {28, 28.0f + 17.0f * float(i), 300, 17};
        // Mixes colour and bold tags with plain text, so layout has to handle style changes within
        // a line. For i = 2 the visible text is "3x Item number 14 $4.99".
        line.text = fmt::format("<color=#FFD040>{}x</color> Item number {} <b>${}.99</b>", i + 1,
                                i * 7, i + 2);
        line.style.size = 14;
        f.ui.Add(line);
        UiRect bar;
        bar.rect = {250, 32.0f + 17.0f * float(i), 70, 8};
        bar.radius = 4;
        bar.colour = {0.35f, 0.85f, 0.4f, 1};
        bar.fill = FillMethod::Horizontal;
        // Runs from empty in the first row to 11/12 in the last, so the bars show different fill
        // widths.
        bar.fillAmount = float(i) / 12.0f;
        f.ui.Add(bar);
    }
    f.ui.PopClip();
    UiRect clock;
    clock.rect = {1180, 20, 80, 80};
    // Half the 80-pixel side, which rounds the square into a circle.
    clock.radius = 40;
    clock.colour = {1, 0.8f, 0.3f, 1};
    clock.fill = FillMethod::Radial360;
    clock.fillOrigin = FillOrigin::Top;
    clock.fillAmount = 0.3f;
    f.ui.Add(clock);
    UiText money;
    money.rect = {900, 20, 260, 40};
    money.text = "<color=#FFD040><b>$</b></color> 12,480.50";
    money.style.size = 28;
    money.style.hAlign = HAlign::Right;
    f.ui.Add(money);
    UiText hint;
    // The rectangle spans the whole width, so centred text sits in the middle of the screen.
    hint.rect = {0, 580, kWidth, 40};
    hint.text = "Press <b>E</b> to pick up";
    hint.style.size = 20;
    hint.style.hAlign = HAlign::Centre;
    f.ui.Add(hint);
    // Task list: panel, 7 check boxes and wrapped task lines.
    UiRect tasks;
    tasks.rect = {kWidth - 300.0f, 120, 284, 300};
    tasks.radius = 12;
    tasks.colour = {0.1f, 0.12f, 0.18f, 0.85f};
    f.ui.Add(tasks);
    for (int i = 0; i < 7; ++i) {
        UiRect box;
        box.rect = {kWidth - 288.0f, 132.0f + 40.0f * float(i), 18, 18};
        box.radius = 4;
        box.colour = i < 3 ? glm::vec4(0.35f, 0.85f, 0.4f, 1) : glm::vec4(0.3f, 0.3f, 0.35f, 1);
        f.ui.Add(box);
        UiText task;
        // Rows are 40 pixels apart and each text box is 38 high, so wrapped lines have room
        // without reaching the next task. The last box ends at y 408, inside the panel's 420.
        task.rect = {kWidth - 262.0f, 130.0f + 40.0f * float(i), 240, 38};
        task.text = fmt::format("Restock shelf {} with <b>{} boxes</b> of cereal", i + 1, 6 + i);
        task.style.size = 14;
        task.style.wrap = true;
        f.ui.Add(task);
    }
    UiRect crosshair;
    // Subtracting half of the 6-pixel size centres the dot on (640, 360).
    crosshair.rect = {kWidth / 2.0f - 3, kHeight / 2.0f - 3, 6, 6};
    crosshair.radius = 3;
    f.ui.Add(crosshair);
    return f;
}

// Owns what a benchmark needs to draw. Members are destroyed in reverse order, so the renderer
// goes before the window it draws to. If either step fails, renderer stays null and error is there
// to report, so callers test renderer alone.
struct Context {
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    explicit Context(int quality) {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // window opens to have an effect on it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions options;
        // With vsync on, Swap could wait for the display and hide the real cost.
        options.vsync = false;
        window = engine::sdl::Window::Open(options, error);
        if (!window) return;
        RendererOptions ro;
        ro.quality = quality;
        renderer = Renderer::Create(ro, error);
    }
};

// CPU time the game thread spends in Render(): culling-free batching, text layout, buffer
// uploads and GL calls. GPU (llvmpipe worker) time is excluded by finishing outside the timer.
void BM_SubmitFrame(benchmark::State& state) {
    Context ctx(static_cast<int>(state.range(0)));
    if (!ctx.renderer) {
        state.SkipWithError(ctx.error.c_str());
        return;
    }
    // The second argument switches the goods' shadows, so the {1, 0} and {1, 1} runs differ only
    // in that.
    const RenderFrame frame = StoreFrame(state.range(1) != 0);
    ctx.renderer->Render(frame);  // warm up targets and the glyph atlas
    // Drains the warm-up frame's GL work so that it does not run into the first timed pass.
    glFinish();
    for (auto _ : state) {
        ctx.renderer->Render(frame);
        // Waiting for GL and swapping happen with the timer stopped, yet on every pass, so queued
        // work cannot pile up and slow a later Render.
        state.PauseTiming();
        glFinish();
        ctx.window->Swap();
        state.ResumeTiming();
    }
    // Read after the loop; each pass submits the same frame, so the last one's figures stand for
    // all.
    const FrameStats& s = ctx.renderer->Stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["tris"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.instances;
}
// Args: quality, whether shelf goods cast shadows.
BENCHMARK(BM_SubmitFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

// Whole frame including rasterisation and swap, wall clock (llvmpipe renders on the CPU).
void BM_FullFrame(benchmark::State& state) {
    Context ctx(static_cast<int>(state.range(0)));
    if (!ctx.renderer) {
        state.SkipWithError(ctx.error.c_str());
        return;
    }
    const RenderFrame frame = StoreFrame();
    for (auto _ : state) {
        ctx.renderer->Render(frame);
        ctx.window->Swap();
        // Inside the timed part on purpose: the pass ends only when the drawing is done, so no
        // frame's cost slips into the next.
        glFinish();
    }
}
// Real time is needed because rasterising on worker threads would not show in this thread's CPU
// time.
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
