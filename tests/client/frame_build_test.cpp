// Building the renderer's frame without a window: the camera conversion between the engine's
// left-handed convention and the renderer's, mesh renderers as draws, and UI items as UI
// commands.
#include "platform/client/SceneFrame.h"
#include "platform/client/UiFrame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiOutline.h"
#include "platform/scene/MeshRenderer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <variant>

namespace {

using namespace engine;
using engine::client::AppendUi;
using engine::client::BuildScene;
using engine::client::MirrorZ;
using engine::client::TextureSource;
using engine::client::ToGfxCamera;

// Stands in for the renderer's texture store and records what is asked of it. Sprites get ids
// counting up from 1 in order of first request, and files all get 99, so a test can tell from the
// id which path was taken. Sprites are keyed by raw pointer and not kept alive here, so the test
// has to hold them.
class FakeTextures : public TextureSource {
  public:
    gfx::TextureId SpriteTexture(const std::shared_ptr<const ui::Sprite>& s) override {
        // A missing or empty picture gets no id and leaves no entry in `sprites`.
        if (!s || s->rgba.empty()) return gfx::kNoTexture;
        // emplace leaves an existing entry alone, so a repeated request returns the first id and
        // `next` moves on only for a new sprite.
        auto [it, fresh] = sprites.emplace(s.get(), next);
        if (fresh) ++next;
        return it->second;
    }
    gfx::TextureId FileTexture(const std::string& path) override {
        files.push_back(path);
        return 99;
    }
    std::map<const ui::Sprite*, gfx::TextureId> sprites;
    std::vector<std::string> files;
    gfx::TextureId next = 1;
};

// The clip planes are fixed at 0.1 and 200, which leaves the test points, a few units away, well
// inside the visible depth.
Camera& AddCamera(Engine& eng, glm::vec3 pos, glm::quat rot) {
    auto& go = eng.world().CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().setLocalPosition(pos);
    go.transform().setLocalRotation(rot);
    auto& cam = go.AddComponent<Camera>();
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 200.f;
    return cam;
}

// Where the renderer puts a world point (engine coordinates) on screen, in pixels from the
// top-left corner, as the GL pipeline would.
glm::vec2 RendererPixel(const gfx::Camera& c, glm::vec3 enginePoint) {
    // The point is mirrored first because the renderer's view matrix expects its own right-handed
    // world, not engine coordinates.
    const glm::vec4 clip = c.projection * c.view * glm::vec4(MirrorZ(enginePoint), 1.f);
    // The perspective divide has meaning only for points in front of the camera, so callers check
    // the depth first.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec4 vp(c.viewport);
    // Maps -1..1 onto the viewport: with a width of 1280, an ndc x of 0 lands on pixel 640.
    const float xGl = vp.x + (ndc.x * 0.5f + 0.5f) * vp.z;
    const float yGl = vp.y + (ndc.y * 0.5f + 0.5f) * vp.w;
    // GL counts rows from the bottom, hence the flip. The height 720 is written in, so this helper
    // fits only a screen 720 pixels high.
    return {xGl, 720.f - yGl};
}

// Projects the same points twice, once with the engine camera and once with the converted
// matrices, and compares pixels. The matrices are then checked by themselves, since a reflection
// hidden in the view could still put points in the right place while turning the winding round.
TEST(SceneFrame, RendererSeesWhatTheEngineCameraSees) {
    Engine eng{EngineConfig{}};
    // The right factor applies first: pitch, then yaw. Turning about two axes, from an off-centre
    // position, exposes a wrong sign or order that an unrotated camera would hide.
    const glm::quat rot = glm::angleAxis(glm::radians(35.f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(12.f), glm::vec3(1, 0, 0));
    Camera& cam = AddCamera(eng, {1.f, 1.6f, -4.f}, rot);
    const gfx::Camera g = ToGfxCamera(cam, {1280, 720});

    // Every point lands where the engine says it is on screen: no mirror image, and picking
    // through Camera::ScreenPointToRay agrees with the picture.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 3), glm::vec3(-1.5f, 2.5f, 6),
                        glm::vec3(4, 0.2f, 1)}) {
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        // Stops here because the pixel comparison below would mean nothing for a point behind the
        // camera.
        ASSERT_GT(s.z, 0.f) << "test point behind the camera";
        const glm::vec2 r = RendererPixel(g, p);
        EXPECT_NEAR(r.x, s.x, 0.05f);
        EXPECT_NEAR(r.y, s.y, 0.05f);
    }

