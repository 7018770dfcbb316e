#pragma once
// Everything the renderer draws in one frame, as plain data. The game fills a RenderFrame
// from its scene and UI each frame and hands it to Renderer::Render.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx/Primitives.h"
#include "platform/gfx/TextLayout.h"

namespace engine::gfx {

using TextureId = std::uint32_t;  // 0 = no texture
inline constexpr TextureId kNoTexture = 0;

struct Camera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};            // OpenGL clip space (glm::perspective)
    glm::ivec4 viewport{0, 0, 1280, 720};  // x, y, width, height in framebuffer pixels
    glm::vec4 clearColour{0.62f, 0.78f, 0.92f, 1.0f};
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    glm::vec3 colour{1.0f, 0.94f, 0.84f};      // warm key
    float intensity = 1.0f;
};

struct ShadowSettings {
    bool enabled = true;     // also needs quality >= 1
    float distance = 24.0f;  // metres of scene around the camera that get shadows
};

struct MeshDraw {
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::mat4 model{1.0f};                     // places the unit primitive (see Primitives.h)
    glm::vec4 colour{1.0f};                    // sRGB; alpha < 1 draws blended after opaque objects
    TextureId texture = kNoTexture;            // multiplied with colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // offset xy, scale zw (tiling floors)
    bool outline = false;                      // highlight shell (selected / looked-at object)
    bool castsShadow = true;
};

struct WorldText {
    std::string text;          // rich tags allowed
    glm::vec3 position{0.0f};  // centre of the text block
    float size = 0.25f;        // em height in metres
    glm::vec4 colour{1.0f};
    bool billboard = true;  // face the camera; otherwise lie in the right/up plane
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    bool depthTest = true;
};

struct LineStrip {
    std::vector<glm::vec3> points;
    float width = 0.05f;  // metres
    glm::vec4 colour{1.0f};
    bool depthTest = true;
};

// ---- UI, in framebuffer pixels, origin top-left, y down ----

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal fills from Left or Right, vertical from Bottom or Top; a radial fill starts
// pointing towards its origin edge and sweeps clockwise unless told otherwise.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

struct UiRect {
    Rect rect;
    float radius = 0.0f;  // corner radius, clamped to half the shorter side
    glm::vec4 colour{1.0f};
    TextureId texture = kNoTexture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v0 = top row)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float borderWidth = 0.0f;  // inner border, pixels
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise on screen, about the rect's centre
};

struct UiText {
    Rect rect;
    std::string text;
    TextStyle style;  // size in pixels, colour, alignment in rect, wrap, rich tags
};

struct UiPushClip {
    Rect rect;  // intersected with the current clip
};
struct UiPopClip {};

using UiCommand = std::variant<UiRect, UiText, UiPushClip, UiPopClip>;

// Painter's order: later commands draw over earlier ones.
struct UiDrawList {
    std::vector<UiCommand> commands;

    void Add(UiRect r) { commands.emplace_back(std::move(r)); }
    void Add(UiText t) { commands.emplace_back(std::move(t)); }
    void PushClip(Rect r) { commands.emplace_back(UiPushClip{r}); }
    void PopClip() { commands.emplace_back(UiPopClip{}); }
    void Clear() { commands.clear(); }
};

struct RenderFrame {
    Camera camera;
    DirectionalLight light;
    glm::vec3 ambientSky{0.58f, 0.64f, 0.74f};     // hemispheric ambient, from above
    glm::vec3 ambientGround{0.42f, 0.36f, 0.32f};  // and from below
    ShadowSettings shadows;
    glm::vec4 outlineColour{1.0f, 0.82f, 0.25f, 1.0f};
    float outlineWidth = 3.0f;  // pixels

    std::vector<MeshDraw> meshes;
    std::vector<WorldText> texts;
    std::vector<LineStrip> lines;
    UiDrawList ui;
};

}  // namespace engine::gfx
