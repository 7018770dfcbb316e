/*
 * Turns the engine's world into the 3D half of a render frame, with every position, direction and
 * model matrix mirrored through z = 0 on its way. BuildScene empties the frame's mesh, text and
 * line lists, sets the default light, converts the main camera, then walks the game objects and
 * appends a draw for what is enabled and has something to show. Pictures are fetched through the
 * TextureSource passed in, so there are no GL calls here. The frame's UI list is left alone, and
 * the caller has to clear that itself.
 */
#include "platform/client/SceneFrame.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::client {

namespace {

// Box is also the fallback, so a shape without a case of its own still draws as something visible.
gfx::PrimitiveKind ToKind(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Cylinder:
            return gfx::PrimitiveKind::Cylinder;
        case PrimitiveShape::Sphere:
            return gfx::PrimitiveKind::Sphere;
        case PrimitiveShape::Capsule:
            return gfx::PrimitiveKind::Capsule;
        case PrimitiveShape::Plane:
            return gfx::PrimitiveKind::Plane;
        case PrimitiveShape::Cone:
            return gfx::PrimitiveKind::Cone;
        default:
            return gfx::PrimitiveKind::Box;
    }
}

// A mesh renderer's picture: a registered sprite first, then an image file under the assets.
gfx::TextureId TextureOf(Engine& eng, const std::string& path, TextureSource& textures) {
    // The path check comes after the sprite lookup because a sprite's name need not look like a
    // file path; only what is about to be opened as a file has to pass it.
    if (path.empty()) return gfx::kNoTexture;
    if (auto sprite = eng.resources().Get<ui::Sprite>(path)) return textures.SpriteTexture(sprite);
    if (!Resources::IsSafePath(path)) return gfx::kNoTexture;
    return textures.FileTexture(path);
}

}  // namespace

// For a translation by (1, 2, 3) the entry r[3][2] goes from 3 to -3, while r[2][2] keeps its sign
// because both its row and its column are z.
glm::mat4 MirrorZ(const glm::mat4& m) {
    // S*m*S flips the sign of every element whose row or column (not both) is z.
    glm::mat4 r = m;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            if ((c == 2) != (row == 2)) r[c][row] = -r[c][row];
    return r;
}

gfx::Camera ToGfxCamera(const Camera& cam, glm::ivec2 framebuffer) {
    gfx::Camera out;
    out.view = MirrorZ(cam.viewMatrix());
    // P*S: the engine's projection fed with the renderer's (z-flipped) camera space.
    glm::mat4 proj = cam.projectionMatrix();
    // glm stores columns, so negating proj[2] multiplies the projection by S on the right. With
    // the mirrored view this gives P*S * S*V*S * S*p = P*V*p, the same clip position the engine's
    // own matrices produce.
    proj[2] = -proj[2];
    out.projection = proj;
    // A minimised window can report a size of 0, so both sides are held at 1 or more. A rect of x
    // 0.5 and width 0.5 on 1280 x 720 becomes the viewport {640, 0, 640, 720}.
    const glm::vec2 fb(std::max(1, framebuffer.x), std::max(1, framebuffer.y));
    // The rect is normalised with a bottom-left origin, as GL viewports are.
    out.viewport = glm::ivec4(std::lround(cam.rect.x * fb.x), std::lround(cam.rect.y * fb.y),
                              std::max(1L, std::lround(cam.rect.width * fb.x)),
                              std::max(1L, std::lround(cam.rect.height * fb.y)));
    out.clearColour = cam.backgroundColor;
    return out;
}

void DefaultLight(gfx::RenderFrame& frame) {
    // Mostly from above so no wall of a room falls wholly into shade; the warm key and the
    // cool sky fill keep the two sides of a shape apart.
    frame.light.direction = MirrorZ(glm::normalize(glm::vec3(0.3f, -1.f, 0.5f)));
    frame.light.colour = {1.f, 0.93f, 0.80f};
    frame.light.intensity = 1.0f;
    frame.ambientSky = {0.74f, 0.78f, 0.86f};
    frame.ambientGround = {0.60f, 0.54f, 0.48f};
}

void BuildScene(World& world, TextureSource& textures, glm::ivec2 framebuffer,
                gfx::RenderFrame& out) {
    // The same frame object may be filled again and again, so old draws must go before the early
    // return below; otherwise a scene that lost its camera would keep showing its last picture.
    out.meshes.clear();
    out.texts.clear();
    out.lines.clear();
    DefaultLight(out);
    Camera* cam = Camera::main(world);
    // Without a main camera the lists stay empty and the viewport covers the whole framebuffer, at
    // least 1 x 1.
    if (!cam) {
        out.camera = gfx::Camera{};
        out.camera.viewport = {0, 0, std::max(1, framebuffer.x), std::max(1, framebuffer.y)};
        return;
    }
    out.camera = ToGfxCamera(*cam, framebuffer);
    Engine& eng = world.engine();
    world.ForEach(
        [&](GameObject& go) {
            // An object may carry several mesh renderers and all enabled ones are drawn, while the
            // line and the text below are looked up once per object.
            for (auto* mr : go.GetComponents<MeshRenderer>()) {
                if (!mr->isActiveAndEnabled()) continue;
                gfx::MeshDraw d;
                d.kind = ToKind(mr->shape);
                d.model = MirrorZ(mr->ModelMatrix());
                d.colour = mr->drawnColor();
                d.texture = TextureOf(eng, mr->drawnTexture(), textures);
                d.uvRect = glm::vec4(0.f, 0.f, mr->uvTiling.x, mr->uvTiling.y);
                d.outline = mr->outlined();
                d.castsShadow = mr->castShadows;
                out.meshes.push_back(d);
            }
            if (auto* lr = go.GetComponent<LineRenderer>(); lr && lr->isActiveAndEnabled() &&
                                                             lr->positions.size() >= 2) {
                // A strip needs two points to have a segment, hence the size test above. A
                // material, when set, decides width, colour and depth test together; without one
                // the renderer's own start width and colour apply and the depth test is on.
                gfx::LineStrip l;
                for (auto& p : lr->WorldPoints()) l.points.push_back(MirrorZ(p));
                l.width = lr->material ? lr->material->width : lr->startWidth;
                l.colour = lr->material ? lr->material->color : lr->color;
                l.depthTest = lr->material ? lr->material->depthTest : true;
                out.lines.push_back(std::move(l));
            }
            if (auto* tm = go.GetComponent<TextMesh>(); tm && tm->isActiveAndEnabled() &&
                                                         !tm->text.empty()) {
                gfx::WorldText t;
                t.text = tm->text;
                t.position = MirrorZ(go.transform().position());
                t.size = tm->characterSize;
                t.colour = tm->color;
                t.billboard = tm->billboard;
                // Directions take the same S*v as points because the mirror plane passes through
                // the origin, so no translation is involved.
                t.right = MirrorZ(go.transform().right());
                t.up = MirrorZ(go.transform().up());
                out.texts.push_back(std::move(t));
            }
        },
        false);
}

}  // namespace engine::client