    // The renderer's view is a proper rigid transform (right-handed camera, no reflection),
    // so its winding, culling and normal matrices hold; its forward is the engine's.
    const glm::mat3 linear(g.view);
    // A rotation has determinant 1; one mirrored axis would make it -1.
    EXPECT_NEAR(glm::determinant(linear), 1.f, 1e-4f);
    const glm::mat4 inv = glm::inverse(g.view);
    // The inverse view holds the camera's axes in world space. A right-handed camera looks along
    // its negative z axis, so the third column is negated.
    const glm::vec3 forward = -glm::vec3(inv[2]);
    const glm::vec3 engineForward = MirrorZ(cam.transform().forward());
    EXPECT_NEAR(glm::dot(forward, engineForward), 1.f, 1e-4f);
    EXPECT_EQ(g.viewport, glm::ivec4(0, 0, 1280, 720));
}

// Uses a matrix with translation, rotation and uneven scale, so that no part of the conversion can
// pass by symmetry. Its determinant is 2 * 0.5 * 1.5 = 1.5, and it has to stay positive after
// mirroring; a flip on one side only would make it -1.5.
TEST(SceneFrame, MirroringKeepsShapesProperAndRoundTrips) {
    const glm::mat4 m =
        glm::translate(glm::mat4(1.f), glm::vec3(1, 2, 3)) *
        glm::mat4_cast(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)))) *
        glm::scale(glm::mat4(1.f), glm::vec3(2, 0.5f, 1.5f));
    const glm::mat4 r = MirrorZ(m);
    EXPECT_GT(glm::determinant(glm::mat3(r)), 0.f) << "a mirrored model would turn inside out";
    const glm::vec3 p(0.3f, -0.2f, 0.4f);
    // The same local point ends up at the mirrored world position.
    const glm::vec3 a = glm::vec3(r * glm::vec4(MirrorZ(p), 1.f));
    // Mirroring the model and the point, then transforming, must equal transforming first and
    // mirroring the result. This lets mesh data and world positions be converted separately.
    const glm::vec3 b = MirrorZ(glm::vec3(m * glm::vec4(p, 1.f)));
    EXPECT_NEAR(glm::distance(a, b), 0.f, 1e-5f);
    // Mirroring is its own inverse, so a second pass must give back the first matrix, element by
    // element.
    const glm::mat4 back = MirrorZ(r);
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(back[c][row], m[c][row]);
}

