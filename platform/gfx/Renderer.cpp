/*
 * Turns one RenderFrame into GL calls and puts the result in the window. Render does the CPU work
 * first: it culls, sorts and batches meshes into one instance buffer, expands lines, text and UI
 * into quads, then uploads the glyph atlas if it changed. Next come the shadow map, the scene in
 * an offscreen target, a resolve and scaling blit to the default framebuffer, and the UI at window
 * resolution. Batches and quad ranges are offsets into buffers filled earlier in the same frame.
 * Creation, rendering, texture calls and destruction need the GL context current.
 */
#include "platform/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <variant>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/gfx/GlObjects.h"
#include "platform/gfx/Shaders.h"

namespace engine::gfx {
namespace {

// The byte layout BindInstances describes to GL: model at 0, colour at 64, uvRect at 80, normal at
// 96. Changing a field means changing those pointers, kInstanceAttributes and the shader inputs
// together.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 uvRect;
    glm::vec4 normal[3];  // inverse-transpose of the model's 3x3, xyz used
};
// Nine vec4 of 16 bytes make 144. Padding would break the column offsets, which assume tightly
// packed vec4s.
static_assert(sizeof(InstanceData) == 144);

// The inverse transpose keeps normals perpendicular to their surface under uneven scale. A scale
// of (2, 1, 1) gives (0.5, 1, 1), which tilts a slanted normal away from the stretched axis.
InstanceData MakeInstance(const glm::mat4& model, glm::vec4 colour, glm::vec4 uvRect) {
    const glm::mat3 linear(model);
    // A squashed-flat object (zero scale) keeps the plain matrix rather than infinities.
    const glm::mat3 n =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    return InstanceData{model,
                        colour,
                        uvRect,
                        {glm::vec4(n[0], 0.0f), glm::vec4(n[1], 0.0f), glm::vec4(n[2], 0.0f)}};
}

struct UnlitVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

// One corner of a UI quad. The shape, fill and border values repeat on all four corners, which
// lets rects with different radii, fills and borders share a draw call. The mode in shape.w is 0
// for a plain rect, 1 for a textured one and 2 for a glyph.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec4 shape;  // half size, radius, mode
    glm::vec4 fill;   // method, amount, origin, clockwise
    glm::vec4 border;
    float borderWidth;
};

// A contiguous run of instances sharing mesh, texture and tessellation, drawn with one instanced
// call.
struct MeshBatch {
    PrimitiveKind kind;
    TextureId texture;
    std::size_t first;  // into the frame's instance buffer
    std::size_t count;
    bool low = false;  // the coarser tessellation (small on screen)
};

// Below this size on screen (bounding radius over view depth, about 1.5 % of the view's
// height) a shape is drawn with the coarser tessellation: faceting that small does not show,
// and shelves hold hundreds of such goods.
constexpr float kLowDetailScreenSize = 0.02f;

// Counted in quads: quad q owns vertices 4q to 4q + 3 and indices 6q to 6q + 5, so a range
// converts directly into an index offset.
struct QuadRange {
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

struct UiBatch {
    QuadRange quads;
    TextureId texture = kNoTexture;
    bool clipped = false;
    glm::vec4 clip{0.0f};  // x0, y0, x1, y1 in UI pixels
};

struct QualityPreset {
    int samples;
    float scale;
    int shadowSize;  // 0: no shadows
    bool wideFilter;
};

// Out-of-range levels are clamped, so -1 acts as 0 and 5 as 2. Level 0 renders a 1280 x 720
// viewport at 960 x 540 without multisampling or shadows; the higher levels keep full size and add
// both.
QualityPreset PresetFor(int quality) {
    switch (std::clamp(quality, 0, 2)) {
        case 0:
            return {0, 0.75f, 0, false};
        case 1:
            return {2, 1.0f, 1024, false};
        default:
            return {4, 1.0f, 2048, true};
    }
}

// Approximates sRGB decoding with a 2.2 power, so 0.5 becomes about 0.22. Negative inputs are cut
// to 0 first because pow is undefined for them.
glm::vec3 ToLinear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

// GL passes offsets into the bound buffer through a pointer parameter.
const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Float vertex attributes at locations 0, 1, ... of the bound vertex array, one per entry.
struct FloatAttr {
    GLint size;
    std::size_t offset;
};
// The position in the list is the shader location, so entries must keep the order of the vertex
// shader's inputs. The target vertex array and its array buffer must already be bound, since
// glVertexAttribPointer records both.
void EnableFloatAttributes(std::initializer_list<FloatAttr> attrs, GLsizei stride) {
    GLuint i = 0;
    for (const FloatAttr& a : attrs) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, a.size, GL_FLOAT, GL_FALSE, stride, ByteOffset(a.offset));
        ++i;
    }
}

constexpr GLuint kMeshAttributes = 4;  // per-vertex, then per-instance from this location
// Four model columns, colour, uvRect and three normal columns take locations 4 to 12.
constexpr GLuint kInstanceAttributes = 9;

}  // namespace

// Holds the GL objects through owning wrappers, so destroying it frees them and needs the context
// still current. Some objects are made once by Init, render targets are rebuilt when size or
// quality changes, and the scratch vectors are refilled by each drawn frame.
struct Renderer::Impl {
    bool gles = false;
    RendererOptions options;
    std::unique_ptr<Font> font;
    FrameStats stats;
    int maxSamples = 0;
    // Viewport of the last frame actually drawn; ReadPixels reads that area. It stays zero until
    // then.
    glm::ivec4 lastViewport{0};

    // The vertex array remembers the static layout and the index buffer. Its instance pointers are
    // rewritten by BindInstances before each draw.
    struct GpuMesh {
        gl::VertexArray vao;
        gl::Buffer vertices;
        gl::Buffer indices;
        GLsizei indexCount = 0;
    };
    // Indexed by the numeric value of PrimitiveKind, so the enum must stay contiguous from 0 and
    // match kAllPrimitiveKinds.
    std::array<GpuMesh, kAllPrimitiveKinds.size()> meshes;
    // Also used in the camera pass for opaque draws flagged as small on screen.
    std::array<GpuMesh, kAllPrimitiveKinds.size()> shadowMeshes;  // coarser, for the shadow map
    gl::Buffer instanceBuffer;
    std::size_t instanceCapacity = 0;

    struct MeshProgram {
        gl::Program program;
        // GL ignores writes to location -1, so a uniform that the shader compiler removed needs no
        // special handling.
        GLint viewProj = -1, lightViewProj = -1, normalOffset = -1, lightDir = -1, lightColour = -1,
              skyAmbient = -1, groundAmbient = -1, cameraPos = -1, useTexture = -1,
              shadowStrength = -1, shadowTexel = -1, shadowWide = -1, shadowSphere = -1;
    } mesh;
    struct OutlineProgram {
        gl::Program program;
        GLint viewProj = -1, viewport = -1, width = -1, colour = -1;
    } outline;
    struct ShadowProgram {
        gl::Program program;
        GLint lightViewProj = -1;
    } shadow;
    struct UnlitProgram {
        gl::Program program;
        GLint viewProj = -1, useAtlas = -1;
    } unlit;
    struct UiProgram {
        gl::Program program;
        GLint screen = -1;
    } ui;

    // Render targets.
    glm::ivec2 sceneSize{0};
    int sceneSamples = -1;
    gl::Framebuffer sceneFbo, resolveFbo;
    gl::Renderbuffer sceneColour, sceneDepth, resolveColour;
    int shadowSize = 0;
    gl::Framebuffer shadowFbo;
    gl::Texture shadowMap;

