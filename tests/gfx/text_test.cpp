// Rich-text parsing, UTF-8 decoding and text measuring/wrapping (no GL needed).
#include <map>
#include <numeric>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/gfx/RichText.h"
#include "platform/gfx/TextLayout.h"

namespace {

using namespace engine::gfx;

// The tolerance of 0.001 is about a quarter of one 8-bit step (1/255 is 0.0039), so a channel that
// is off by one still fails.
void ExpectColour(glm::vec4 actual, glm::vec4 expected, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

TEST(ParseColour, AcceptsHexAndNamesRejectsTheRest) {
    struct Case {
        const char* text;
        // Empty means the text must be rejected.
        std::optional<glm::vec4> colour;
    };
    // Three digits are doubled, so #0F0 equals #00FF00, and a fourth pair is alpha: 80 is 128/255,
    // about 0.5. Case, surrounding blanks and quotes don't matter. Digit counts such as 2 or 7 are
    // refused, and so are hex digits without the leading #.
    const Case cases[] = {
        {"#FF0000", glm::vec4(1, 0, 0, 1)},
        {"#00ff0080", glm::vec4(0, 1, 0, 128 / 255.0f)},
        {"#0F0", glm::vec4(0, 1, 0, 1)},
        {"red", glm::vec4(1, 0, 0, 1)},
        {"ReD", glm::vec4(1, 0, 0, 1)},
        {"\"#123456\"", glm::vec4(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1)},
        {" orange ", glm::vec4(1, 0xA5 / 255.0f, 0, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"notacolour", std::nullopt},
        {"FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ParseColour(c.text);
        // Stops the test on a mismatch, so the expected colour is present whenever the parsed one
        // is.
        ASSERT_EQ(got.has_value(), c.colour.has_value()) << c.text;
        if (got) ExpectColour(*got, *c.colour, c.text);
    }
}

struct SpanCase {
    const char* markup;
    std::vector<std::pair<std::string, glm::vec4>> spans;  // text, colour
};

TEST(ParseRichText, SplitsIntoStyledRuns) {
    const glm::vec4 base(0.5f, 0.5f, 0.5f, 1.0f);
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    // Colours nest: closing the inner tag returns to the outer colour, so z is red again. A
    // closing tag with nothing open vanishes, and an unclosed one runs to the end. Unknown tags
    // and lone angle brackets stay as text. With a bad colour name the opening tag stays as text,
    // but its closing tag is still removed. A run without text produces no span.
    const SpanCase cases[] = {
        {"plain", {{"plain", base}}},
        {"a<color=red>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
        {"<color=red>x<color=#00FF00>y</color>z</color>", {{"x", red}, {"y", green}, {"z", red}}},
        {"<COLOR=Blue>up</Color>", {{"up", blue}}},
        {"</color>hi<color=blue>open", {{"hi", base}, {"open", blue}}},
        {"Price <5 and <size=3> stay", {{"Price <5 and <size=3> stay", base}}},
        {"a < b > c", {{"a < b > c", base}}},
        {"<color=nope>x</color>", {{"<color=nope>x", base}}},
        {"<color=red></color>", {}},
    };
    for (const SpanCase& c : cases) {
        const auto spans = ParseRichText(c.markup, base);
        // Must hold before the loop, which indexes the expected spans by the parsed count.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.markup;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].first) << c.markup;
            ExpectColour(spans[i].colour, c.spans[i].second, c.markup);
        }
    }
}

TEST(ParseRichText, BoldItalicAndFading) {
    // Italic tags are removed without starting a new run, so the blank, the word and the next
    // blank join into one span, " now ".
    const auto spans = ParseRichText("<b>Sale</b> <i>now</i> <B>x</B>");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[0].text, "Sale");
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[1].text, " now ");
    EXPECT_TRUE(spans[2].bold);

    // A half-faded label fades its coloured words with it.
    const auto faded = ParseRichText("<color=#FF000080>x</color>", glm::vec4(1, 1, 1, 0.5f));
    ASSERT_EQ(faded.size(), 1u);
    // The tag's alpha is multiplied by the base alpha: 128/255 * 0.5 is about 0.25.
    EXPECT_NEAR(faded[0].colour.a, 0.25f, 0.01f);

    EXPECT_EQ(StripRichText("<b>Total:</b> <color=#FFD040>$12</color>"), "Total: $12");
}

TEST(DecodeUtf8, DecodesAndSurvivesMalformedInput) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // The three bytes E2 82 AC carry the bits 2, 02 and 2C, which join to 0x20AC. Some literals
    // are split because a hex escape takes every hex digit after it and would swallow the 5 or the
    // a. In malformed input each bad byte yields its own U+FFFD, so the three surrogate bytes give
    // three.
    const Case cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE2\x82\xAC"
         "5",
         {0x20AC, '5'}},
        {"\xF0\x9F\x9B\x92", {0x1F6D2}},
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},              // truncated
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // DecodeUtf8 moves this position past what it read. It has to advance on bad bytes too, or
        // the loop below would never end.
        std::size_t pos = 0;
        while (pos < c.bytes.size()) got.push_back(DecodeUtf8(c.bytes, pos));
        EXPECT_EQ(got, c.expected);
    }
}

