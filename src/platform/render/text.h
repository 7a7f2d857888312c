#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/render_types.h"

namespace cw::render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph to draw: where on screen, and which part of the atlas (u0, v0, u1, v1).
struct GlyphQuad {
    Rect screen;
    glm::vec4 uv;
};

// Decodes UTF-8; malformed bytes become U+FFFD one byte at a time, so any input lays out.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// A TrueType font laid out on the CPU, with its glyphs baked on first use into a single-channel
// signed-distance atlas. One atlas serves every pixel size: the shader turns the distance into
// an edge about one screen pixel wide. Pixel sizes are em sizes, like a CSS font-size.
class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeEm = 48.0f;  // em size the distances are baked at
    static constexpr int kPadding = 6;       // distance range in bake pixels around each glyph

    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<Font> FromBytes(std::vector<std::uint8_t> ttf,
                                           std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Size of the laid-out block. With maxWidth > 0 lines wrap at spaces (a word wider than the
    // line is broken between letters); "\n" always starts a new line. Empty text is 0 x 0.
    glm::vec2 Measure(std::string_view text, float pixelSize, float maxWidth = 0.0f);
    // The largest size up to `pixelSize` (and down to a third of it) at which the laid-out block
    // fits `box`, wrapping at its width between words only; `pixelSize` when it already fits.
    float FitSize(std::string_view text, float pixelSize, glm::vec2 box);
    // Glyph quads for `text` placed in `rect`; wraps at the rect's width when `wrap` is set.
    // Text larger than the rect overflows it rather than being cut.
    void Layout(std::string_view text, const Rect& rect, float pixelSize, TextAlign align,
                bool wrap, std::vector<GlyphQuad>& out);
    float LineHeight(float pixelSize) const;
    // Whether the font draws `cp` (a missing letter is drawn as "?").
    bool HasGlyph(char32_t cp) const;
    float Ascent(float pixelSize) const;

    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
    // Rows of the atlas changed since the last call, as [first, last); false when none.
    bool TakeDirtyRows(int& first, int& last);
    int glyphsBaked() const { return glyphsBaked_; }

private:
    struct Glyph {
        int index = 0;
        float advance = 0;  // font units
        bool baked = false;
        int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle; w == 0 for blank glyphs
        float xoff = 0, yoff = 0;        // bitmap's top-left from the pen, in bake pixels
    };
    struct Line {
        std::size_t begin, end;  // code point range, without the break
        float width;             // pixels at the size laid out
    };

    Font() = default;
    bool init(std::vector<std::uint8_t> ttf, std::string* error);
    Glyph& glyph(char32_t cp);
    void bake(Glyph& g);
    float kern(int a, int b);
    float scale(float pixelSize) const;
    void breakLines(const std::vector<char32_t>& cps, float pixelSize, float maxWidth,
                    std::vector<Line>& lines);

    std::vector<std::uint8_t> ttf_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;  // font units
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = 0;
    int glyphsBaked_ = 0;
    bool atlasFull_ = false;
};

}  // namespace cw::render