    gl::Texture white;
    gl::Texture atlas;
    // Differs from the version a new Font starts with, so the first UploadAtlas goes through.
    std::uint64_t atlasVersion = ~std::uint64_t{0};
    // Keyed by the GL texture name, which is also the public TextureId. KnownTexture checks
    // membership here, so draws that use a destroyed id fall back to no texture.
    std::unordered_map<TextureId, gl::Texture> textures;

    gl::Buffer quadIndices;  // 0,1,2, 0,2,3 per quad, shared by the unlit and UI passes
    std::size_t quadIndexCapacity = 0;
    gl::VertexArray unlitVao, uiVao;
    gl::Buffer unlitBuffer, uiBuffer;

    // Per-frame scratch, kept between frames to avoid reallocating.
    std::vector<std::size_t> order;
    std::vector<InstanceData> instances;
    std::vector<glm::vec4> bounds;        // per draw: centre, radius
    std::vector<std::uint8_t> lowDetail;  // per draw: drawn with the coarser mesh this frame
    std::vector<MeshBatch> opaque, transparent, outlined, casters;
    // Opaque plus blended instances. The extra copies made for outlines and shadows are left out
    // of the instance statistic.
    std::size_t visibleInstances = 0;
    std::vector<UnlitVertex> unlitVertices;
    // Ranges of unlitVertices, one per combination of content and depth testing, because each
    // needs different GL state.
    QuadRange linesDepth, linesOnTop, textDepth, textOnTop;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;

    bool Init(std::string& error);
    bool BuildPrograms(std::string& error);
    void BuildMeshes();
    void EnsureQuadIndices(std::size_t quads);
    void EnsureSceneTargets(glm::ivec2 size, int samples);
    void EnsureShadowMap(int size);
    void UploadAtlas();
    bool KnownTexture(TextureId id) const { return id != kNoTexture && textures.count(id) != 0; }

    void PrepareInstances(const RenderFrame& frame, const glm::mat4& viewProj,
                          const glm::mat4* lightViewProj);
    void BuildUnlit(const RenderFrame& frame, glm::vec3 cameraPos, glm::vec3 cameraRight,
                    glm::vec3 cameraUp);
    void AddLine(const LineStrip& line, glm::vec3 cameraPos);
    void AddWorldText(const WorldText& text, glm::vec3 cameraRight, glm::vec3 cameraUp);
    void BuildUi(const UiDrawList& list);
    void AddUiRect(const UiRect& rect);
    void AddUiText(const UiText& text);

    void BindInstances(std::size_t first);
    void DrawBatch(const MeshBatch& batch, bool lowDetail = false);
    void DrawQuads(QuadRange range);
    void Render(const RenderFrame& frame);
};

// ---------------------------------------------------------------------------------------
// Setup

bool Renderer::Impl::Init(std::string& error) {
    gles = !GlIsDesktop();
    const int version = GlVersion();
    // The shader headers ask for GLSL 3.30 or ES 3.00, which need OpenGL 3.3 or ES 3.0. Versions
    // are encoded as major * 10 + minor, so 3.3 is 33.
    if ((gles && version < 30) || (!gles && version < 33)) {
        error = fmt::format("OpenGL {} 3.{} or newer needed, have {}.{}", gles ? "ES" : "",
                            gles ? 0 : 3, version / 10, version % 10);
        return false;
    }
    if (options.fontPath.empty()) {
        font = Font::LoadDefault(error);
    } else {
        // A custom regular face without a bold one is paired with the system's bold face. If that
        // is not found either, the empty path makes bold text use the regular face.
        font = Font::Load(
            options.fontPath,
            options.boldFontPath.empty() ? FindSystemFont(true) : options.boldFontPath, error);
    }
    if (!font) return false;
    if (!BuildPrograms(error)) return false;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

    BuildMeshes();
    instanceBuffer = gl::MakeBuffer();
    // Must exist before the two vertex arrays below, which record this buffer's name as their
    // index source. Its contents can come later and can be replaced without touching them.
    quadIndices = gl::MakeBuffer();

    // Lines and world text.
    unlitVao = gl::MakeVertexArray();
    unlitBuffer = gl::MakeBuffer();
    glBindVertexArray(unlitVao.Get());
    // The array buffer binding is not part of the vertex array. The attribute calls capture
    // whichever buffer is bound at that moment, so this has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.Get());
    EnableFloatAttributes({{3, offsetof(UnlitVertex, position)},
                           {2, offsetof(UnlitVertex, uv)},
                           {4, offsetof(UnlitVertex, colour)}},
                          sizeof(UnlitVertex));

    uiVao = gl::MakeVertexArray();
    uiBuffer = gl::MakeBuffer();
    glBindVertexArray(uiVao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.Get());
    EnableFloatAttributes(
        {
            {2, offsetof(UiVertex, position)},
            {2, offsetof(UiVertex, local)},
            {2, offsetof(UiVertex, uv)},
            {4, offsetof(UiVertex, colour)},
            {4, offsetof(UiVertex, shape)},
            {4, offsetof(UiVertex, fill)},
            {4, offsetof(UiVertex, border)},
            {1, offsetof(UiVertex, borderWidth)},
        },
        sizeof(UiVertex));
    glBindVertexArray(0);
    // Starts with room for 4096 quads, that is 24576 indices, so ordinary frames seldom need to
    // grow it.
    EnsureQuadIndices(4096);

    // Bound for draws without a texture, so the sampler has a valid image to read.
    white = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, white.Get());
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // The default minification filter expects mipmaps; with only one level the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    atlas = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlas.Get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates storage without contents. UploadAtlas replaces texels in place and needs the
    // full-size image to exist.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    // The usual UI sizes up front so the first frames do not re-upload the atlas.
    for (float size : {14.0f, 16.0f, 18.0f, 20.0f, 24.0f, 32.0f}) font->PrepareSize(size);
    UploadAtlas();
    return true;
}