// Shares one font among the tests of the suite, so it is loaded only once. The tests reach it as
// const; the one that bakes sizes loads a font of its own.
class TextMeasure : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // Ownership passes to the raw static pointer here and is taken back in TearDownTestSuite,
        // where a unique_ptr deletes the font.
        font_ = Font::LoadDefault(error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        std::unique_ptr<Font> owner(font_);
        font_ = nullptr;
    }
    static const Font& F() { return *font_; }
    // A wrap width of 0 means no wrapping.
    static glm::vec2 Measure(std::string_view s, float size = 20.0f, float wrap = 0.0f) {
        return MeasureText(F(), s, size, wrap);
    }

    // The text of each laid-out line (spaces are not glyphs, so words run together).
    static std::vector<std::string> Lines(const TextLayout& layout) {
        // Glyphs of one line share the same baseline value, so it can serve as the key. Since y
        // grows downwards, the map's order is top to bottom. A line without glyphs gets no entry.
        std::map<float, std::string> byBaseline;
        // The cast keeps ASCII only, which is all these tests lay out.
        for (const auto& g : layout.glyphs) byBaseline[g.pen.y] += static_cast<char>(g.codepoint);
        std::vector<std::string> lines;
        for (auto& [y, text] : byBaseline) lines.push_back(text);
        return lines;
    }

  private:
    static inline Font* font_ = nullptr;
};

TEST_F(TextMeasure, BasicMetrics) {
    // Empty text has no height either, not the height of one line.
    EXPECT_EQ(Measure(""), glm::vec2(0.0f));
    const glm::vec2 one = Measure("Hello");
    EXPECT_FLOAT_EQ(one.y, F().LineHeight(20.0f));
    EXPECT_GT(one.x, 30.0f);
    // Width follows the size in proportion, so measuring must not round advances to whole pixels.
    EXPECT_NEAR(Measure("Hello", 40.0f).x, 2.0f * one.x, 0.01f);
    EXPECT_FLOAT_EQ(Measure("a\nb").y, 2.0f * one.y);
    EXPECT_FLOAT_EQ(Measure("a\n").y, 2.0f * one.y) << "a trailing newline opens a line";
    EXPECT_FLOAT_EQ(Measure("Hi   ").x, Measure("Hi").x) << "trailing spaces are invisible";
    // A space inside a line still advances the pen, although it yields no glyph.
    EXPECT_GT(Measure("Hi there").x, Measure("Hithere").x);
}

TEST_F(TextMeasure, KerningTagsAndBold) {
    EXPECT_LT(Measure("AV").x, Measure("A").x + Measure("V").x) << "kerning pulls A and V together";
    EXPECT_FLOAT_EQ(Measure("<color=red>Hello</color>").x, Measure("Hello").x);
    // The tags add 19 characters to the 5 of the word, so more than double the width is a modest
    // bound.
    EXPECT_GT(MeasureText(F(), "<color=red>Hello</color>", 20.0f, 0.0f, false).x,
              Measure("Hello").x * 2.0f)
        << "with markup off the tags are text";
    EXPECT_GT(Measure("<b>Hello</b>").x, Measure("Hello").x);
}

