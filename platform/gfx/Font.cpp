/*
 * Loads a regular and an optional bold TrueType face and draws their glyphs into one shared atlas
 * bitmap. Loading reads the metrics and starts the packer, but no glyph is drawn until PrepareSize
 * asks for a pixel size, which bakes the whole glyph table for the loaded faces. Glyph must be
 * given the size that PrepareSize returned, as it can differ from the one requested. Measuring
 * works from font units and needs no baked size. The atlas version goes up when its pixels may
 * have changed.
 */
#include "platform/gfx/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

// The glyph packer and rasteriser live in this file only; static so nothing else in the
// game can collide with them.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine::gfx {
namespace {

struct GlyphRange {
    char32_t first;
    int count;
};

// What the game's text uses: ASCII, Latin-1 (accents, currency), typographic
// punctuation, the euro and trade mark signs, the rating's stars, and the replacement character.
constexpr std::array<GlyphRange, 7> kGlyphRanges{{
    {0x20, 95},
    {0xA0, 96},
    {0x2013, 20},
    {0x20AC, 1},
    {0x2122, 1},
    {0x2605, 2},  // the rating's stars
    {0xFFFD, 1},
}};

constexpr int TotalGlyphs() {
    int n = 0;
    for (const auto& r : kGlyphRanges) n += r.count;
    return n;
}
constexpr int kGlyphCount = TotalGlyphs();

// Slots number the ranges end to end in table order, the same layout that Bake fills. The euro
// sign follows runs of 95, 96 and 20 glyphs, so its slot is 211 of 216.
int GlyphSlot(char32_t cp) {
    int base = 0;
    for (const auto& r : kGlyphRanges) {
        if (cp >= r.first && cp < r.first + static_cast<char32_t>(r.count)) {
            return base + static_cast<int>(cp - r.first);
        }
        base += r.count;
    }
    // Code points outside the table share this slot, so the replacement character must stay the
    // last entry.
    return kGlyphCount - 1;  // U+FFFD, the last range
}

constexpr char32_t kKernFirst = 0x20;
constexpr int kKernSpan = 95;  // printable ASCII

// An empty file counts as a failure, so the font parser is not handed an empty buffer.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// One parsed font file with its measuring tables. The stb info points into `data` and does not
// copy it, so the bytes must stay unchanged for as long as the face is used.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitScale = 0;  // font units -> pixels for a 1 px em
    int ascent = 0, descent = 0, lineGap = 0;
    std::array<int, 256> latinAdvance{};
    std::array<int, 256> latinGlyph{};
    std::vector<std::int16_t> asciiKern;  // kKernSpan x kKernSpan, font units

    bool Init(std::vector<unsigned char> bytes) {
        data = std::move(bytes);
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        // Metrics become pixels as units * unitScale * size. In a font with 2048 units per em, an
        // advance of 1024 at size 20 is 10 pixels.
        unitScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        // Code points below 256 are looked up once here, so measuring common text needs no search
        // in the font's tables.
        for (int cp = 0; cp < 256; ++cp) {
            latinGlyph[static_cast<std::size_t>(cp)] = stbtt_FindGlyphIndex(&info, cp);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, latinGlyph[static_cast<std::size_t>(cp)], &advance,
                                   &bearing);
            latinAdvance[static_cast<std::size_t>(cp)] = advance;
        }
        asciiKern.resize(static_cast<std::size_t>(kKernSpan * kKernSpan));
        for (int a = 0; a < kKernSpan; ++a) {
            for (int b = 0; b < kKernSpan; ++b) {
                const int ga = latinGlyph[kKernFirst + static_cast<std::size_t>(a)];
                const int gb = latinGlyph[kKernFirst + static_cast<std::size_t>(b)];
                // Rows are the left character and columns the right one: 'A' then 'V' is 33 * 95 +
                // 54 = 3189. KernUnits must index in the same way.
                asciiKern[static_cast<std::size_t>(a * kKernSpan + b)] =
                    static_cast<std::int16_t>(stbtt_GetGlyphKernAdvance(&info, ga, gb));
            }
        }
        return true;
    }

    int GlyphIndex(char32_t cp) const {
        if (cp < 256) return latinGlyph[cp];
        return stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    }

    int AdvanceUnits(char32_t cp) const {
        if (cp < 256) return latinAdvance[cp];
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, GlyphIndex(cp), &advance, &bearing);
        return advance;
    }

    int KernUnits(char32_t left, char32_t right) const {
        if (left >= kKernFirst && left < kKernFirst + kKernSpan && right >= kKernFirst &&
            right < kKernFirst + kKernSpan) {
            return asciiKern[(left - kKernFirst) * kKernSpan + (right - kKernFirst)];
        }
        return stbtt_GetGlyphKernAdvance(&info, GlyphIndex(left), GlyphIndex(right));
    }
};