// Every program is built before the check, so after several failures `error` holds the last one.
// Sampler units are program state and are set once here: 0 for the colour texture, 1 for the
// shadow map and 2 for the glyph atlas. Render has to bind textures to the same units.
bool Renderer::Impl::BuildPrograms(std::string& error) {
    mesh.program =
        gl::BuildProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles, error);
    outline.program =
        gl::BuildProgram("outline", shaders::kOutlineVertex, shaders::kFlatFragment, gles, error);
    shadow.program =
        gl::BuildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles, error);
    unlit.program =
        gl::BuildProgram("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment, gles, error);
    ui.program = gl::BuildProgram("ui", shaders::kUiVertex, shaders::kUiFragment, gles, error);
    if (!mesh.program || !outline.program || !shadow.program || !unlit.program || !ui.program) {
        return false;
    }
    auto loc = [](const gl::Program& p, const char* name) {
        return glGetUniformLocation(p.Get(), name);
    };
    const GLuint m = mesh.program.Get();
    mesh.viewProj = loc(mesh.program, "uViewProj");
    mesh.lightViewProj = loc(mesh.program, "uLightViewProj");
    mesh.normalOffset = loc(mesh.program, "uNormalOffset");
    mesh.lightDir = loc(mesh.program, "uLightDir");
    mesh.lightColour = loc(mesh.program, "uLightColour");
    mesh.skyAmbient = loc(mesh.program, "uSkyAmbient");
    mesh.groundAmbient = loc(mesh.program, "uGroundAmbient");
    mesh.cameraPos = loc(mesh.program, "uCameraPos");
    mesh.useTexture = loc(mesh.program, "uUseTexture");
    mesh.shadowStrength = loc(mesh.program, "uShadowStrength");
    mesh.shadowTexel = loc(mesh.program, "uShadowTexel");
    mesh.shadowWide = loc(mesh.program, "uShadowWide");
    mesh.shadowSphere = loc(mesh.program, "uShadowSphere");
    // glUniform calls act on the program in use, so each program is made current before its
    // samplers are assigned.
    glUseProgram(m);
    glUniform1i(loc(mesh.program, "uTexture"), 0);
    glUniform1i(loc(mesh.program, "uShadowMap"), 1);

    outline.viewProj = loc(outline.program, "uViewProj");
    outline.viewport = loc(outline.program, "uViewport");
    outline.width = loc(outline.program, "uWidth");
    outline.colour = loc(outline.program, "uColour");
    shadow.lightViewProj = loc(shadow.program, "uLightViewProj");

    unlit.viewProj = loc(unlit.program, "uViewProj");
    unlit.useAtlas = loc(unlit.program, "uUseAtlas");
    glUseProgram(unlit.program.Get());
    glUniform1i(loc(unlit.program, "uAtlas"), 2);

    ui.screen = loc(ui.program, "uScreen");
    glUseProgram(ui.program.Get());
    glUniform1i(loc(ui.program, "uTexture"), 0);
    glUniform1i(loc(ui.program, "uAtlas"), 2);
    glUseProgram(0);
    return true;
}

// The first pass fills the normal meshes and the second the coarse ones, each with its own vertex
// array and buffers. The CPU copy is dropped once uploaded.
void Renderer::Impl::BuildMeshes() {
    for (int pass = 0; pass < 2; ++pass) {
        for (PrimitiveKind kind : kAllPrimitiveKinds) {
            const MeshData data =
                BuildPrimitive(kind, pass == 0 ? MeshDetail::Normal : MeshDetail::Low);
            GpuMesh& gpu = (pass == 0 ? meshes : shadowMeshes)[static_cast<std::size_t>(kind)];
            gpu.vao = gl::MakeVertexArray();
            gpu.vertices = gl::MakeBuffer();
            gpu.indices = gl::MakeBuffer();
            gpu.indexCount = static_cast<GLsizei>(data.indices.size());
            glBindVertexArray(gpu.vao.Get());
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            // The index buffer binding is stored in the vertex array, so it must happen while that
            // array is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            static_assert(kMeshAttributes == 4);
            EnableFloatAttributes({{3, offsetof(MeshVertex, position)},
                                   {3, offsetof(MeshVertex, normal)},
                                   {3, offsetof(MeshVertex, smoothNormal)},
                                   {2, offsetof(MeshVertex, uv)}},
                                  sizeof(MeshVertex));
            for (GLuint i = kMeshAttributes; i < kMeshAttributes + kInstanceAttributes; ++i) {
                glEnableVertexAttribArray(i);
                // Divisor 1 advances these attributes once per instance instead of once per
                // vertex. They have no buffer yet; BindInstances supplies it for each batch.
                glVertexAttribDivisor(i, 1);
            }
        }
    }
    glBindVertexArray(0);
}

// Grows the shared index buffer and never shrinks it. The pattern is the same for every quad, so
// the buffer is rewritten only when more quads are needed. Indices are 32-bit because a frame's
// text can pass 65536 vertices.
void Renderer::Impl::EnsureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity) return;
    // At least doubling keeps regrowth rare: asking for 5000 quads when 4096 fit allocates 8192.
    std::size_t capacity = std::max<std::size_t>(quadIndexCapacity * 2, quads);
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(pattern), std::end(pattern), indices.begin() + q * 6);
    }
    // The buffer name stays the same, so both VAOs keep pointing at it.
    glBindVertexArray(0);
    // With a vertex array still bound, this would replace that array's own index buffer, hence the
    // unbinding just before.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    quadIndexCapacity = capacity;
}

// Rebuilds the offscreen targets when the pixel size or the effective sample count changes and
// otherwise returns at once. Assigning a new wrapper deletes the object it held before.
void Renderer::Impl::EnsureSceneTargets(glm::ivec2 size, int samples) {
    samples = std::min(samples, maxSamples);
    // One sample is no multisampling. Storing it as 0 lets Render test sceneSamples to decide
    // whether a resolve is needed.
    if (samples < 2) samples = 0;
    if (size == sceneSize && samples == sceneSamples) return;
    sceneSize = size;
    sceneSamples = samples;

    sceneFbo = gl::MakeFramebuffer();
    sceneColour = gl::MakeRenderbuffer();
    sceneDepth = gl::MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour.Get());
    // A sample count of 0 gives ordinary single-sample storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth.Get());
    // The stencil bits are needed by the outline pass, which masks out the highlighted objects.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              sceneColour.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth.Get());

    // Dropped first so that switching multisampling off leaves no unused resolve target behind.
    resolveFbo.Reset();
    resolveColour.Reset();
    if (samples > 0) {
        resolveFbo = gl::MakeFramebuffer();
        resolveColour = gl::MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour.Get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColour.Get());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Depth-only target, recreated when the quality level asks for another size. Turning shadows off
