#include "platform/render/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cw::render {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::LoadFile(kDefaultFontPath, &error);
        ASSERT_NE(font, nullptr) << error;
    }

    // Bounding box of the laid-out glyphs.
    Rect Ink(std::string_view text, const Rect& rect, float size, TextAlign align,
             bool wrap = true) {
        std::vector<GlyphQuad> quads;
        font->Layout(text, rect, size, align, wrap, quads);
        EXPECT_FALSE(quads.empty());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const GlyphQuad& q : quads) {
            // The quads carry the distance-field margin; trim it to approximate the ink.
            const float pad = Font::kPadding * size / Font::kBakeEm;
            x0 = std::min(x0, q.screen.x + pad);
            y0 = std::min(y0, q.screen.y + pad);
            x1 = std::max(x1, q.screen.x + q.screen.w - pad);
            y1 = std::max(y1, q.screen.y + q.screen.h - pad);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::unique_ptr<Font> font;
};

TEST_F(FontTest, EmptyTextTakesNoSpace) {
    EXPECT_EQ(font->Measure("", 20.0f), glm::vec2(0, 0));
    EXPECT_EQ(font->Measure("abc", 0.0f), glm::vec2(0, 0));
    std::vector<GlyphQuad> quads;
    font->Layout("", {0, 0, 100, 100}, 20.0f, TextAlign::UpperLeft, true, quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(FontTest, SizesScaleLinearlyWithTheEm) {
    const glm::vec2 small = font->Measure("Level Complete", 20.0f);
    const glm::vec2 large = font->Measure("Level Complete", 40.0f);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(large.x, 2.0f * small.x, 0.5f);
    EXPECT_NEAR(large.y, 2.0f * small.y, 0.5f);
}

TEST_F(FontTest, NewlinesAddOneLineHeightEach) {
    const float one = font->Measure("Ag", 24.0f).y;
    EXPECT_NEAR(font->Measure("Ag\nAg", 24.0f).y, one + font->LineHeight(24.0f), 1e-3f);
    EXPECT_NEAR(font->Measure("Ag\n\nAg", 24.0f).y, one + 2 * font->LineHeight(24.0f), 1e-3f);
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "Lift the load into the green zone before the time runs out";
    const glm::vec2 single = font->Measure(text, 20.0f);
    const glm::vec2 wrapped = font->Measure(text, 20.0f, 200.0f);
    EXPECT_GT(single.x, 200.0f);
    EXPECT_LE(wrapped.x, 200.0f);
    EXPECT_GE(wrapped.y, single.y + 2 * font->LineHeight(20.0f) - 1e-3f);
    // Trailing spaces at a break do not count towards the line's width.
    EXPECT_EQ(font->Measure("zone   ", 20.0f), font->Measure("zone", 20.0f));
}

TEST_F(FontTest, BreaksAWordLongerThanTheLine) {
    const glm::vec2 wrapped = font->Measure("Supercalifragilistic", 20.0f, 50.0f);
    EXPECT_LE(wrapped.x, 50.0f);
    EXPECT_GT(wrapped.y, 3 * font->LineHeight(20.0f));
    // Narrower than one letter still lays out one letter per line instead of looping.
    EXPECT_GT(font->Measure("WWW", 20.0f, 1.0f).y, 2 * font->LineHeight(20.0f));
}

TEST_F(FontTest, FittingShrinksAWordRatherThanBreakingIt) {
    // A one-word label two lines tall could hold the word broken in two at nearly full size.
    const float full = 60.0f;
    const float word = font->Measure("ENCENDER", full).x;
    const glm::vec2 box{word * 0.6f, font->LineHeight(full) * 2.2f};
    const float size = font->FitSize("ENCENDER", full, box);
    EXPECT_LE(font->Measure("ENCENDER", size).x, box.x + 0.5f);
    EXPECT_GT(size, full * 0.5f);  // no smaller than it has to be
    // Words of a sentence stay whole too; what fits already keeps its size.
    const float sentence = font->FitSize("ON / OFF MIXER", full, box);
    EXPECT_LE(font->Measure("MIXER", sentence).x, box.x + 0.5f);
    EXPECT_EQ(font->FitSize("ON", full, box), full);
    // A word too wide even at a third of the size gets the smallest size, as before.
    EXPECT_FLOAT_EQ(font->FitSize("Supercalifragilistic", 60.0f, {20.0f, 500.0f}), 20.0f);
}

struct AlignCase {
    TextAlign align;
    float fx, fy;  // where the ink's centre sits in the rect, as fractions
};

TEST_F(FontTest, AlignmentPlacesTheBlockInTheRect) {
    const Rect rect{100, 50, 400, 200};
    const AlignCase cases[] = {
        {TextAlign::UpperLeft, 0.0f, 0.0f},    {TextAlign::UpperCenter, 0.5f, 0.0f},
        {TextAlign::UpperRight, 1.0f, 0.0f},   {TextAlign::MiddleLeft, 0.0f, 0.5f},
        {TextAlign::MiddleCenter, 0.5f, 0.5f}, {TextAlign::MiddleRight, 1.0f, 0.5f},
        {TextAlign::LowerLeft, 0.0f, 1.0f},    {TextAlign::LowerCenter, 0.5f, 1.0f},
        {TextAlign::LowerRight, 1.0f, 1.0f},
    };
    for (const AlignCase& c : cases) {
        const Rect ink = Ink("HELLO", rect, 32.0f, c.align);
        SCOPED_TRACE(static_cast<int>(c.align));
        // Ink edge or centre within a few pixels (side bearings, ascender room).
        const float cx = ink.x + ink.w * c.fx, cy = ink.y + ink.h * c.fy;
        EXPECT_NEAR(cx, rect.x + rect.w * c.fx, 4.0f);
        EXPECT_NEAR(cy, rect.y + rect.h * c.fy, 10.0f);
        EXPECT_GE(ink.x, rect.x - 1.0f);
        EXPECT_LE(ink.x + ink.w, rect.x + rect.w + 1.0f);
    }
}

TEST_F(FontTest, GlyphsMissingFromTheFontShowAPlaceholder) {
    std::vector<GlyphQuad> quads;
    font->Layout("\xE4\xB8\xAD", {0, 0, 100, 40}, 20.0f, TextAlign::UpperLeft, true, quads);
    ASSERT_EQ(quads.size(), 1u);
    std::vector<GlyphQuad> question;
    font->Layout("?", {0, 0, 100, 40}, 20.0f, TextAlign::UpperLeft, true, question);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(quads[0].uv, question[0].uv);
}

TEST_F(FontTest, GlyphsLandInTheAtlasOnceAndStayThere) {
    std::vector<GlyphQuad> first, again;
    font->Layout("Crane", {0, 0, 300, 40}, 20.0f, TextAlign::UpperLeft, true, first);
    const int baked = font->glyphsBaked();
    int a = 0, b = 0;
    EXPECT_TRUE(font->TakeDirtyRows(a, b));
    EXPECT_LT(a, b);
    font->Layout("Crane", {0, 0, 300, 40}, 20.0f, TextAlign::UpperLeft, true, again);
    EXPECT_EQ(font->glyphsBaked(), baked);
    EXPECT_FALSE(font->TakeDirtyRows(a, b));
    for (const GlyphQuad& q : first) {
        EXPECT_GE(q.uv.x, 0.0f);
        EXPECT_LE(q.uv.z, 1.0f);
        EXPECT_LT(q.uv.y, q.uv.w);
    }
}

TEST(Font, RejectsFilesThatAreNotFonts) {
    std::string error;
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(
        Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, &error),
        nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Font::FromBytes({}, &error), nullptr);
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesOrReplacesByteByByte) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

constexpr char32_t R = 0xFFFD;

INSTANTIATE_TEST_SUITE_P(Cases, Utf8,
                         ::testing::Values(Utf8Case{"ascii", "Ok", {U'O', U'k'}},
                                           Utf8Case{"twoByte", "\xC3\xA9", {0xE9}},
                                           Utf8Case{"threeByte", "\xE2\x82\xAC", {0x20AC}},
                                           Utf8Case{"fourByte", "\xF0\x9F\x98\x80", {0x1F600}},
                                           Utf8Case{"truncatedAtEnd", "a\xC3", {U'a', R}},
                                           Utf8Case{"strayContinuation", "\x80z", {R, U'z'}},
                                           Utf8Case{"overlong", "\xC0\xAF", {R, R}},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", {R, R, R}},
                                           Utf8Case{
                                               "beyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                                           Utf8Case{"invalidLead", "\xFF", {R}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw::render
