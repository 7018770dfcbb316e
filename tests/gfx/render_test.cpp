// Renders real frames through an offscreen GL context and inspects the pixels.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gfx/Renderer.h"
#include "platform/sdl/Window.h"

namespace {

using namespace engine::gfx;

constexpr int kWidth = 800;
constexpr int kHeight = 450;

const glm::vec4 kPanel{30 / 255.0f, 40 / 255.0f, 64 / 255.0f, 1.0f};
const glm::vec4 kRed{0.90f, 0.22f, 0.18f, 1.0f};
// Shared by the scene and by the test that projects it to find the box on screen, so the two
// cannot drift apart.
const glm::vec3 kRedBoxPos{-1.6f, 0.5f, 0.0f};
const Rect kPanelRect{16, 16, 280, 64};
// The scene sets a mere outline flag on the green box and passes no colour, so this has to match
// the highlight the renderer draws.
const glm::vec4 kOutline{1.0f, 0.82f, 0.25f, 1.0f};

MeshDraw Draw(PrimitiveKind kind, glm::vec3 pos, glm::vec3 scale, glm::vec4 colour) {
    MeshDraw d;
    d.kind = kind;
    // The scale applies first and the translation second, so the position is not multiplied by the
    // scale.
    d.model = glm::scale(glm::translate(glm::mat4(1.0f), pos), scale);
    d.colour = colour;
    return d;
}

RenderFrame BaseFrame() {
    RenderFrame f;
    f.camera.view = glm::lookAt(glm::vec3(0.0f, 3.2f, 6.5f), glm::vec3(0.0f, 0.6f, 0.0f),
                                glm::vec3(0.0f, 1.0f, 0.0f));
    // The aspect ratio comes from the same constants as the window and viewport. Project relies on
    // that agreement to turn world points into pixels.
    f.camera.projection =
        glm::perspective(glm::radians(50.0f), float(kWidth) / float(kHeight), 0.1f, 100.0f);
    f.camera.viewport = {0, 0, kWidth, kHeight};
    // Key light from the right so shadows fall visibly to the left of objects.
    f.light.direction = {-0.8f, -1.0f, -0.2f};
    return f;
}

RenderFrame TestScene() {
    RenderFrame f = BaseFrame();
    MeshDraw floor = Draw(PrimitiveKind::Plane, {0, 0, 0}, {14, 1, 14}, {0.86f, 0.82f, 0.74f, 1});
    floor.castsShadow = false;
    f.meshes.push_back(floor);
    f.meshes.push_back(Draw(PrimitiveKind::Box, kRedBoxPos, {1, 1, 1}, kRed));
    f.meshes.push_back(Draw(PrimitiveKind::Cylinder, {0.0f, 0.6f, -0.6f}, {0.8f, 1.2f, 0.8f},
                            {0.25f, 0.5f, 0.9f, 1}));
    MeshDraw green =
        Draw(PrimitiveKind::Box, {1.7f, 0.4f, 0.3f}, {1.2f, 0.8f, 0.8f}, {0.35f, 0.75f, 0.35f, 1});
    green.outline = true;
    f.meshes.push_back(green);
    f.meshes.push_back(Draw(PrimitiveKind::Sphere, {0.5f, 0.3f, 1.3f}, {0.6f, 0.6f, 0.6f},
                            {0.95f, 0.8f, 0.3f, 1}));
    f.meshes.push_back(Draw(PrimitiveKind::Capsule, {-0.4f, 0.5f, 1.6f}, {0.6f, 1.0f, 0.6f},
                            {0.95f, 0.6f, 0.5f, 1}));
    f.meshes.push_back(Draw(PrimitiveKind::Cone, {1.2f, 0.35f, 1.9f}, {0.5f, 0.7f, 0.5f},
                            {0.7f, 0.45f, 0.85f, 1}));

    // The points lie 0.01 above the floor, because a strip in the same plane would fight with it
    // for depth.
    LineStrip path;
    path.points = {
        {-2.5f, 0.01f, 3.0f}, {-0.8f, 0.01f, 2.6f}, {0.8f, 0.01f, 3.0f}, {2.6f, 0.01f, 2.5f}};
    path.width = 0.08f;
    path.colour = {0.2f, 0.85f, 0.9f, 1.0f};
    f.lines.push_back(path);

    WorldText label;
    label.text = "Fresh!";
    label.position = {0.0f, 1.6f, -0.6f};
    label.size = 0.3f;
    f.texts.push_back(label);

    UiRect panel;
    panel.rect = kPanelRect;
    panel.radius = 12;
    panel.colour = kPanel;
    f.ui.Add(panel);
    UiText title;
    title.rect = kPanelRect;
    title.text = "Supermarket";
    title.style.size = 28;
    title.style.hAlign = HAlign::Centre;
    title.style.vAlign = VAlign::Middle;
    f.ui.Add(title);

    UiRect bar;
    bar.rect = {16, 92, 280, 14};
    bar.radius = 7;
    bar.colour = {0.2f, 0.2f, 0.2f, 0.6f};
    f.ui.Add(bar);
    // The same rectangle is added a second time as the coloured part over the grey track: 0.65 of
    // 280 is 182 pixels from the left.
    bar.colour = {0.35f, 0.85f, 0.4f, 1.0f};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.65f;
    f.ui.Add(bar);
    UiText money;
    // The right edge is at 800 - 236 + 220 = 784, which leaves the same 16 pixel margin as the
    // panel on the left.
    money.rect = {kWidth - 236.0f, 16, 220, 40};
    money.text = "<color=#FFD040><b>$</b></color> 1,250.00";
    money.style.size = 24;
    money.style.hAlign = HAlign::Right;
    f.ui.Add(money);
    return f;
}

// Maps a world point to image pixels with the frame's own camera. Clip space is divided by w, then
// y is flipped because image rows count from the top: the centre of the view becomes (400, 225).
// The point must lie in front of the camera.
glm::vec2 Project(const RenderFrame& f, glm::vec3 p) {
    const glm::vec4 clip = f.camera.projection * f.camera.view * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
}

// Compares red, green and blue and ignores alpha. The expected colour is converted to the 0 to 255
// scale first: a panel red of 30/255 with a tolerance of 2 accepts 28 to 32.
bool Near(glm::u8vec4 pixel, glm::vec4 colour, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) > tolerance)
            return false;
    }
    return true;
}