// keeps the old map, ready for when they return.
void Renderer::Impl::EnsureShadowMap(int size) {
    if (size == shadowSize && shadowMap) return;
    shadowSize = size;
    shadowMap = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one. Together
    // with linear filtering this can blend neighbouring comparisons into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap.Get(), 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour output and reading are switched off to
    // keep it complete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Replaces the whole atlas image when the font has baked something since the last upload. It must
// run after the frame's text has been laid out and before anything samples the atlas.
void Renderer::Impl::UploadAtlas() {
    if (atlasVersion == font->AtlasVersion()) return;
    atlasVersion = font->AtlasVersion();
    glBindTexture(GL_TEXTURE_2D, atlas.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font->AtlasWidth(), font->AtlasHeight(), GL_RED,
                    GL_UNSIGNED_BYTE, font->AtlasPixels().data());
}

// ---------------------------------------------------------------------------------------
// Frame preparation (CPU)

namespace {

// Frustum planes (inward-facing, unnormalised is fine for sphere tests once normalised)
// from a view-projection matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so transposing makes t[i] the i-th row. A point is inside when -w <= x
    // <= w and likewise for y and z, which gives the planes row 3 plus and minus rows 0, 1 and 2.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                    t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which can then be compared with a radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. Near frustum corners an invisible
// sphere may still pass, which costs a draw but never drops a visible object.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const auto& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace

// Culls and sorts the frame's draws, then writes one instance per draw and pass into a single
// buffer. The opaque, blended, outlined and caster lists are filled one after another, so every
// batch covers a contiguous run. A draw can appear several times, for example as an opaque object,
// an outline and a caster. A null lightViewProj means no shadow pass this frame.
void Renderer::Impl::PrepareInstances(const RenderFrame& frame, const glm::mat4& viewProj,
                                      const glm::mat4* lightViewProj) {
    const auto& draws = frame.meshes;
    instances.clear();
    opaque.clear();
    transparent.clear();
    outlined.clear();
    casters.clear();

    // Bounding spheres: every primitive fits the unit box, whose corners are sqrt(3)/2 out.
    bounds.resize(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const glm::mat4& m = draws[i].model;
        // The longest model axis gives the scale, so the sphere errs on the large side for
        // stretched objects.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
        // A 2 x 1 x 1 box gets radius 1.73 although its half diagonal is 1.22. The factor is
        // sqrt(3)/2 rounded up.
        bounds[i] = glm::vec4(glm::vec3(m[3]), 0.8661f * scale);
    }
    // Unknown ids are mapped to no texture before sorting and batching, so the drawing code can
    // bind what it finds in a batch.
    auto textureOf = [&](std::size_t i) {
        return KnownTexture(draws[i].texture) ? draws[i].texture : kNoTexture;
    };
    // Extends the last batch while mesh, texture and tessellation match, otherwise opens a new one
    // at the current end of `instances`. Batches are therefore only as large as the sort order
    // allows.
    auto emit = [&](std::vector<MeshBatch>& batches, std::size_t i, TextureId tex, glm::vec4 colour,
                    bool low = false) {
        const MeshDraw& d = draws[i];
        if (batches.empty() || batches.back().kind != d.kind || batches.back().texture != tex ||
            batches.back().low != low) {
            batches.push_back(MeshBatch{d.kind, tex, instances.size(), 0, low});
        }
        instances.push_back(MakeInstance(d.model, colour, d.uvRect));
        ++batches.back().count;
    };

    // Camera pass: opaque draws grouped by primitive and texture (one instanced call each),
    // then blended draws far to near, then outline shells.
    const auto planes = FrustumPlanes(viewProj);
    order.clear();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (SphereVisible(planes, glm::vec3(bounds[i]), bounds[i].w)) order.push_back(i);
    }
    auto isOpaque = [&](std::size_t i) { return draws[i].colour.a >= 0.999f; };
    // From here on, [begin, split) holds the visible opaque draws and [split, end) the blended
    // ones.
    const auto split = std::stable_partition(order.begin(), order.end(), isOpaque);
    const glm::mat4& view = frame.camera.view;
    // View space looks down negative z, so objects in front of the camera have negative depth and
    // the farthest has the smallest value.
    auto depth = [&](std::size_t i) { return (view * glm::vec4(glm::vec3(bounds[i]), 1.0f)).z; };
    // Which visible opaque draws are small on screen, decided once before sorting.
    const bool perspective = frame.camera.projection[3][3] == 0.0f;
    // Indexed by draw, not by position in `order`, so the flags stay valid while `order` is being
    // sorted.
    lowDetail.assign(draws.size(), 0);
    for (auto it = order.begin(); it != split; ++it) {
        const std::size_t i = *it;
        // Boxes and planes have one tessellation only.
        if (!perspective || draws[i].kind == PrimitiveKind::Box ||
            draws[i].kind == PrimitiveKind::Plane)
            continue;
        const float d = std::abs(depth(i));
        // A sphere of diameter 0.1 has a bounding radius of 0.087 and switches to the coarse mesh
        // beyond about 4.3 units, since 0.087 / 0.02 = 4.33.
        lowDetail[i] = d > 0.0f && bounds[i].w < kLowDetailScreenSize * d;
    }
    auto small = [&](std::size_t i) { return lowDetail[i] != 0; };
    // Ordering by exactly the fields that emit compares gives the fewest batches. Depth order is
    // given up, because the depth test resolves opaque overlaps.
    std::sort(order.begin(), split, [&](std::size_t a, std::size_t b) {
        return std::tuple(draws[a].kind, textureOf(a), small(a)) <
               std::tuple(draws[b].kind, textureOf(b), small(b));
    });
    // Ascending view z means far to near, which blending needs. Batches merge here only when
    // neighbours in depth happen to match.
    std::sort(split, order.end(),
              [&](std::size_t a, std::size_t b) { return depth(a) < depth(b); });
    for (auto it = order.begin(); it != split; ++it)
        emit(opaque, *it, textureOf(*it), draws[*it].colour, small(*it));
    for (auto it = split; it != order.end(); ++it) {
        emit(transparent, *it, textureOf(*it), draws[*it].colour);
    }
    // Taken before outline and caster copies are appended, so an object counts once.
    visibleInstances = instances.size();
    // The blended part is in depth order, so it is regrouped by primitive. Texture and colour are
    // neutral for outlines, which leaves the primitive as the only reason to split a batch.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return draws[a].kind < draws[b].kind; });
    for (std::size_t i : order) {
        if (draws[i].outline) emit(outlined, i, kNoTexture, glm::vec4(1.0f));
    }

    // Shadow casters inside the light's box, by primitive only.
    if (lightViewProj) {
        // Casters are tested against the light's box rather than the camera's view, because an
        // object off screen can still throw a shadow into it.
        const auto lightPlanes = FrustumPlanes(*lightViewProj);
        order.clear();
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].castsShadow && isOpaque(i) &&
                SphereVisible(lightPlanes, glm::vec3(bounds[i]), bounds[i].w)) {
                order.push_back(i);
            }
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return draws[a].kind < draws[b].kind;
        });
        for (std::size_t i : order) emit(casters, i, kNoTexture, glm::vec4(1.0f));
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    // Going from 100 to 101 instances allocates 200, so a slowly growing scene does not resize
    // every frame.
    if (instances.size() > instanceCapacity) {
        instanceCapacity = std::max<std::size_t>(instances.size(), instanceCapacity * 2);
    }
    // Fresh storage each frame (orphaning) so the driver need not wait on last frame's.
    if (instanceCapacity > 0) {
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    }
}

// Turns a polyline into a ribbon facing the camera, one quad per segment. Adjoining quads share
// the same side offset at their common point, so bends have no gaps. Fewer than two points draw
// nothing.
void Renderer::Impl::AddLine(const LineStrip& line, glm::vec3 cameraPos) {
    const auto& p = line.points;
    if (p.size() < 2) return;
    const float half = line.width * 0.5f;
    // Used until a usable direction turns up, for instance when the first two points coincide.
    glm::vec3 lastSide(0.0f, 0.0f, half);
    std::vector<glm::vec3> sides(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Interior points use the direction from the previous to the next point; at the ends the
        // index is clamped, leaving the single adjoining segment.
        const glm::vec3 prev = p[i == 0 ? 0 : i - 1];
        const glm::vec3 next = p[std::min(i + 1, p.size() - 1)];
        glm::vec3 tangent = next - prev;
        const glm::vec3 toCamera = cameraPos - p[i];
        glm::vec3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        // The cross product vanishes for repeated points or a line aimed straight at the camera.
        // The previous point's side is then kept instead of dividing by zero.
        if (len > 1e-6f) lastSide = side / len * half;
        sides[i] = lastSide;
    }
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const glm::vec2 uv(0.0f);
        unlitVertices.push_back({p[i] - sides[i], uv, line.colour});
        unlitVertices.push_back({p[i] + sides[i], uv, line.colour});
        unlitVertices.push_back({p[i + 1] + sides[i + 1], uv, line.colour});
        unlitVertices.push_back({p[i + 1] - sides[i + 1], uv, line.colour});
    }
}