// Sets up five renderers of which three may be drawn: the board, the can and the highlighted
// child. The disabled component and the inactive object cover the two ways of being left out.
TEST(SceneFrame, MeshRenderersBecomeDraws) {
    Engine eng{EngineConfig{}};
    AddCamera(eng, {0, 1, -5}, glm::quat(1, 0, 0, 0));
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = "Textures/Tile";
    sprite->width = sprite->height = 2;
    // Two by two texels of four bytes each; FakeTextures gives no id to a sprite without pixels.
    sprite->rgba.assign(16, 255);
    // Registered under the very name the board uses as its texture, which sends the board down the
    // sprite path.
    eng.resources().Register<ui::Sprite>(sprite->name, sprite);

    auto& shelf = eng.world().CreateObject("Shelf");
    shelf.transform().setLocalPosition({0, 0, 3});
    auto& board = shelf.AddComponent<MeshRenderer>();
    board.scale = {2, 0.1f, 0.5f};
    board.color = {1, 0, 0, 1};
    board.texture = "Textures/Tile";
    board.uvTiling = {4, 2};
    auto& can = shelf.AddComponent<MeshRenderer>();
    can.shape = PrimitiveShape::Cylinder;
    can.castShadows = false;
    can.texture = "Textures/Label";  // not a registered picture: looked for as a file
    auto& off = shelf.AddComponent<MeshRenderer>();
    off.setEnabled(false);
    auto& hidden = eng.world().CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    auto& lit = eng.world().CreateObject("Highlighted", &shelf);
    lit.AddComponent<MeshRenderer>().shape = PrimitiveShape::Sphere;
    shelf.AddComponent<Outline>();  // an outline on the parent highlights the children too

    FakeTextures tex;
    gfx::RenderFrame frame;
    BuildScene(eng.world(), tex, {1280, 720}, frame);
    // An assertion rather than an expectation, because the lines below index the list. Those
    // indexes also fix the order: the shelf's renderers as they were added, then its child's.
    ASSERT_EQ(frame.meshes.size(), 3u);
    const gfx::MeshDraw& d = frame.meshes[0];
    EXPECT_EQ(d.kind, gfx::PrimitiveKind::Box);
    EXPECT_EQ(d.colour, glm::vec4(1, 0, 0, 1));
    // `at` throws if the sprite was never requested, so this checks the lookup as well as the id.
    EXPECT_EQ(d.texture, tex.sprites.at(sprite.get()));
    EXPECT_EQ(d.uvRect, glm::vec4(0, 0, 4, 2));
    EXPECT_TRUE(d.castsShadow);
    EXPECT_TRUE(d.outline);
    // The shelf's position z = 3 is -3 in the renderer's mirrored world.
    EXPECT_NEAR(d.model[3].z, -3.f, 1e-5f);
    // The length of the model's first column is its scale along x, here the board's 2.
    EXPECT_NEAR(glm::length(glm::vec3(d.model[0])), 2.f, 1e-5f);
    EXPECT_EQ(frame.meshes[1].kind, gfx::PrimitiveKind::Cylinder);
    EXPECT_FALSE(frame.meshes[1].castsShadow);
    EXPECT_EQ(frame.meshes[1].texture, 99u);
    // Exactly one file request: the registered tile did not fall through to the file path, and the
    // untextured sphere asked for nothing.
    EXPECT_EQ(tex.files, std::vector<std::string>{"Textures/Label"});
    EXPECT_EQ(frame.meshes[2].kind, gfx::PrimitiveKind::Sphere);
    EXPECT_TRUE(frame.meshes[2].outline);
    EXPECT_LT(frame.light.direction.y, 0.f) << "the default key light shines down";
}

// The world does hold a mesh, so the empty draw list comes from the absent camera and not from an
// empty scene. The viewport must still cover the whole target.
TEST(SceneFrame, NoCameraGivesAFullScreenBackdrop) {
    Engine eng{EngineConfig{}};
    eng.world().CreateObject("Box").AddComponent<MeshRenderer>();
    FakeTextures tex;
    gfx::RenderFrame frame;
    BuildScene(eng.world(), tex, {800, 600}, frame);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(frame.camera.viewport, glm::ivec4(0, 0, 800, 600));
}

// ---------------------------------------------------------------- UI

ui::UiDrawItem RectItem(ui::ScreenRect r) {
    // Fields not set here keep their defaults, so each test adds only those it checks.
    ui::UiDrawItem item;
    item.kind = ui::UiDrawKind::Rect;
    item.rect = r;
    item.color = {0.2f, 0.4f, 0.6f, 1.f};
    return item;
}

