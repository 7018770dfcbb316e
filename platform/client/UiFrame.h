#pragma once
// The UI model's draw items as the renderer's UI commands, plus the client's own overlays
// (on-screen touch controls, the F3 statistics panel). No GL here: textures come from a
// TextureSource the window client implements, so tests can run without a window.

#include "platform/client/InputMapper.h"
#include "platform/engine/ui/UiDraw.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/gfx/RenderFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::client {

// Hands out renderer textures for pictures, creating each once.
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    // The texture of a UI sprite; kNoTexture for a plain white one.
    virtual gfx::TextureId SpriteTexture(const std::shared_ptr<const ui::Sprite>& sprite) = 0;
    // The texture of an image file (mesh renderers); kNoTexture when it cannot be read.
    virtual gfx::TextureId FileTexture(const std::string& path) = 0;
};

// Appends the UI draw list (painter's order kept) to `out`.
void AppendUi(const std::vector<ui::UiDrawItem>& items, TextureSource& textures,
              gfx::UiDrawList& out);

// The on-screen stick and buttons, showing what the mapper holds.
void AppendTouchControls(const TouchLayout& layout, const InputMapper& mapper,
                         gfx::UiDrawList& out);

// The F3 panel of frame figures, at the right edge a little above the middle: clear of the
// game's keys in the corners (pause, inventory, the action keys) and of the banner. The
// client draws it under the game's UI, so a popup is never hidden by it.
void AppendStatsPanel(const std::vector<std::string>& lines, float scale, glm::vec2 screen,
                      gfx::UiDrawList& out);

// "<color=...>" and "</color>" removed (the rest of the markup kept), for outline copies.
std::string WithoutColourTags(std::string_view text);

}  // namespace engine::client