// Lays text out once at the largest baked size and scales it into the world, so moving closer does
// not bake new sizes. For text that is not a billboard, `right` and `up` must be non-zero because
// they are normalised here.
void Renderer::Impl::AddWorldText(const WorldText& text, glm::vec3 cameraRight,
                                  glm::vec3 cameraUp) {
    const int baked = font->PrepareSize(static_cast<float>(Font::kMaxBakedSize));
    if (baked == 0 || text.text.empty()) return;
    TextStyle style;
    style.size = static_cast<float>(Font::kMaxBakedSize);
    style.colour = text.colour;
    style.hAlign = HAlign::Centre;
    style.vAlign = VAlign::Middle;
    const TextLayout layout = LayoutText(*font, text.text, style, glm::vec2(0.0f));
    // A text size of 0.25 gives 0.25 / 64, about 0.004 metres per layout pixel.
    const float metres = text.size / style.size;  // per layout pixel
    // Stays 1 when the font baked the requested size; otherwise it resizes glyph boxes to match
    // the layout, whose pen positions are already in layout pixels.
    const float glyphScale = style.size / static_cast<float>(baked);
    glm::vec3 right = text.billboard ? cameraRight : glm::normalize(text.right);
    glm::vec3 up = text.billboard ? cameraUp : glm::normalize(text.up);
    right *= metres;
    up *= metres;
    for (const PlacedGlyph& g : layout.glyphs) {
        const BakedGlyph* b = font->Glyph(g.face, g.codepoint, baked);
        if (!b) continue;
        const float x0 = g.pen.x + b->x0 * glyphScale, x1 = g.pen.x + b->x1 * glyphScale;
        const float y0 = g.pen.y + b->y0 * glyphScale, y1 = g.pen.y + b->y1 * glyphScale;
        // Layout y grows downward while `up` points upward, hence the minus.
        auto at = [&](float x, float y) { return text.position + right * x - up * y; };
        unlitVertices.push_back({at(x0, y0), {b->u0, b->v0}, g.colour});
        unlitVertices.push_back({at(x1, y0), {b->u1, b->v0}, g.colour});
        unlitVertices.push_back({at(x1, y1), {b->u1, b->v1}, g.colour});
        unlitVertices.push_back({at(x0, y1), {b->u0, b->v1}, g.colour});
    }
}

// Fills one vertex buffer in four consecutive sections that Render draws with separate state. Text
// layout can bake glyphs, so this must run before UploadAtlas.
void Renderer::Impl::BuildUnlit(const RenderFrame& frame, glm::vec3 cameraPos,
                                glm::vec3 cameraRight, glm::vec3 cameraUp) {
    unlitVertices.clear();
    auto quadCount = [&] { return unlitVertices.size() / 4; };
    // Records the section as the quads added while `fill` runs; a section that adds none gets a
    // count of 0 and DrawQuads skips it.
    auto section = [&](QuadRange& range, auto&& fill) {
        range.firstQuad = quadCount();
        fill();
        range.quadCount = quadCount() - range.firstQuad;
    };
    section(linesDepth, [&] {
        for (const auto& l : frame.lines) {
            if (l.depthTest) AddLine(l, cameraPos);
        }
    });
    section(textDepth, [&] {
        for (const auto& t : frame.texts) {
            if (t.depthTest) AddWorldText(t, cameraRight, cameraUp);
        }
    });
    section(linesOnTop, [&] {
        for (const auto& l : frame.lines) {
            if (!l.depthTest) AddLine(l, cameraPos);
        }
    });
    section(textOnTop, [&] {
        for (const auto& t : frame.texts) {
            if (!t.depthTest) AddWorldText(t, cameraRight, cameraUp);
        }
    });
    if (!unlitVertices.empty()) {
        // The quads are drawn with shared indices, so those must reach at least the last quad
        // before drawing.
        EnsureQuadIndices(quadCount());
        glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer.Get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(unlitVertices.size() * sizeof(UnlitVertex)),
                     unlitVertices.data(), GL_STREAM_DRAW);
    }
}

// Emits one quad whose corners carry their position in the rect's own unrotated frame. The rounded
// shape can thus be evaluated per pixel, whatever the rotation.
void Renderer::Impl::AddUiRect(const UiRect& r) {
    const Rect& rc = r.rect;
    const glm::vec2 half(rc.w * 0.5f, rc.h * 0.5f);
    const glm::vec2 centre(rc.x + half.x, rc.y + half.y);
    // A radius above half the shorter side would make the corner arcs overlap; a 100 x 20 rect is
    // limited to 10.
    const float radius = std::clamp(r.radius, 0.0f, std::min(half.x, half.y));
    const bool textured = KnownTexture(r.texture);
    const glm::vec4 shape(half, radius, textured ? 1.0f : 0.0f);
    const glm::vec4 fill(static_cast<float>(r.fill), std::clamp(r.fillAmount, 0.0f, 1.0f),
                         static_cast<float>(r.fillOrigin), r.fillClockwise ? 1.0f : 0.0f);
    constexpr float kPad = 1.0f;  // room for the anti-aliased edge
    const glm::vec2 corners[4] = {{-half.x - kPad, -half.y - kPad},
                                  {half.x + kPad, -half.y - kPad},
                                  {half.x + kPad, half.y + kPad},
                                  {-half.x - kPad, half.y + kPad}};
    // Turned about the centre; the shape is still measured in the rect's own frame. With y
    // pointing down, counter-clockwise on screen is a negative turn.
    const float a = glm::radians(r.rotation);
    const float c = std::cos(a), s = std::sin(a);
    for (const glm::vec2& local : corners) {
        // Maps the rect itself to 0..1, while the padded corners land slightly outside: for a
        // width of 100, t.x runs from -0.01 to 1.01. The lower bound on the size avoids dividing
        // by zero.
        const glm::vec2 t = (local + half) / glm::max(half * 2.0f, glm::vec2(1e-6f));
        const glm::vec2 uv(r.uv.x + (r.uv.z - r.uv.x) * t.x, r.uv.y + (r.uv.w - r.uv.y) * t.y);
        // At 90 degrees the local point (1, 0) becomes (0, -1), so the right edge turns to the top
        // of the screen.
        const glm::vec2 turned(local.x * c + local.y * s, -local.x * s + local.y * c);
        uiVertices.push_back(UiVertex{centre + turned, local, uv, r.colour, shape, fill,
                                      r.borderColour, std::max(0.0f, r.borderWidth)});
    }
}

// Lays the text out in its rect at the requested size and adds one quad per glyph. Only the glyph
// boxes are scaled from the baked size; the pen positions are final already.
void Renderer::Impl::AddUiText(const UiText& t) {
    const int baked = font->PrepareSize(t.style.size);
    if (baked == 0 || t.text.empty()) return;
    const TextLayout layout = LayoutText(*font, t.text, t.style, glm::vec2(t.rect.w, t.rect.h));
    // Text of size 128 drawn from glyphs baked at 64 gets a scale of 2.
    const float scale = t.style.size / static_cast<float>(baked);
    // Text drawn at its baked size sits on whole pixels vertically for crisp stems.
    const bool exact = std::abs(scale - 1.0f) < 1e-3f;
    // Mode 2 marks glyph quads, which sample the atlas instead of the batch texture. The other
    // shape, fill and border fields stay zero.
    const glm::vec4 shape(0.0f, 0.0f, 0.0f, 2.0f);
    for (const PlacedGlyph& g : layout.glyphs) {
        const BakedGlyph* b = font->Glyph(g.face, g.codepoint, baked);
        if (!b) continue;
        const float penX = t.rect.x + g.pen.x;
        float penY = t.rect.y + g.pen.y;
        if (exact) penY = std::round(penY);
        const float x0 = penX + b->x0 * scale, x1 = penX + b->x1 * scale;
        const float y0 = penY + b->y0 * scale, y1 = penY + b->y1 * scale;
        const glm::vec2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const glm::vec2 uv[4] = {{b->u0, b->v0}, {b->u1, b->v0}, {b->u1, b->v1}, {b->u0, b->v1}};
        for (int i = 0; i < 4; ++i) {
            uiVertices.push_back(UiVertex{pos[i], glm::vec2(0.0f), uv[i], g.colour, shape,
                                          glm::vec4(0.0f), glm::vec4(0.0f), 0.0f});
        }
    }
}

