#pragma once
// A TrueType font pair (regular + bold) with metrics for text layout and a glyph atlas
// baked on demand per pixel size. Everything here is CPU-side; the renderer uploads
// AtlasPixels() whenever AtlasVersion() changes.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::gfx {

enum class FontFace : std::uint8_t { Regular = 0, Bold = 1 };

// A glyph's quad relative to the pen position on the baseline (y grows downward), in
// pixels of the size it was baked at, and its atlas UVs.
struct BakedGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Looks for the DejaVu font the game ships against in the usual system folders.
// Returns an empty string when none is found.
std::string FindSystemFont(bool bold = false);

class Font {
  public:
    // Largest size baked into the atlas; bigger text is drawn from this size scaled up.
    static constexpr int kMaxBakedSize = 64;

    // `boldPath` may be empty or missing: bold text then uses the regular face.
    // Returns nullptr and fills `error` when the regular face cannot be read.
    static std::unique_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath,
                                      std::string& error);
    // Loads the system DejaVu faces.
    static std::unique_ptr<Font> LoadDefault(std::string& error);

    struct Token {  // only Load() can build a Font
      private:
        friend class Font;
        Token() = default;
    };
    explicit Font(Token);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Vertical metrics of text set at `size` pixels per em (shared by both faces so bold
    // words do not shift the baseline).
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;

    float Advance(FontFace face, char32_t cp, float size) const;
    float Kerning(FontFace face, char32_t left, char32_t right, float size) const;

    // Bakes the glyph set for the pixel size text of `size` will be drawn from and returns
    // that baked size (0 if nothing could be baked). Cheap when already baked.
    int PrepareSize(float size);
    // The baked glyph for `cp` at a size returned by PrepareSize; characters outside the
    // baked set come back as the replacement glyph. nullptr if the size is not baked.
    const BakedGlyph* Glyph(FontFace face, char32_t cp, int bakedSize) const;

    int AtlasWidth() const { return kAtlasSize; }
    int AtlasHeight() const { return kAtlasSize; }
    // One byte of coverage per texel, row-major, top row first.
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }
    std::uint64_t AtlasVersion() const { return atlasVersion_; }

  private:
    static constexpr int kAtlasSize = 2048;
    struct Face;
    struct Packer;
    struct BakedSize {
        std::array<std::vector<BakedGlyph>, 2> glyphs;  // per face, indexed by GlyphSlot()
    };

    const Face& FaceFor(FontFace face) const;
    bool Bake(int size);

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;  // null: bold uses the regular face
    std::unique_ptr<Packer> packer_;
    std::vector<std::uint8_t> atlas_;
    std::uint64_t atlasVersion_ = 0;
    std::map<int, BakedSize> baked_;
    bool atlasFull_ = false;
};

}  // namespace engine::gfx
