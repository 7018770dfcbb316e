/*
 * Holds the GLSL for lit meshes, their outlines and shadow map, unlit lines and text, and the user
 * interface. The shadow map has to be drawn before the mesh program samples it, and both must get
 * the same uLightViewProj or shadows won't line up with their casters. Attribute locations and
 * uniform names are a contract with the C++ code that fills them, so change both sides together.
 * The mesh-type vertex shaders share one input block, pasted in by literal concatenation, which is
 * why the macro can be undefined once they are defined.
 */
#pragma once
// GLSL bodies for the renderer; GlObjects.cpp prepends the #version header. They stick to
// the subset shared by GLSL 3.30 core and GLSL ES 3.00.

namespace engine::gfx::shaders {

// Vertex and per-instance attributes shared by the mesh programs. The instance's normal
// matrix comes precomputed so no vertex pays for a matrix inverse.
#define SM_INSTANCE_INPUTS                      \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec3 aSmooth;\n"   \
    "layout(location = 3) in vec2 aUv;\n"       \
    "layout(location = 4) in vec4 iModel0;\n"   \
    "layout(location = 5) in vec4 iModel1;\n"   \
    "layout(location = 6) in vec4 iModel2;\n"   \
    "layout(location = 7) in vec4 iModel3;\n"   \
    "layout(location = 8) in vec4 iColour;\n"   \
    "layout(location = 9) in vec4 iUvRect;\n"   \
    "layout(location = 10) in vec4 iNormal0;\n" \
    "layout(location = 11) in vec4 iNormal1;\n" \
    "layout(location = 12) in vec4 iNormal2;\n"

// Builds the model matrix from four instance columns and picks a part of the texture through
// iUvRect, offset in xy and scale in zw: a rect of (0.5, 0, 0.5, 1) sends uv (0.5, 0.5) to (0.75,
// 0.5). The shadow lookup position is pushed along the normal by uNormalOffset, in world units,
// which helps keep a surface from shadowing itself; the drawn position is not moved.
inline constexpr const char* kMeshVertex = SM_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;

out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
out vec4 vShadowPos;
out vec3 vWorld;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vNormal = n;
    vColour = iColour;
    vUv = iUvRect.xy + aUv * iUvRect.zw;
    vWorld = world.xyz;
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Lights in linear space and converts back to display values at the end, so uLightColour and the
// ambients must be linear while vColour and the texture are not. The wrapped diffuse reaches zero
// at ndl = -0.25 and is 0.2 at ndl = 0; the shadow map is consulted just where ndl is above zero.
// Points outside the map count as lit, and shadows fade over the last fifth of uShadowSphere's
// radius: for 50, between 40 and 50. The tone curve keeps 0 and 1 fixed and compresses brighter
// values, taking 2 to about 1.74.
inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
in vec4 vShadowPos;
in vec3 vWorld;

uniform vec3 uLightDir;      // towards the light
uniform vec3 uLightColour;   // linear, times intensity
uniform vec3 uSkyAmbient;    // linear
uniform vec3 uGroundAmbient; // linear
uniform vec3 uCameraPos;
uniform sampler2D uTexture;
uniform float uUseTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0 disables shadows
uniform vec2 uShadowTexel;
uniform float uShadowWide;      // 1: 4x4 taps, 0: 3x3
uniform vec4 uShadowSphere;     // xyz centre, w radius: shadows fade out towards its edge

layout(location = 0) out vec4 fragColour;

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float shadowAt(vec3 p) {
    float sum = 0.0;
    if (uShadowWide > 0.5) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                vec2 o = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
                sum += texture(uShadowMap, vec3(p.xy + o, p.z));
            }
        }
        return sum / 16.0;
    }
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 o = vec2(float(x), float(y)) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + o, p.z));
        }
    }
    return sum / 9.0;
}

float shadowFactor() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = shadowAt(p);
    float fade = smoothstep(uShadowSphere.w * 0.8, uShadowSphere.w,
                            distance(vWorld, uShadowSphere.xyz));
    return mix(1.0, mix(1.0, lit, uShadowStrength), 1.0 - fade);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColour;
    if (uUseTexture > 0.5) base *= texture(uTexture, vUv);
    vec3 albedo = toLinear(base.rgb);

    float ndl = dot(n, uLightDir);
    // Wrapped diffuse keeps the terminator soft, the way painted toys look.
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    float shadow = ndl > 0.0 ? shadowFactor() : 1.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 viewDir = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - clamp(dot(n, viewDir), 0.0, 1.0), 3.0) * 0.12;

    vec3 colour = albedo * (ambient + uLightColour * diffuse * shadow) + uSkyAmbient * rim;
    colour = colour / (1.0 + colour * 0.18) * 1.18;  // soft shoulder instead of clipping
    fragColour = vec4(toDisplay(colour), base.a);
}
)";

// Pushes vertices outwards by uWidth pixels on screen. The direction comes from aSmooth, not
// aNormal, so vertices that share a position and aSmooth move together and leave no gap at hard
// edges. Multiplying by clip.w cancels the later perspective divide, keeping the width constant
// with distance: 3 pixels in a 1920-wide viewport is 6 / 1920 in normalised coordinates, which
// span 2. A normal pointing straight along the view has almost no screen direction, so the length
// test avoids dividing by zero.
inline constexpr const char* kOutlineVertex = SM_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aSmooth);
    vec4 clip = uViewProj * world;
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy * uViewport;
    float len = length(dir);
    if (len > 1e-6) dir /= len;
    clip.xy += dir * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";