// Converts the command list into quads and batches without changing the painter's order. A new
// batch starts only when the clip or the texture has to change. Text fits into a batch with any
// texture, since the atlas sits on its own unit. Clips left open at the end are dropped with the
// local stack.
void Renderer::Impl::BuildUi(const UiDrawList& list) {
    uiVertices.clear();
    uiBatches.clear();
    std::vector<glm::vec4> clips;  // x0, y0, x1, y1
    auto quadCount = [&] { return uiVertices.size() / 4; };
    // Starts a new batch when the texture (nullopt: any) or the clip differs.
    auto batchFor = [&](std::optional<TextureId> texture) {
        const bool clipped = !clips.empty();
        const glm::vec4 clip = clipped ? clips.back() : glm::vec4(0.0f);
        if (!uiBatches.empty()) {
            UiBatch& last = uiBatches.back();
            // Clip rectangles count only when both sides are clipped; the placeholder of an
            // unclipped batch is not compared.
            const bool sameClip = last.clipped == clipped && (!clipped || last.clip == clip);
            if (sameClip && (!texture || *texture == last.texture)) return;
            // An empty batch can take over the new texture, because nothing has been drawn with
            // the old one. Here `texture` has a value, as the nullopt case returned above.
            if (sameClip && last.quads.quadCount == 0) {
                last.texture = *texture;
                return;
            }
        }
        UiBatch batch;
        batch.quads.firstQuad = quadCount();
        batch.texture = texture.value_or(kNoTexture);
        batch.clipped = clipped;
        batch.clip = clip;
        uiBatches.push_back(batch);
    };
    // Brings the last batch's quad count up to date. It has to run before batchFor, which relies
    // on that count, and once more after the last command.
    auto close = [&] {
        if (!uiBatches.empty()) {
            uiBatches.back().quads.quadCount = quadCount() - uiBatches.back().quads.firstQuad;
        }
    };
    for (const UiCommand& command : list.commands) {
        if (const auto* rect = std::get_if<UiRect>(&command)) {
            if (rect->rect.w <= 0.0f || rect->rect.h <= 0.0f || rect->colour.a <= 0.0f) continue;
            close();
            batchFor(KnownTexture(rect->texture) ? rect->texture : kNoTexture);
            AddUiRect(*rect);
        } else if (const auto* text = std::get_if<UiText>(&command)) {
            close();
            batchFor(std::nullopt);
            AddUiText(*text);
        } else if (const auto* push = std::get_if<UiPushClip>(&command)) {
            glm::vec4 clip(push->rect.x, push->rect.y, push->rect.x + push->rect.w,
                           push->rect.y + push->rect.h);
            // Nested clips can only shrink. Disjoint ones, say x from 0 to 100 and from 200 to
            // 300, give x0 = 200 and x1 = 100, which Render turns into a zero width.
            if (!clips.empty()) {
                clip = glm::vec4(
                    glm::max(glm::vec2(clip), glm::vec2(clips.back())),
                    glm::min(glm::vec2(clip.z, clip.w), glm::vec2(clips.back().z, clips.back().w)));
            }
            clips.push_back(clip);
        } else if (std::holds_alternative<UiPopClip>(command)) {
            // A pop without a matching push is ignored.
            if (!clips.empty()) clips.pop_back();
        }
    }
    close();
    // Batches opened for text that produced no glyphs would only cost state changes.
    std::erase_if(uiBatches, [](const UiBatch& b) { return b.quads.quadCount == 0; });
    if (!uiVertices.empty()) {
        EnsureQuadIndices(quadCount());
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                     uiVertices.data(), GL_STREAM_DRAW);
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void Renderer::Impl::BindInstances(std::size_t first) {
    // Points the instance attributes of the bound vertex array at instance `first`. Drawing with a
    // base instance is not part of OpenGL 3.3 or ES 3.0, so the offset goes into the pointers
    // instead. For first = 10 the base is 1440 bytes and the colour starts at 1504.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    const std::size_t base = first * sizeof(InstanceData);
    constexpr GLsizei kStride = sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kMeshAttributes + i, 4, GL_FLOAT, GL_FALSE, kStride,
                              ByteOffset(base + i * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kMeshAttributes + 4, 4, GL_FLOAT, GL_FALSE, kStride,
                          ByteOffset(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(kMeshAttributes + 5, 4, GL_FLOAT, GL_FALSE, kStride,
                          ByteOffset(base + offsetof(InstanceData, uvRect)));
    for (GLuint i = 0; i < 3; ++i) {
        glVertexAttribPointer(
            kMeshAttributes + 6 + i, 4, GL_FLOAT, GL_FALSE, kStride,
            ByteOffset(base + offsetof(InstanceData, normal) + i * sizeof(glm::vec4)));
    }
}

// Needs the program, its uniforms and any texture set beforehand. The vertex array must be bound
// before BindInstances, which modifies whichever array is current.
void Renderer::Impl::DrawBatch(const MeshBatch& batch, bool lowDetail) {
    const GpuMesh& m = (lowDetail ? shadowMeshes : meshes)[static_cast<std::size_t>(batch.kind)];
    glBindVertexArray(m.vao.Get());
    BindInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(batch.count));
    // Shadow and outline draws are counted too, so the totals cover the GPU's work rather than the
    // visible objects alone.
    ++stats.drawCalls;
    stats.triangles +=
        static_cast<std::int64_t>(m.indexCount / 3) * static_cast<std::int64_t>(batch.count);
}

// The caller must have bound the unlit or UI vertex array, whose index buffer holds the shared
// quad pattern. Quad 10 starts at index 60, byte 240.
void Renderer::Impl::DrawQuads(QuadRange range) {
    if (range.quadCount == 0) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.quadCount * 6), GL_UNSIGNED_INT,
                   ByteOffset(range.firstQuad * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(range.quadCount * 2);
}

// Draws a whole frame in a fixed order: targets, camera and light matrices, CPU preparation,
// shadow map, scene, blit, UI. Each stage sets the GL state it depends on, and later stages reuse
// buffers and matrices from earlier ones, so moving a stage means checking both.
void Renderer::Impl::Render(const RenderFrame& frame) {
    stats = {};
    const Camera& cam = frame.camera;
    const glm::ivec4 vp = cam.viewport;
    // A minimised window can report a zero size. The statistics are then already reset, while
    // lastViewport keeps the last drawn frame's area.
    if (vp.z <= 0 || vp.w <= 0) return;
    lastViewport = vp;

    const QualityPreset preset = PresetFor(options.quality);
    // A positive renderScale overrides the preset's scale; 0 leaves the choice to the quality
    // level.
    const float scale =
        std::clamp(options.renderScale > 0.0f ? options.renderScale : preset.scale, 0.25f, 2.0f);
    // Rounds to whole pixels and keeps at least 1 x 1, because a framebuffer cannot have an empty
    // side.
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(vp.z, vp.w) * scale)), glm::ivec2(1));
    EnsureSceneTargets(size, preset.samples);
    // Without a casting mesh the shadow pass is skipped altogether, and the mesh shader gets a
    // shadow strength of 0.
    const bool shadows = preset.shadowSize > 0 && frame.shadows.enabled &&
                         std::any_of(frame.meshes.begin(), frame.meshes.end(),
                                     [](const MeshDraw& d) { return d.castsShadow; });
    if (shadows) EnsureShadowMap(preset.shadowSize);

    // The columns of the inverse view matrix are the camera's right, up and backward axes and its
    // position in world space.
    const glm::mat4 invView = glm::inverse(cam.view);
    const glm::vec3 cameraPos(invView[3]);
    const glm::vec3 cameraRight = glm::normalize(glm::vec3(invView[0]));
    const glm::vec3 cameraUp = glm::normalize(glm::vec3(invView[1]));
    const glm::vec3 cameraForward = -glm::normalize(glm::vec3(invView[2]));
    const glm::mat4 viewProj = cam.projection * cam.view;

    // Light-space projection around the part of the scene in front of the camera,
    // snapped to whole shadow texels so edges do not crawl as the camera moves.
    glm::vec3 lightDir = frame.light.direction;
    // A zero direction cannot be normalised, so light from straight above replaces it.
    if (glm::length(lightDir) < 1e-6f) lightDir = glm::vec3(0.0f, -1.0f, 0.0f);
    lightDir = glm::normalize(lightDir);
    // The default distance of 24 gives a radius of 12, and the centre lies 7.2 units ahead of the
    // camera. The box therefore reaches a little behind the camera, but mostly covers what is in
    // view.
    const float radius = std::max(1.0f, frame.shadows.distance * 0.5f);
    glm::vec3 centre = cameraPos + cameraForward * radius * 0.6f;
    glm::mat4 lightViewProj(1.0f);
    if (shadows) {
        // lookAt breaks down when its up vector is parallel to the view direction, so
        // near-vertical light uses the z axis.
        const glm::vec3 up =
            std::abs(lightDir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0, 1, 0);
        // Built at the origin rather than at the camera, so the light's axes depend on its
        // direction alone and the texel grid stays fixed in the world.
        const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), lightDir, up);
        glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
        // World size of one shadow texel: 24 / 2048 is about 0.012 at the default distance. The
        // centre moves only in steps of this size.
        const float texel = 2.0f * radius / static_cast<float>(shadowSize);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        centre = glm::vec3(glm::inverse(lightView) * glm::vec4(c, 1.0f));
        // The light looks down negative z, so the centre lies at distance -c.z. Three radii to
        // each side also catch casters well outside the lit area, such as tall objects towards the
        // light.
        const glm::mat4 lightProj =
            glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - 3.0f * radius,
                       -c.z + 3.0f * radius);
        lightViewProj = lightProj * lightView;
    }

    // CPU work first: text layout may bake glyphs, which the atlas upload then picks up.
    PrepareInstances(frame, viewProj, shadows ? &lightViewProj : nullptr);
    BuildUnlit(frame, cameraPos, cameraRight, cameraUp);
    BuildUi(frame.ui);
    // Has to follow both builders above and precede the first draw that samples the atlas.
    UploadAtlas();
    stats.instances = static_cast<int>(visibleInstances);

    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo.Get());
        glViewport(0, 0, shadowSize, shadowSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths slightly away from the light, more so on slopes, against surfaces
        // shadowing themselves.
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(shadow.program.Get());
        glUniformMatrix4fv(shadow.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        // Closed shapes cast from their far side (cheaper, and no acne on lit faces);
        // planes have no far side and cast from both.
        glCullFace(GL_FRONT);
        for (const MeshBatch& b : casters) {
            if (b.kind == PrimitiveKind::Plane) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            // Uses the coarse meshes whatever the size on screen; casters carry no `low` flag of
            // their own.
            DrawBatch(b, true);
        }
        glCullFace(GL_BACK);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Scene.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo.Get());
    glViewport(0, 0, size.x, size.y);
    // A scissor box would also limit the clear below and the blits further down.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(cam.clearColour.r, cam.clearColour.g, cam.clearColour.b, 1.0f);
    // glClear obeys the depth and stencil write masks, so both must be open before clearing.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glUseProgram(mesh.program.Get());
    glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(mesh.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // One and a half shadow texels in world units, about 0.018 for a radius of 12 and a 2048 map.
    // It scales with the texel size, so coarser maps get a larger offset.
    glUniform1f(mesh.normalOffset, shadows ? 1.5f * 2.0f * radius / shadowSize : 0.0f);
    const glm::vec3 towardsLight = -lightDir;
    // The frame stores the way light travels; the shader receives the opposite direction, towards
    // the light.
    glUniform3fv(mesh.lightDir, 1, glm::value_ptr(towardsLight));
    const glm::vec3 lightColour = ToLinear(frame.light.colour) * frame.light.intensity;
    glUniform3fv(mesh.lightColour, 1, glm::value_ptr(lightColour));
    const glm::vec3 sky = ToLinear(frame.ambientSky), ground = ToLinear(frame.ambientGround);
    glUniform3fv(mesh.skyAmbient, 1, glm::value_ptr(sky));
    glUniform3fv(mesh.groundAmbient, 1, glm::value_ptr(ground));
    glUniform3fv(mesh.cameraPos, 1, glm::value_ptr(cameraPos));
    glUniform1f(mesh.shadowStrength, shadows ? 0.75f : 0.0f);
    glUniform2f(mesh.shadowTexel, shadows ? 1.0f / shadowSize : 0.0f,
                shadows ? 1.0f / shadowSize : 0.0f);
    glUniform1f(mesh.shadowWide, preset.wideFilter ? 1.0f : 0.0f);
    glUniform4f(mesh.shadowSphere, centre.x, centre.y, centre.z, radius);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap.Get() : 0);
    // Unit 0 becomes active again because the texture binds that follow rely on it.
    glActiveTexture(GL_TEXTURE0);

    auto bindTexture = [&](TextureId tex) {
        glBindTexture(GL_TEXTURE_2D, tex != kNoTexture ? tex : white.Get());
        glUniform1f(mesh.useTexture, tex != kNoTexture ? 1.0f : 0.0f);
    };
    for (const MeshBatch& b : opaque) {
        bindTexture(b.texture);
        DrawBatch(b, b.low);
    }

    if (!outlined.empty()) {
        // Mark the highlighted objects' silhouettes in the stencil, then draw their inflated
        // shells everywhere else. Neither step tests depth, so the outline stays whole
        // where the object meets the floor or a shelf.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glUseProgram(outline.program.Get());
        glUniformMatrix4fv(outline.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform2f(outline.viewport, static_cast<float>(size.x), static_cast<float>(size.y));
        glUniform4fv(outline.colour, 1, glm::value_ptr(frame.outlineColour));
        // With the depth test off, covered pixels take the third stencil operation, so each one is
        // marked with 1. Colour writes are off and the width is 0, so only the exact silhouettes
        // land in the stencil.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUniform1f(outline.width, 0.0f);
        for (const MeshBatch& b : outlined) DrawBatch(b);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Shells are drawn only where no highlighted object was marked. Since all silhouettes are
        // marked first, a shell cannot cover another highlighted object either.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // The width is meant in window pixels, while this target may be smaller. At scale 0.75 a
        // width of 3 becomes 2.25 here and about 3 again after the blit.
        glUniform1f(outline.width, frame.outlineWidth * scale);
        for (const MeshBatch& b : outlined) DrawBatch(b);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: for source alpha 0.5 over 1 the
    // result is 0.5 + 0.5 = 1. The colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!transparent.empty()) {
        // Blended objects are still tested against opaque depth but do not write their own, so
        // they cannot hide one another.
        glDepthMask(GL_FALSE);
        // The outline pass may have switched programs. The mesh uniforms set earlier belong to the
        // program and are still in place.
        glUseProgram(mesh.program.Get());
        for (const MeshBatch& b : transparent) {
            bindTexture(b.texture);
            DrawBatch(b);
        }
    }

    if (!unlitVertices.empty()) {
        glDepthMask(GL_FALSE);
        // Ribbons and fixed text can be seen from either side, so neither may be culled.
        glDisable(GL_CULL_FACE);
        glUseProgram(unlit.program.Get());
        glUniformMatrix4fv(unlit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, atlas.Get());
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(unlitVao.Get());
        // Paths usually lie on the floor: pull them forward so they win the depth test.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        glUniform1f(unlit.useAtlas, 0.0f);
        DrawQuads(linesDepth);
        // The bias is for the depth-tested lines only; text keeps its true depth.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glUniform1f(unlit.useAtlas, 1.0f);
        DrawQuads(textDepth);
        // The remaining two ranges show through everything drawn so far, with text after lines so
        // that labels stay readable.
        glDisable(GL_DEPTH_TEST);
        glUniform1f(unlit.useAtlas, 0.0f);
        DrawQuads(linesOnTop);
        glUniform1f(unlit.useAtlas, 1.0f);
        DrawQuads(textOnTop);
    }
    glDepthMask(GL_TRUE);

    // Resolve and scale into the window.
    GLuint source = sceneFbo.Get();
    // GL cannot scale while resolving a multisampled buffer, so the samples are first resolved at
    // equal size and the result is scaled by the second blit.
    if (sceneSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo.Get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo.Get());
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFbo.Get();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is needed only when the sizes differ; an equal-size copy stays exact with
    // nearest.
    const bool sameSize = size.x == vp.z && size.y == vp.w;
    glBlitFramebuffer(0, 0, size.x, size.y, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // UI on top at full resolution.
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!uiBatches.empty()) {
        glUseProgram(ui.program.Get());
        // UI coordinates are viewport pixels, independent of the scene's render scale.
        glUniform2f(ui.screen, static_cast<float>(vp.z), static_cast<float>(vp.w));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, atlas.Get());
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao.Get());
        for (const UiBatch& b : uiBatches) {
            if (b.clipped) {
                // Edges are rounded outwards so that partly covered pixels are kept, and negative
                // coordinates are cut to the viewport's edge.
                const int x0 = static_cast<int>(std::floor(std::max(b.clip.x, 0.0f)));
                const int y0 = static_cast<int>(std::floor(std::max(b.clip.y, 0.0f)));
                const int x1 = static_cast<int>(std::ceil(std::max(b.clip.z, 0.0f)));
                const int y1 = static_cast<int>(std::ceil(std::max(b.clip.w, 0.0f)));
                glEnable(GL_SCISSOR_TEST);
                // GL's scissor origin is bottom-left while UI y runs down. In a 720 high viewport
                // a clip from y = 100 to 200 starts at 720 - 200 = 520. Inverted clips from
                // disjoint nesting end up with zero size.
                glScissor(vp.x + x0, vp.y + vp.w - std::max(y1, y0), std::max(0, x1 - x0),
                          std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, b.texture != kNoTexture ? b.texture : white.Get());
            DrawQuads(b.quads);
            ++stats.uiBatches;
        }
        // Left on, the scissor would cut the next frame's shadow map clear, which runs before the
        // scene stage turns it off.
        glDisable(GL_SCISSOR_TEST);
    }
    // Keeps index buffer binds made later from altering the UI's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------
// Public API

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
Renderer::~Renderer() = default;

// Returns null with `error` filled when Init fails; the partly built Impl then frees whatever it
// had created. The context has to be current before the call.
std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->options.quality = std::clamp(options.quality, 0, 2);
    if (!impl->Init(error)) return nullptr;
    return std::make_unique<Renderer>(std::move(impl));
}