// Owns the stb packing state. `open` is set only once PackBegin has succeeded, so the destructor
// does not end a context that was not started.
struct Font::Packer {
    stbtt_pack_context context{};
    bool open = false;
    ~Packer() {
        if (open) stbtt_PackEnd(&context);
    }
};

std::string FindSystemFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::array<const char*, 5> folders{"/usr/share/fonts/truetype/dejavu",
                                             "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                             "/usr/local/share/fonts", "/usr/share/fonts/truetype"};
    for (const char* folder : folders) {
        // Passing an error code keeps a missing or unreadable folder from throwing; the search
        // just moves on to the next one.
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::path(folder) / file;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

Font::Font(Token) {}
// Defined here because Face and Packer are complete types only in this file, and deleting them
// needs that.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath,
                                 std::string& error) {
    auto font = std::make_unique<Font>(Token{});
    std::vector<unsigned char> bytes;
    if (!ReadFile(regularPath, bytes)) {
        error = fmt::format("cannot read font '{}'", regularPath);
        return nullptr;
    }
    font->regular_ = std::make_unique<Face>();
    if (!font->regular_->Init(std::move(bytes))) {
        error = fmt::format("'{}' is not a TrueType font", regularPath);
        return nullptr;
    }
    // Bold is optional: if it cannot be read or parsed, bold_ stays null and loading still
    // succeeds with the regular face in its place.
    if (!boldPath.empty() && ReadFile(boldPath, bytes)) {
        auto bold = std::make_unique<Face>();
        if (bold->Init(std::move(bytes))) font->bold_ = std::move(bold);
    }
    font->atlas_.assign(static_cast<std::size_t>(kAtlasSize * kAtlasSize), 0);
    font->packer_ = std::make_unique<Packer>();
    // The packer writes straight into atlas_, so that buffer must not be reallocated afterwards.
    // Stride 0 means tightly packed rows, and 2 is the padding in pixels between glyphs.
    if (!stbtt_PackBegin(&font->packer_->context, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, 2,
                         nullptr)) {
        error = "cannot start the glyph atlas";
        return nullptr;
    }
    font->packer_->open = true;
    return font;
}

std::unique_ptr<Font> Font::LoadDefault(std::string& error) {
    const std::string regular = FindSystemFont(false);
    if (regular.empty()) {
        error = "DejaVuSans.ttf not found (install fonts-dejavu-core or set a font path)";
        return nullptr;
    }
    return Load(regular, FindSystemFont(true), error);
}

const Font::Face& Font::FaceFor(FontFace face) const {
    return (face == FontFace::Bold && bold_) ? *bold_ : *regular_;
}

// The vertical metrics come from the regular face for bold text too, so mixing the faces does not
// shift the baseline or the line spacing.
float Font::Ascent(float size) const {
    return static_cast<float>(regular_->ascent) * regular_->unitScale * size;
}

float Font::Descent(float size) const {
    return static_cast<float>(regular_->descent) * regular_->unitScale * size;
}

float Font::LineHeight(float size) const {
    const Face& f = *regular_;
    // Descent is normally negative, below the baseline, so subtracting it adds to the height.
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.unitScale * size;
}

float Font::Advance(FontFace face, char32_t cp, float size) const {
    const Face& f = FaceFor(face);
    return static_cast<float>(f.AdvanceUnits(cp)) * f.unitScale * size;
}

float Font::Kerning(FontFace face, char32_t left, char32_t right, float size) const {
    const Face& f = FaceFor(face);
    return static_cast<float>(f.KernUnits(left, right)) * f.unitScale * size;
}

int Font::PrepareSize(float size) {
    // Sizes are baked as whole pixels: 15.4 becomes 15, and 3 is raised to 6.
    const int wanted = std::clamp(static_cast<int>(std::lround(size)), 6, kMaxBakedSize);
    if (baked_.count(wanted)) return wanted;
    if (!atlasFull_ && Bake(wanted)) return wanted;
    // Atlas full: draw from the nearest size already there.
    int best = 0;
    // With 20 and 40 baked, a request for 26 gets 20. If nothing is baked the result stays 0, for
    // which Glyph returns null.
    for (const auto& [bakedSize, glyphs] : baked_) {
        if (best == 0 || std::abs(bakedSize - wanted) < std::abs(best - wanted)) best = bakedSize;
    }
    return best;
}

bool Font::Bake(int size) {
    stbtt_pack_context& pc = packer_->context;
    // Small text gets horizontal oversampling so fractional pen positions stay sharp.
    const unsigned int oversample = size <= 36 ? 2 : 1;
    stbtt_PackSetOversampling(&pc, oversample, 1);

    // The result is gathered locally and stored only after all faces have been packed, so a failed
    // bake leaves no half-filled size behind.
    BakedSize baked;
    const int faceCount = bold_ ? 2 : 1;
    for (int faceIndex = 0; faceIndex < faceCount; ++faceIndex) {
        const Face& face = faceIndex == 0 ? *regular_ : *bold_;
        std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(kGlyphCount));
        std::array<stbtt_pack_range, kGlyphRanges.size()> ranges{};
        int base = 0;
        for (std::size_t i = 0; i < kGlyphRanges.size(); ++i) {
            // STBTT_POINT_SIZE makes stb scale by the em instead of by ascent minus descent, which
            // matches unitScale and so the measured advances.
            ranges[i].font_size = STBTT_POINT_SIZE(static_cast<float>(size));
            ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kGlyphRanges[i].first);
            ranges[i].num_chars = kGlyphRanges[i].count;
            ranges[i].chardata_for_range = packed.data() + base;
            base += kGlyphRanges[i].count;
        }
        // Fails when some glyph finds no room. Setting atlasFull_ then stops PrepareSize from
        // trying further sizes.
        if (!stbtt_PackFontRanges(&pc, face.data.data(), 0, ranges.data(),
                                  static_cast<int>(ranges.size()))) {
            atlasFull_ = true;
            ++atlasVersion_;  // a partial bake may have drawn into the atlas
            return false;
        }
        auto& out = baked.glyphs[static_cast<std::size_t>(faceIndex)];
        out.resize(packed.size());
        const float inv = 1.0f / static_cast<float>(kAtlasSize);
        for (std::size_t i = 0; i < packed.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            // The offsets stay in pixels, while the atlas corners are scaled to the 0..1 range of
            // texture coordinates.
            out[i] = BakedGlyph{p.xoff,
                                p.yoff,
                                p.xoff2,
                                p.yoff2,
                                static_cast<float>(p.x0) * inv,
                                static_cast<float>(p.y0) * inv,
                                static_cast<float>(p.x1) * inv,
                                static_cast<float>(p.y1) * inv};
        }
    }
    // Without a bold face, its slot gets a copy of the regular glyphs, so Glyph can index by face
    // without a check.
    if (!bold_) baked.glyphs[1] = baked.glyphs[0];
    baked_.emplace(size, std::move(baked));
    ++atlasVersion_;
    return true;
}

// Null means only that the size is not baked; an unknown character gets the replacement glyph
// instead. The face value is used as an index, so regular must be 0 and bold 1, as Bake stores
// them.
const BakedGlyph* Font::Glyph(FontFace face, char32_t cp, int bakedSize) const {
    const auto it = baked_.find(bakedSize);
    if (it == baked_.end()) return nullptr;
    const auto& glyphs = it->second.glyphs[static_cast<std::size_t>(face)];
    return &glyphs[static_cast<std::size_t>(GlyphSlot(cp))];
}

}  // namespace engine::gfx
