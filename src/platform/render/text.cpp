#include "platform/render/text.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace cw::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uintmax_t kMaxFontBytes = 64u * 1024u * 1024u;

void SetError(std::string* error, std::string what) {
    if (error != nullptr) *error = std::move(what);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        SetError(error, "cannot open font " + path);
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<std::uintmax_t>(size) > kMaxFontBytes) {
        SetError(error, "font " + path + " has an unusable size");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        SetError(error, "cannot read font " + path);
        return nullptr;
    }
    std::string reason;
    auto font = FromBytes(std::move(bytes), &reason);
    if (!font) SetError(error, path + ": " + reason);
    return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> ttf, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    if (!font->init(std::move(ttf), error)) return nullptr;
    return font;
}

Font::~Font() = default;

bool Font::init(std::vector<std::uint8_t> ttf, std::string* error) {
    ttf_ = std::move(ttf);
    // stb_truetype trusts its input (fonts are system files); this turns away what is plainly
    // not a font instead of letting it read past the end.
    if (ttf_.size() < 12) {
        SetError(error, "not a TrueType font");
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(ttf_.data(), 0);
    info_ = std::make_unique<Info>();
    if (offset < 0 || stbtt_InitFont(&info_->font, ttf_.data(), offset) == 0) {
        SetError(error, "not a TrueType font");
        return false;
    }
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
    atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    return true;
}

float Font::scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scale(pixelSize);
}

float Font::Ascent(float pixelSize) const { return static_cast<float>(ascent_) * scale(pixelSize); }

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) != 0;
}

Font::Glyph& Font::glyph(char32_t cp) {
    if (cp == U'\t') cp = U' ';
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    if (index == 0 && cp != U'?' && !IsSpace(cp)) {
        // Missing from the font: show the question mark's shape under this code point, sharing
        // its place in the atlas.
        Glyph& question = glyph(U'?');
        bake(question);
        Glyph copy = question;
        return glyphs_.emplace(cp, copy).first->second;
    }
    Glyph g;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
    g.advance = static_cast<float>(advance);
    return glyphs_.emplace(cp, g).first->second;
}

void Font::bake(Glyph& g) {
    if (g.baked) return;
    g.baked = true;
    if (atlasFull_ || stbtt_IsGlyphEmpty(&info_->font, g.index)) return;
    const float onEdge = 128.0f;
    const float distScale = onEdge / static_cast<float>(kPadding);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info_->font, scale(kBakeEm), g.index, kPadding,
                          static_cast<unsigned char>(onEdge), distScale, &w, &h, &xoff, &yoff);
    if (sdf == nullptr) return;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (w + 2 > kAtlasSize || shelfY_ + h + 1 > kAtlasSize) {
        atlasFull_ = true;  // later new glyphs draw as blanks
        stbtt_FreeSDF(sdf, nullptr);
        return;
    }
    for (int row = 0; row < h; ++row) {
        std::memcpy(&atlas_[static_cast<std::size_t>(shelfY_ + row) * kAtlasSize + shelfX_],
                    sdf + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
    }
    stbtt_FreeSDF(sdf, nullptr);
    g.x = shelfX_;
    g.y = shelfY_;
    g.w = w;
    g.h = h;
    g.xoff = static_cast<float>(xoff);
    g.yoff = static_cast<float>(yoff);
    if (dirtyFirst_ == dirtyLast_) {
        dirtyFirst_ = shelfY_;
        dirtyLast_ = shelfY_ + h;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, shelfY_);
        dirtyLast_ = std::max(dirtyLast_, shelfY_ + h);
    }
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++glyphsBaked_;
}

bool Font::TakeDirtyRows(int& first, int& last) {
    if (dirtyFirst_ == dirtyLast_) return false;
    first = dirtyFirst_;
    last = dirtyLast_;
    dirtyFirst_ = dirtyLast_ = 0;
    return true;
}

float Font::kern(int a, int b) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                              static_cast<std::uint32_t>(b);
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const float k = static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, a, b));
    kerning_.emplace(key, k);
    return k;
}