void Renderer::SetQuality(int quality) {
    impl_->options.quality = std::clamp(quality, 0, 2);
}
// Negative values become 0, which means the quality preset's own scale. Render applies the upper
// and lower limits, and the targets are resized on the next frame.
void Renderer::SetRenderScale(float scale) {
    impl_->options.renderScale = std::max(0.0f, scale);
}
int Renderer::Quality() const {
    return impl_->options.quality;
}
void Renderer::Render(const RenderFrame& frame) {
    impl_->Render(frame);
}
// The counters are reset at the start of each Render call, so they describe the latest one.
const FrameStats& Renderer::Stats() const {
    return impl_->stats;
}
// The font is non-null after a successful Create. Glyphs baked through this reference reach the
// GPU with the next drawn frame.
Font& Renderer::Fonts() {
    return *impl_->font;
}
bool Renderer::IsGles() const {
    return impl_->gles;
}

glm::vec2 Renderer::MeasureText(std::string_view text, float size, float wrapWidth) const {
    // The qualification is needed because the member function hides the free function of the same
    // name.
    return gfx::MeasureText(*impl_->font, text, size, wrapWidth);
}

// Returns kNoTexture for an empty size or too little data; extra bytes are ignored. The size is
// computed in size_t so large dimensions do not overflow int.
TextureId Renderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                  TextureFilter filter) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return kNoTexture;
    }
    gl::Texture texture = gl::MakeTexture();
    // Saved before the wrapper is moved into the map, which leaves the local one at 0. GL never
    // generates the name 0, so a valid id cannot equal kNoTexture.
    const TextureId id = texture.Get();
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    const bool linear = filter == TextureFilter::Linear;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The trilinear filter needs a full mipmap chain; nearest textures use the base level only.
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);
    impl_->textures.emplace(id, std::move(texture));
    return id;
}