// Sends one item of each kind through AppendUi and expects one command for each, in the same
// order. Order matters because a clip applies to whatever lies between its push and its pop.
TEST(UiFrame, RectsTextsAndClipsInOrder) {
    FakeTextures tex;
    std::vector<ui::UiDrawItem> items;
    auto panel = RectItem({10, 20, 300, 100});
    panel.cornerRadius = 12.f;
    panel.fill = ui::UiFill::Radial360;
    panel.fillAmount = 0.25f;
    panel.fillOrigin = ui::UiFillOrigin::Top;
    panel.fillClockwise = false;
    panel.rotation = 30.f;
    items.push_back(panel);
    ui::UiDrawItem clip;
    clip.kind = ui::UiDrawKind::PushClip;
    clip.rect = {0, 0, 50, 50};
    items.push_back(clip);
    ui::UiDrawItem text;
    text.kind = ui::UiDrawKind::Text;
    text.rect = {1, 2, 3, 4};
    text.text = "Play";
    text.fontSize = 32.f;
    text.bold = true;
    text.alignment = ui::TextAnchor::LowerRight;
    text.color = {1, 1, 1, 0.5f};
    items.push_back(text);
    ui::UiDrawItem pop;
    pop.kind = ui::UiDrawKind::PopClip;
    items.push_back(pop);

    gfx::UiDrawList out;
    AppendUi(items, tex, out);
    ASSERT_EQ(out.commands.size(), 4u);
    // std::get throws when the command holds another type, so these reads also check each
    // command's kind.
    const auto& r = std::get<gfx::UiRect>(out.commands[0]);
    EXPECT_FLOAT_EQ(r.rect.w, 300.f);
    EXPECT_FLOAT_EQ(r.radius, 12.f);
    EXPECT_EQ(r.fill, gfx::FillMethod::Radial360);
    EXPECT_EQ(r.fillOrigin, gfx::FillOrigin::Top);
    EXPECT_FALSE(r.fillClockwise);
    EXPECT_FLOAT_EQ(r.rotation, 30.f);
    EXPECT_EQ(r.texture, gfx::kNoTexture);
    EXPECT_FLOAT_EQ(std::get<gfx::UiPushClip>(out.commands[1]).rect.w, 50.f);
    const auto& t = std::get<gfx::UiText>(out.commands[2]);
    // Bold has no field of its own in the result: it travels as a tag in the text, which works
    // only with rich text switched on. The item itself did not ask for rich text.
    EXPECT_EQ(t.text, "<b>Play</b>");
    EXPECT_TRUE(t.style.rich);
    // The single LowerRight anchor splits into one horizontal and one vertical alignment.
    EXPECT_EQ(t.style.hAlign, gfx::HAlign::Right);
    EXPECT_EQ(t.style.vAlign, gfx::VAlign::Bottom);
    EXPECT_FLOAT_EQ(t.style.colour.a, 0.5f);
    EXPECT_TRUE(std::holds_alternative<gfx::UiPopClip>(out.commands[3]));
}