void Font::breakLines(const std::vector<char32_t>& cps, float pixelSize, float maxWidth,
                      std::vector<Line>& lines) {
    const float s = scale(pixelSize);
    std::size_t start = 0;
    while (start <= cps.size()) {
        // One paragraph: up to the next newline.
        std::size_t end = start;
        while (end < cps.size() && cps[end] != U'\n') ++end;

        std::size_t lineStart = start;
        float width = 0;          // pen position since lineStart
        float inkWidth = 0;       // width without trailing spaces
        std::size_t breakAt = 0;  // index of the last space on this line, if haveBreak
        bool haveBreak = false;
        float widthAtBreak = 0;
        int previous = -1;
        for (std::size_t i = start; i < end; ++i) {
            const char32_t c = cps[i];
            if (c == U'\r') continue;
            const Glyph& g = glyph(c);
            const float kerning = previous >= 0 ? kern(previous, g.index) * s : 0.0f;
            const float advance = g.advance * s;
            const float next = width + kerning + advance;
            if (maxWidth > 0 && !IsSpace(c) && next > maxWidth && i > lineStart) {
                if (haveBreak) {
                    lines.push_back({lineStart, breakAt, widthAtBreak});
                    i = breakAt;  // the loop's ++i steps past the space
                    lineStart = breakAt + 1;
                } else {
                    lines.push_back({lineStart, i, inkWidth});
                    lineStart = i;
                    --i;
                }
                width = inkWidth = 0;
                haveBreak = false;
                previous = -1;
                continue;
            }
            if (IsSpace(c)) {
                breakAt = i;
                haveBreak = true;
                widthAtBreak = inkWidth;
            }
            width = next;
            if (!IsSpace(c)) inkWidth = width;
            previous = g.index;
        }
        lines.push_back({lineStart, end, inkWidth});
        start = end + 1;
    }
}

glm::vec2 Font::Measure(std::string_view text, float pixelSize, float maxWidth) {
    if (text.empty() || pixelSize <= 0) return {0, 0};
    const std::vector<char32_t> cps = DecodeUtf8(text);
    std::vector<Line> lines;
    breakLines(cps, pixelSize, maxWidth, lines);
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float s = scale(pixelSize);
    const float height = static_cast<float>(lines.size() - 1) * LineHeight(pixelSize) +
                         static_cast<float>(ascent_ - descent_) * s;
    return {width, height};
}

float Font::FitSize(std::string_view text, float pixelSize, glm::vec2 box) {
    // Shrinking re-wraps the lines, so the fit is searched for rather than computed. A fit that
    // breaks a word between letters ("ENCEND/ER") is no fit: widths grow linearly with the size,
    // so the widest word is measured once.
    constexpr float kStep = 0.92f;
    const float smallest = pixelSize / 3;
    float widestWord = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (end > at)
            widestWord = std::max(widestWord, Measure(text.substr(at, end - at), pixelSize).x);
        at = end + 1;
    }
    float size = pixelSize;
    for (; size > smallest; size *= kStep) {
        if (widestWord * size / pixelSize > box.x) continue;
        const glm::vec2 block = Measure(text, size, std::max(box.x, 1.0f));
        if (block.x <= box.x + 0.5f && block.y <= box.y + 0.5f) return size;
    }
    return smallest;
}

void Font::Layout(std::string_view text, const Rect& rect, float pixelSize, TextAlign align,
                  bool wrap, std::vector<GlyphQuad>& out) {
    if (text.empty() || pixelSize <= 0) return;
    const std::vector<char32_t> cps = DecodeUtf8(text);
    std::vector<Line> lines;
    breakLines(cps, pixelSize, wrap ? std::max(rect.w, 1.0f) : 0.0f, lines);
    const float s = scale(pixelSize);
    const float k = pixelSize / kBakeEm;  // bake pixels -> screen pixels
    const float lh = LineHeight(pixelSize);
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lh + static_cast<float>(ascent_ - descent_) * s;

    const int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(align) % 3;
    float top = rect.y;
    if (row == 1) top = rect.y + 0.5f * (rect.h - blockHeight);
    if (row == 2) top = rect.y + rect.h - blockHeight;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // Whole-pixel baselines keep small text from smearing across two rows.
        const float baseline = std::round(top + Ascent(pixelSize) + static_cast<float>(li) * lh);
        float pen = rect.x;
        if (column == 1) pen = rect.x + 0.5f * (rect.w - line.width);
        if (column == 2) pen = rect.x + rect.w - line.width;
        int previous = -1;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = cps[i];
            if (c == U'\r') continue;
            Glyph& g = glyph(c);
            if (previous >= 0) pen += kern(previous, g.index) * s;
            bake(g);
            if (g.w > 0) {
                GlyphQuad q;
                q.screen = {pen + g.xoff * k, baseline + g.yoff * k, static_cast<float>(g.w) * k,
                            static_cast<float>(g.h) * k};
                q.uv = {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                        static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y + g.h) * inv};
                out.push_back(q);
            }
            pen += g.advance * s;
            previous = g.index;
        }
    }
}

}  // namespace cw::render