TEST_F(TextMeasure, WrapsGreedilyAtWordBoundaries) {
    const std::string sentence =
        "Restock the dairy fridge before the morning rush and check the price tags twice";
    std::vector<std::string> words;
    std::istringstream in(sentence);
    for (std::string w; in >> w;) words.push_back(w);

    // From narrow to wide, yet each width is too small for the whole sentence, so every pass has
    // line breaks to check.
    for (float width : {90.0f, 160.0f, 300.0f}) {
        TextStyle style;
        style.size = 20.0f;
        style.wrap = true;
        const TextLayout layout = LayoutText(F(), sentence, style, {width, 0.0f});
        const auto lines = Lines(layout);
        ASSERT_GT(lines.size(), 1u) << width;
        // Holds because every wrapped line has at least one visible glyph, which Lines needs in
        // order to see it.
        EXPECT_EQ(layout.lineCount, static_cast<int>(lines.size()));
        EXPECT_LE(layout.size.x, width);
        // Measuring and laying out must agree on where the lines break, or a box sized by one
        // would not fit the other.
        EXPECT_FLOAT_EQ(Measure(sentence, 20.0f, width).y, layout.size.y);

        // Every line holds whole words, and the next line's first word would not have fit.
        std::size_t w = 0;
        std::vector<std::string> lineWords;
        for (const std::string& line : lines) {
            // One string has no blanks, to compare with the glyph text; the other keeps them, to
            // measure the real width.
            std::string joined, spaced;
            // Takes words until the line's length is reached: for "Restockthe" (10 letters),
            // "Restock" brings 7 and "the" the rest. If a word had been split, the joined text
            // would overshoot the line and the comparison would fail.
            while (w < words.size() && joined.size() < line.size()) {
                joined += words[w];
                spaced += (spaced.empty() ? "" : " ") + words[w];
                ++w;
            }
            EXPECT_EQ(joined, line) << "a word was split at width " << width;
            lineWords.push_back(spaced);
        }
        // All words were used, so none was lost at a line break.
        EXPECT_EQ(w, words.size());
        for (std::size_t i = 0; i + 1 < lineWords.size(); ++i) {
            // For a line of one word find returns npos, and substr then yields the whole line.
            const std::string next = lineWords[i + 1].substr(0, lineWords[i + 1].find(' '));
            EXPECT_GT(Measure(lineWords[i] + " " + next).x, width) << "line broke too early";
        }
    }
}

TEST_F(TextMeasure, WrapEdgeCases) {
    const std::string s = "Fresh bread";
    // The limit is inclusive: text exactly as wide as the wrap width must not break, even with
    // rounding in the sums.
    EXPECT_FLOAT_EQ(Measure(s, 20.0f, Measure(s).x).y, Measure(s).y)
        << "wrapping at the measured width keeps one line";

    // A word longer than the box breaks between letters and every piece fits.
    TextStyle style;
    style.wrap = true;
    style.size = 20.0f;
    const TextLayout layout = LayoutText(F(), "Supercalifragilistic", style, {50.0f, 0.0f});
    const auto lines = Lines(layout);
    EXPECT_GE(lines.size(), 3u);
    // The pieces join to the original word, so no letter is dropped and no hyphen added.
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()), "Supercalifragilistic");
    for (const auto& line : lines) EXPECT_LE(Measure(line).x, 50.0f) << line;
}