TEST(UiFrame, NineSliceKeepsCornersAndSharesOneTexture) {
    FakeTextures tex;
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->width = sprite->height = 40;
    sprite->rgba.assign(40 * 40 * 4, 255);
    sprite->border = {10, 10, 10, 10};  // left, bottom, right, top
    auto item = RectItem({100, 100, 200, 60});
    item.sprite = sprite;
    item.sliced = true;
    // Border sizes come in two units: `border` is in sprite texels and picks the uv cuts, `slice`
    // is in screen pixels and sets the drawn size. Here 10 texels cover 20 pixels.
    item.slice = {20, 20, 20, 20};  // screen pixels at this canvas scale
    gfx::UiDrawList out;
    AppendUi({item}, tex, out);
    // Three rows of three pieces, starting at the top left, so index 4 is the middle.
    ASSERT_EQ(out.commands.size(), 9u);
    const auto& topLeft = std::get<gfx::UiRect>(out.commands[0]);
    EXPECT_FLOAT_EQ(topLeft.rect.w, 20.f);
    EXPECT_FLOAT_EQ(topLeft.uv.z, 0.25f);  // the corner's 10 of 40 texels
    const auto& middle = std::get<gfx::UiRect>(out.commands[4]);
    // The middle starts at 100 + 20 and keeps 200 - 2 * 20 = 160 of the width and 60 - 2 * 20 = 20
    // of the height. Its uv runs from 10/40 to 30/40.
    EXPECT_FLOAT_EQ(middle.rect.x, 120.f);
    EXPECT_FLOAT_EQ(middle.rect.w, 160.f);
    EXPECT_FLOAT_EQ(middle.rect.h, 20.f);
    EXPECT_FLOAT_EQ(middle.uv.y, 0.25f);
    EXPECT_FLOAT_EQ(middle.uv.w, 0.75f);
    // Id 1 is the first one FakeTextures hands out, so all nine pieces share the one sprite.
    for (const auto& c : out.commands) EXPECT_EQ(std::get<gfx::UiRect>(c).texture, 1u);
    EXPECT_EQ(tex.sprites.size(), 1u);

    // Borders wider than the rect shrink to fit instead of overlapping.
    item.rect = {0, 0, 30, 60};
    gfx::UiDrawList narrow;
    AppendUi({item}, tex, narrow);
    // Two 20 pixel borders would need 40 of the 30 available. Summing the top row tests the fit
    // without depending on how many pieces are emitted or how the width is divided among them.
    float width = 0.f;  // of the top row
    for (const auto& c : narrow.commands)
        if (const auto& piece = std::get<gfx::UiRect>(c); piece.rect.y == 0.f)
            width += piece.rect.w;
    EXPECT_FLOAT_EQ(width, 30.f);
}

TEST(UiFrame, OutlinesDrawAroundRectsAndText) {
    FakeTextures tex;
    auto item = RectItem({100, 100, 50, 50});
    item.outline = true;
    item.outlineWidth = 4.f;
    item.outlineColor = {1, 0.8f, 0.2f, 1};
    gfx::UiDrawList out;
    AppendUi({item}, tex, out);
    ASSERT_EQ(out.commands.size(), 2u);
    // The ring follows its rect and reaches 4 pixels beyond it on each side: x is 100 - 4 and the
    // width 50 + 2 * 4.
    const auto& ring = std::get<gfx::UiRect>(out.commands[1]);
    EXPECT_FLOAT_EQ(ring.rect.x, 96.f);
    EXPECT_FLOAT_EQ(ring.rect.w, 58.f);
    EXPECT_FLOAT_EQ(ring.borderWidth, 4.f);
    EXPECT_EQ(ring.borderColour, item.outlineColor);
    EXPECT_LT(ring.colour.a, 0.01f) << "only the rim shows";

    ui::UiDrawItem text;
    text.kind = ui::UiDrawKind::Text;
    text.rect = {0, 0, 100, 40};
    text.text = "<color=#ff0000>Sale</color> now";
    text.fontSize = 20.f;
    text.outline = true;
    text.outlineWidth = 2.f;
    text.outlineColor = {0, 0, 0, 1};
    gfx::UiDrawList texts;
    AppendUi({text}, tex, texts);
    ASSERT_EQ(texts.commands.size(), 9u) << "eight rim copies, then the text";
    const auto& rim = std::get<gfx::UiText>(texts.commands[0]);
    // Colour tags left in the rim copies would override the outline colour for part of the text.
    EXPECT_EQ(rim.text, "Sale now") << "the rim is one colour";
    EXPECT_EQ(rim.style.colour, glm::vec4(0, 0, 0, 1));
    // The real text comes last, over its rim, with its tags untouched.
    EXPECT_EQ(std::get<gfx::UiText>(texts.commands[8]).text, text.text);
}

// Tags match in either letter case and lose both their opening and closing forms, while other tags
// and a lone "<" stay. A tag with no closing ">" is left as plain text.
TEST(UiFrame, ColourTagsComeOffOnlyColourTags) {
    EXPECT_EQ(engine::client::WithoutColourTags("<COLOR=red>a</color><b>b</b> <5"), "a<b>b</b> <5");
    EXPECT_EQ(engine::client::WithoutColourTags("<color=#fff"), "<color=#fff");
}

}  // namespace
