#pragma once
// The 3D part of a frame: the main camera, the light and every visible mesh renderer, in the
// renderer's convention.
//
// The engine's cameras look along +Z of a left-handed world; the renderer expects the usual
// right-handed one (camera looking along -Z, counter-clockwise front faces). Mirroring the
// world through z = 0 turns one into the other: every world-space matrix M becomes S*M*S and
// points p become S*p (S = diag(1, 1, -1)), and the camera's projection absorbs one S. Rigid
// transforms stay rigid, windings and normals stay right, and every point lands on the pixel
// Camera::WorldToScreenPoint names, so the picture is not mirrored and picking agrees with it.

#include "platform/client/UiFrame.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/gfx/RenderFrame.h"

#include <glm/mat4x4.hpp>

namespace engine::client {

// S*m*S: a world-space matrix of the engine as the renderer's.
glm::mat4 MirrorZ(const glm::mat4& m);
// S*v: a point or direction of the engine's world as the renderer's.
inline glm::vec3 MirrorZ(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}

// The renderer's camera for an engine camera on a framebuffer of `framebuffer` pixels (the
// engine's screen should have the same size).
gfx::Camera ToGfxCamera(const Camera& cam, glm::ivec2 framebuffer);

// The light used when the scene names none: a warm key from above, behind the left shoulder
// of a player facing +Z, with a cool sky fill.
void DefaultLight(gfx::RenderFrame& frame);

// Camera (or a plain backdrop when there is none), light and meshes of `world`.
void BuildScene(World& world, TextureSource& textures, glm::ivec2 framebuffer,
                gfx::RenderFrame& out);

}  // namespace engine::client
