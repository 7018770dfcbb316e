#pragma once
// OpenGL 3.3 core / GLES 3.0 renderer for RenderFrame. Needs a current GL context (see
// engine::sdl::Window) for its whole lifetime and must be used from that context's thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/RenderFrame.h"

namespace engine::gfx {

struct RendererOptions {
    int quality = 1;           // 0 low, 1 medium, 2 high
    float renderScale = 0.0f;  // 3D resolution factor; 0 picks one from quality
    std::string fontPath;      // empty: system DejaVu Sans
    std::string boldFontPath;  // empty: system DejaVu Sans Bold
};

struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int instances = 0;  // mesh instances drawn in the main pass
    int uiBatches = 0;
};

enum class TextureFilter : std::uint8_t { Linear, Nearest };

class Renderer {
  public:
    // nullptr with a message in `error` if shaders or the font fail.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Quality 0: no shadows, no MSAA, 0.75 render scale. 1: 2x MSAA, 1024 shadow map.
    // 2: 4x MSAA, 2048 shadow map with wider filtering.
    void SetQuality(int quality);
    void SetRenderScale(float scale);  // 0 = from quality
    int Quality() const;

    // Draws the frame into the default framebuffer (the window); the caller swaps.
    void Render(const RenderFrame& frame);
    const FrameStats& Stats() const;

    // RGBA8, top row first. Mipmapped when filtered linearly.
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                            TextureFilter filter = TextureFilter::Linear);
    bool UpdateTexture(TextureId id, int width, int height, std::span<const std::uint8_t> rgba);
    void DestroyTexture(TextureId id);

    // Text metrics for UI layout; consistent with what Render draws.
    Font& Fonts();
    glm::vec2 MeasureText(std::string_view text, float size, float wrapWidth = 0.0f) const;

    // The last rendered frame's pixels from the default framebuffer (call before swapping).
    Image ReadPixels() const;

    // True when running on OpenGL ES rather than desktop GL.
    bool IsGles() const;

    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);  // use Create()

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gfx