// Takes no inputs, so it can link with a vertex stage that passes none on, such as kOutlineVertex.
// The colour is written without conversion and must already be in display space.
inline constexpr const char* kFlatFragment = R"(
uniform vec4 uColour;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = uColour; }
)";

// Uses the true position without the normal offset, which belongs to the lookup in kMeshVertex
// alone.
inline constexpr const char* kShadowVertex = SM_INSTANCE_INPUTS R"(
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The colour is a constant because the mesh shader's sampler2DShadow compares depth, which
// rasterisation supplies.
inline constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

#undef SM_INSTANCE_INPUTS

// Lines and world-space text: unlit, optionally modulated by the glyph atlas.
inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The atlas holds coverage in its red channel, which scales alpha and leaves the colour alone.
// Discarding nearly transparent pixels also stops them from writing depth where depth writes are
// on.
inline constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
uniform float uUseAtlas;
layout(location = 0) out vec4 fragColour;
void main() {
    float a = uUseAtlas > 0.5 ? texture(uAtlas, vUv).r : 1.0;
    fragColour = vec4(vColour.rgb, vColour.a * a);
    if (fragColour.a <= 0.002) discard;
}
)";

// Positions are in pixels from the top left, with y downwards, hence the flipped sign: on an 800
// by 600 screen, (200, 150) becomes (-0.5, 0.5). The shape, fill and border values should be equal
// at all corners of a rect, since they are interpolated; aLocal is meant to vary, giving the
// fragment shader its distance from the centre.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;   // pixels
layout(location = 1) in vec2 aLocal;      // pixels from the rect's centre
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aShape;      // half size xy, corner radius, mode
layout(location = 5) in vec4 aFill;       // method, amount, origin, clockwise
layout(location = 6) in vec4 aBorder;     // colour
layout(location = 7) in float aBorderWidth;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColour;
out vec4 vShape;
out vec4 vFill;
out vec4 vBorder;
out float vBorderWidth;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColour = aColour;
    vShape = aShape;
    vFill = aFill;
    vBorder = aBorder;
    vBorderWidth = aBorderWidth;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Glyphs return early, skipping shape, border and fill. Other modes use a signed distance in
// pixels, negative inside the rounded box, so 0.5 - d gives a one-pixel soft edge. With a border
// of 2, d = -1 shows the border colour and d = -3 the fill. A linear fill compares pixels along
// the axis: amount 0.25 of a 200-pixel width ends at 50. The radial fill multiplies the leftover
// angle by the radius to get an arc length, so its edge softens by about a pixel at different
// distances from the centre.
inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColour;
in vec4 vShape;
in vec4 vFill;
in vec4 vBorder;
in float vBorderWidth;
uniform sampler2D uTexture;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColour;

const float PI = 3.14159265;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

// Coverage of the filled part: 1 inside, 0 outside, a pixel-wide ramp at the edge.
float fillCoverage(vec2 p, vec2 halfSize) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);  // 0 left, 1 right, 2 bottom, 3 top
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 1) {
        float along = origin == 1 ? halfSize.x - p.x : p.x + halfSize.x;
        return clamp(amount * 2.0 * halfSize.x - along + 0.5, 0.0, 1.0);
    }
    if (method == 2) {
        float along = origin == 3 ? p.y + halfSize.y : halfSize.y - p.y;
        return clamp(amount * 2.0 * halfSize.y - along + 0.5, 0.0, 1.0);
    }
    // Radial: screen y points down, so atan's angle grows clockwise.
    vec2 start = origin == 0 ? vec2(-1.0, 0.0)
               : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, 1.0) : vec2(0.0, -1.0);
    float a = atan(p.y, p.x) - atan(start.y, start.x);
    a = mod(a + 4.0 * PI, 2.0 * PI);
    if (vFill.w < 0.5) a = mod(2.0 * PI - a, 2.0 * PI);
    float edge = (amount * 2.0 * PI - a) * max(length(p), 1.0);
    return clamp(edge + 0.5, 0.0, 1.0);
}

void main() {
    int mode = int(vShape.w + 0.5);  // 0 solid, 1 textured, 2 glyph
    if (mode == 2) {
        float a = texture(uAtlas, vUv).r;
        fragColour = vec4(vColour.rgb, vColour.a * a);
        return;
    }
    vec4 colour = vColour;
    if (mode == 1) colour *= texture(uTexture, vUv);
    float d = roundedBox(vLocal, vShape.xy, vShape.z);
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vBorderWidth > 0.0) {
        float inside = clamp(0.5 - (d + vBorderWidth), 0.0, 1.0);
        colour = mix(vBorder, colour, inside);
    }
    coverage *= fillCoverage(vLocal, vShape.xy);
    fragColour = vec4(colour.rgb, colour.a * coverage);
    if (fragColour.a <= 0.002) discard;
}
)";

}  // namespace engine::gfx::shaders