// Replaces the whole image, so the size may change while the id stays valid. Unknown ids and short
// data are refused before any GL call.
bool Renderer::UpdateTexture(TextureId id, int width, int height,
                             std::span<const std::uint8_t> rgba) {
    if (!impl_->KnownTexture(id) || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // The filter chosen at creation is not stored on the CPU side, so it is read back to tell
    // whether the mipmaps must be rebuilt from the new image.
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    if (minFilter == GL_LINEAR_MIPMAP_LINEAR) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

// Unknown ids, kNoTexture included, are ignored. The map entry owns the GL texture, so erasing it
// deletes the texture.
void Renderer::DestroyTexture(TextureId id) {
    impl_->textures.erase(id);
}

// Copies the last drawn viewport out of the default framebuffer, UI included. Call it after Render
// and before the buffers are swapped, since the back buffer's contents are undefined afterwards.
// Before the first drawn frame it returns an empty image.
Image Renderer::ReadPixels() const {
    const glm::ivec4 vp = impl_->lastViewport;
    Image image;
    if (vp.z <= 0 || vp.w <= 0) return image;
    image.width = vp.z;
    image.height = vp.w;
    const std::size_t row = static_cast<std::size_t>(vp.z) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(vp.w));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.z, vp.w, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < vp.w; ++y) {
        // GL returns the bottom row first while Image wants the top one first. With a height of 3,
        // output rows 0, 1 and 2 come from source rows 2, 1 and 0.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (vp.w - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // opaque shot
    return image;
}

}  // namespace engine::gfx