float Luma(glm::u8vec4 p) {
    return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
}

// Averages a square of 2 * radius + 1 pixels a side, 25 pixels for a radius of 2, so one
// anti-aliased or noisy pixel cannot decide a shadow check. The whole square must lie inside the
// image.
float MeanLuma(const Image& img, glm::vec2 at, int radius) {
    float sum = 0;
    int n = 0;
    for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y) {
        for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
            sum += Luma(img.At(x, y));
            ++n;
        }
    }
    return sum / float(n);
}

// Runs on desktop GL 3.3 core and on GLES 3.0, the two context kinds the game can get.
class RenderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Has to be set before the window opens, since SDL picks its video driver when the video
        // subsystem starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        engine::sdl::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.preferGles = GetParam();
        window_ = engine::sdl::Window::Open(options, error);
        // A machine that cannot supply this kind of context skips the test instead of failing it.
        // Skipping returns from SetUp, so no renderer is created and the test body does not run.
        if (!window_) GTEST_SKIP() << "no GL context: " << error;
        if (window_->IsGles() != GetParam()) GTEST_SKIP() << "context kind not available";
        // The tests probe fixed pixel positions, so a drawable of another size would make every
        // one of them miss.
        ASSERT_EQ(window_->PixelSize(), glm::ivec2(kWidth, kHeight));
        RendererOptions ro;
        // Quality 1 draws shadows, which the picture test measures; the low-quality test switches
        // to 0 itself.
        ro.quality = 1;
        renderer_ = Renderer::Create(ro, error);
        ASSERT_TRUE(renderer_) << error;
    }

    // The pixels are read before the swap, because the contents of the back buffer are undefined
    // afterwards.
    Image RenderAndRead(const RenderFrame& frame) {
        renderer_->Render(frame);
        Image img = renderer_->ReadPixels();
        window_->Swap();
        return img;
    }

    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer releases its GL objects while the window's context still exists.
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_P(RenderTest, SceneWithUiProducesExpectedPicture) {
    const RenderFrame frame = TestScene();
    const Image img = RenderAndRead(frame);
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_EQ(renderer_->IsGles(), GetParam());
    // Each context kind writes its own file, so the second run does not overwrite the first
    // picture.
    WritePng(::testing::TempDir() + (GetParam() ? "gfx_test_gles.png" : "gfx_test.png"), img);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        // Packs red, green and blue into one number and leaves alpha out, so the set counts
        // visible shades.
        colours.insert(img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 500u) << "a lit, anti-aliased scene has many shades";

    // The panel sits top-left (the read-back is top row first) with rounded corners.
    EXPECT_TRUE(Near(img.At(24, 48), kPanel, 2));
    // With a radius of 12 the corner's arc is centred at (28, 28). The corner pixel is about 16
    // away from that, outside the arc, so the scene shows there.
    EXPECT_FALSE(Near(img.At(16, 16), kPanel, 20)) << "corner should be cut by the radius";

    // White title text inside the panel, with anti-aliased edges.
    const glm::vec2 textSize = renderer_->MeasureText("Supermarket", 28);
    // Recomputes where centred text must start from its measured size, so the count below covers
    // the title's own box rather than the whole panel.
    const int x0 = int(kPanelRect.x + (kPanelRect.w - textSize.x) / 2);
    const int y0 = int(kPanelRect.y + (kPanelRect.h - textSize.y) / 2);
    int white = 0, edge = 0;
    for (int y = y0; y < y0 + int(textSize.y); ++y) {
        for (int x = x0; x < x0 + int(textSize.x); ++x) {
            const glm::u8vec4 p = img.At(x, y);
            if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
            // The panel's red is 30 and the text's is 255, so a red between 80 and 200 can only be
            // a blend of the two along a glyph's edge.
            if (p.r > 80 && p.r < 200) ++edge;
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_GT(edge, 60);

    // The red box shows where its centre projects.
    const glm::vec2 c = Project(frame, kRedBoxPos);
    // Lighting changes the brightness of the box, so the check uses the ratio between channels
    // instead of a fixed colour. The square has 81 pixels and more than 70 must be red.
    int reddish = 0;
    for (int y = int(c.y) - 4; y <= int(c.y) + 4; ++y) {
        for (int x = int(c.x) - 4; x <= int(c.x) + 4; ++x) {
            const glm::u8vec4 p = img.At(x, y);
            if (p.r > 1.6f * p.g && p.r > 1.6f * p.b && p.r > 120) ++reddish;
        }
    }
    EXPECT_GT(reddish, 70);

    // The outlined green box has a highlight shell around it.
    const glm::vec2 g = Project(frame, {1.7f, 0.4f, 0.3f});
    // The search window is larger than the box because the shell lies around it. A narrow
    // tolerance keeps lit scene colours from being counted as outline.
    int outline = 0;
    for (int y = int(g.y) - 60; y <= int(g.y) + 60; ++y) {
        for (int x = int(g.x) - 80; x <= int(g.x) + 80; ++x) {
            if (Near(img.At(x, y), kOutline, 6)) ++outline;
        }
    }
    EXPECT_GT(outline, 100);

    // Floor left of the red box is shaded by it; the floor in front is not.
    const float shaded = MeanLuma(img, Project(frame, {-2.5f, 0.0f, 0.2f}), 2);
    const float open = MeanLuma(img, Project(frame, {-2.5f, 0.0f, 1.6f}), 2);
    EXPECT_LT(shaded, open * 0.85f);

    const FrameStats& stats = renderer_->Stats();
    EXPECT_GT(stats.drawCalls, 0);
    EXPECT_GT(stats.triangles, 0);
}

TEST_P(RenderTest, LowQualityDropsShadowsButStillDraws) {
    renderer_->SetQuality(0);
    const RenderFrame frame = TestScene();
    const Image img = RenderAndRead(frame);
    const float shaded = MeanLuma(img, Project(frame, {-2.5f, 0.0f, 0.2f}), 2);
    const float open = MeanLuma(img, Project(frame, {-2.5f, 0.0f, 1.6f}), 2);
    // Samples the same two floor points as the picture test. Without shadows they may differ by no
    // more than 6 percent, where the other test demands at least 15.
    EXPECT_NEAR(shaded, open, open * 0.06f);
    EXPECT_TRUE(Near(img.At(24, 48), kPanel, 2)) << "UI stays full resolution";
}

TEST_P(RenderTest, RepeatedPrimitivesShareDrawCalls) {
    RenderFrame frame = TestScene();
    renderer_->Render(frame);
    // A copy is needed, because the second frame's figures are compared with it after the renderer
    // has drawn again.
    const FrameStats before = renderer_->Stats();
    const auto boxTriangles = std::int64_t(BuildPrimitive(PrimitiveKind::Box).TriangleCount());
    for (int i = 0; i < 40; ++i) {
        frame.meshes.push_back(
            Draw(PrimitiveKind::Box, {-3.0f + 0.15f * i, 0.1f, -2.0f}, {0.1f, 0.2f, 0.1f}, kRed));
    }
    renderer_->Render(frame);
    const FrameStats after = renderer_->Stats();
    window_->Swap();
    // The extra boxes have to join the batch of the boxes already in the scene. One draw call per
    // mesh would add at least 40.
    EXPECT_EQ(after.drawCalls, before.drawCalls);
    // Drawn twice: shadow map and main pass.
    EXPECT_EQ(after.triangles - before.triangles, 2 * 40 * boxTriangles);
}

// Round shapes small on screen use the coarser tessellation; near ones keep the finer one.
TEST_P(RenderTest, SmallRoundShapesUseTheCoarserMesh) {
    auto trianglesFor = [&](glm::vec3 pos) {
        RenderFrame frame = BaseFrame();
        MeshDraw can = Draw(PrimitiveKind::Cylinder, pos, {0.2f, 0.3f, 0.2f}, kRed);
        // With no shadow pass the can is drawn once, so the frame's triangle count equals that of
        // the chosen mesh.
        can.castsShadow = false;
        frame.meshes.push_back(can);
        renderer_->Render(frame);
        window_->Swap();
        return renderer_->Stats().triangles;
    };
    const auto fine = std::int64_t(BuildPrimitive(PrimitiveKind::Cylinder).TriangleCount());
    const auto coarse =
        std::int64_t(BuildPrimitive(PrimitiveKind::Cylinder, MeshDetail::Low).TriangleCount());
    ASSERT_LT(coarse, fine);
    // The camera is 7 units from this point, where a can 0.3 high covers about 21 of the 450 rows.
    // At z = -60 it covers about 2, yet still lies within the far plane of 100.
    EXPECT_EQ(trianglesFor({0.0f, 0.6f, 0.0f}), fine);
    EXPECT_EQ(trianglesFor({0.0f, 0.6f, -60.0f}), coarse);
}

// UI-only frames on a known background: fills, clipping and texture orientation.
TEST_P(RenderTest, UiFillsClipsAndTextures) {
    RenderFrame frame = BaseFrame();
    // A black background under white shapes turns each probe into a plain lit or unlit question.
    frame.camera.clearColour = {0, 0, 0, 1};
    const glm::vec4 fg{1, 1, 1, 1};
    auto rect = [&](Rect r, FillMethod m, float amount, FillOrigin origin) {
        UiRect u;
        u.rect = r;
        u.colour = fg;
        u.fill = m;
        u.fillAmount = amount;
        u.fillOrigin = origin;
        frame.ui.Add(u);
    };
    // Half of 100 pixels from the left fills x from 20 to 70. The vertical quarter after it fills
    // y from 95 to 120, and the radial quarter fills the top-right quadrant.
    rect({20, 20, 100, 100}, FillMethod::Horizontal, 0.5f, FillOrigin::Left);
    rect({140, 20, 100, 100}, FillMethod::Vertical, 0.25f, FillOrigin::Bottom);
    rect({260, 20, 100, 100}, FillMethod::Radial360, 0.25f, FillOrigin::Top);  // clockwise
    // The clip is half as wide as the rectangle drawn under it, which must therefore stop at x =
    // 430. Popping it keeps the textured rectangle further right from being cut away.
    frame.ui.PushClip({380, 20, 50, 100});
    rect({380, 20, 100, 100}, FillMethod::None, 1.0f, FillOrigin::Left);
    frame.ui.PopClip();

    // 2x2 texture: red, green / blue, yellow (top row first).
    const std::uint8_t texels[] = {255, 0, 0,   255, 0,   255, 0, 255,
                                   0,   0, 255, 255, 255, 255, 0, 255};
    // Nearest filtering keeps each texel a solid block of 50 by 50 pixels, so the probes can
    // expect pure colours within a tolerance of 2.
    const TextureId tex = renderer_->CreateTexture(2, 2, texels, TextureFilter::Nearest);
    ASSERT_NE(tex, kNoTexture);
    UiRect textured;
    textured.rect = {500, 20, 100, 100};
    textured.texture = tex;
    frame.ui.Add(textured);

    const Image img = RenderAndRead(frame);
    struct Probe {
        int x, y;
        bool lit;
        const char* what;
    };
    const Probe probes[] = {
        {40, 70, true, "horizontal: left half"},
        {100, 70, false, "horizontal: right half"},
        {190, 110, true, "vertical: bottom quarter"},
        {190, 60, false, "vertical: above it"},
        {330, 40, true, "radial: top-right quadrant"},
        {290, 100, false, "radial: bottom-left"},
        {330, 100, false, "radial: bottom-right"},
        {400, 70, true, "clip: inside"},
        {460, 70, false, "clip: outside"},
    };
    for (const Probe& p : probes) {
        // Compares two truth values, so a probe that must stay dark fails if it is lit, just as a
        // bright one fails if it is not.
        EXPECT_EQ(Near(img.At(p.x, p.y), fg, 10), p.lit) << p.what;
    }
    EXPECT_TRUE(Near(img.At(520, 40), {1, 0, 0, 1}, 2)) << "top-left texel";
    EXPECT_TRUE(Near(img.At(580, 40), {0, 1, 0, 1}, 2)) << "top-right texel";
    EXPECT_TRUE(Near(img.At(520, 100), {0, 0, 1, 1}, 2)) << "bottom-left texel";
    renderer_->DestroyTexture(tex);
}

TEST_P(RenderTest, UiRectsTurnAboutTheirCentre) {
    RenderFrame frame = BaseFrame();
    frame.camera.clearColour = {0, 0, 0, 1};
    // A bar 100 wide and 20 high, turned a quarter counter-clockwise, stands upright.
    UiRect bar;
    // The centre is (100, 100). Upright, the bar covers x from 90 to 110 and y from 50 to 150, so
    // (100, 60) becomes white and (140, 100), once inside, turns dark.
    bar.rect = {50, 90, 100, 20};
    bar.rotation = 90.f;
    frame.ui.Add(bar);
    // 2x2 texture: red, green / blue, yellow; a quarter turn brings the top row to the left.
    const std::uint8_t texels[] = {255, 0, 0,   255, 0,   255, 0, 255,
                                   0,   0, 255, 255, 255, 255, 0, 255};
    const TextureId tex = renderer_->CreateTexture(2, 2, texels, TextureFilter::Nearest);
    ASSERT_NE(tex, kNoTexture);
    UiRect picture;
    // A square keeps its outline after a quarter turn, so the texels alone can show the direction:
    // red moves from top-left to bottom-left, where a clockwise turn would put it top-right.
    picture.rect = {250, 50, 100, 100};
    picture.texture = tex;
    picture.rotation = 90.f;
    frame.ui.Add(picture);

    const Image img = RenderAndRead(frame);
    const glm::vec4 white{1, 1, 1, 1};
    EXPECT_TRUE(Near(img.At(100, 60), white, 10)) << "bar: above the centre";
    EXPECT_FALSE(Near(img.At(140, 100), white, 10)) << "bar: its old right end";
    EXPECT_TRUE(Near(img.At(270, 130), {1, 0, 0, 1}, 2)) << "red texel now bottom-left";
    EXPECT_TRUE(Near(img.At(270, 70), {0, 1, 0, 1}, 2)) << "green texel now top-left";
    EXPECT_TRUE(Near(img.At(330, 130), {0, 0, 1, 1}, 2)) << "blue texel now bottom-right";
    renderer_->DestroyTexture(tex);
}

// The parameter feeds preferGles, so each test runs once per context kind, and the suffix tells
// which one failed or was skipped.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "GlCore"; });

}  // namespace