TEST_F(TextMeasure, AlignmentPlacesTheBlockInItsBox) {
    const glm::vec2 box(300.0f, 120.0f);
    const glm::vec2 size = Measure("Checkout");
    struct Case {
        HAlign h;
        VAlign v;
        glm::vec2 offset;
    };
    // The offset is the free space, box minus text, times 0, 0.5 or 1 on each axis.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {0.0f, 0.0f}},
        {HAlign::Centre, VAlign::Middle, (box - size) * 0.5f},
        {HAlign::Right, VAlign::Bottom, box - size},
        {HAlign::Centre, VAlign::Top, {(box.x - size.x) * 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 20.0f;
        style.hAlign = c.h;
        style.vAlign = c.v;
        const TextLayout layout = LayoutText(F(), "Checkout", style, box);
        EXPECT_NEAR(layout.offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(layout.offset.y, c.offset.y, 0.01f);
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().pen.x, c.offset.x, 0.01f);
        // The pen sits on the baseline, so the first line lies one ascent below the top of the
        // block.
        EXPECT_NEAR(layout.glyphs.front().pen.y, c.offset.y + F().Ascent(20.0f), 0.01f);
    }

    // Each line is centred on its own.
    TextStyle centred;
    centred.size = 20.0f;
    centred.hAlign = HAlign::Centre;
    const TextLayout two = LayoutText(F(), "a\nwide line", centred, box);
    ASSERT_EQ(two.lineCount, 2);
    // The first glyph is the "a". If the block were centred as a whole, it would start further
    // left, at the edge of the wide line.
    EXPECT_NEAR(two.glyphs.front().pen.x, (box.x - Measure("a").x) * 0.5f, 0.01f);
}

TEST_F(TextMeasure, GlyphsCarrySpanColourAndFace) {
    TextStyle style;
    style.colour = glm::vec4(1.0f);
    // The box has zero size, yet both glyphs are laid out.
    const TextLayout layout = LayoutText(F(), "<color=red>A</color> <b>B</b>", style, {});
    ASSERT_EQ(layout.glyphs.size(), 2u) << "spaces produce no glyphs";
    ExpectColour(layout.glyphs[0].colour, {1, 0, 0, 1}, "A");
    ExpectColour(layout.glyphs[1].colour, {1, 1, 1, 1}, "B");
    EXPECT_EQ(layout.glyphs[0].face, FontFace::Regular);
    EXPECT_EQ(layout.glyphs[1].face, FontFace::Bold);
}

TEST_F(TextMeasure, AtlasBakesRequestedSizes) {
    std::string error;
    auto font = Font::LoadDefault(error);
    ASSERT_TRUE(font) << error;
    const auto version = font->AtlasVersion();
    // The size is rounded to whole pixels, 18.4 to 18, and the rounded value is what Glyph must be
    // asked for.
    EXPECT_EQ(font->PrepareSize(18.4f), 18);
    // A new size raises the version, which tells a holder of the atlas pixels that they have
    // changed.
    EXPECT_GT(font->AtlasVersion(), version);
    const auto baked = font->AtlasVersion();
    EXPECT_EQ(font->PrepareSize(18.0f), 18);
    EXPECT_EQ(font->AtlasVersion(), baked) << "already baked";
    // Larger requests are capped at the biggest baked size.
    EXPECT_EQ(font->PrepareSize(200.0f), Font::kMaxBakedSize);

    const BakedGlyph* m = font->Glyph(FontFace::Regular, 'M', 18);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->x1 - m->x0, 5.0f);
    // Glyph boxes are relative to the baseline with y downwards, so the top edge is negative.
    EXPECT_LT(m->y0, -8.0f) << "capitals rise above the baseline";
    EXPECT_GT(m->u1, m->u0);
    EXPECT_EQ(font->Glyph(FontFace::Regular, 'M', 19), nullptr) << "not baked";
    // Characters outside the baked set fall back to the replacement glyph.
    EXPECT_EQ(font->Glyph(FontFace::Regular, 0x4E00, 18),
              font->Glyph(FontFace::Regular, 0xFFFD, 18));
    // Some coverage actually landed in the atlas.
    const auto& px = font->AtlasPixels();
    // Counts pixels above half coverage; an atlas left blank would have none.
    EXPECT_GT(std::count_if(px.begin(), px.end(), [](std::uint8_t v) { return v > 128; }), 1000);
}

}  // namespace
