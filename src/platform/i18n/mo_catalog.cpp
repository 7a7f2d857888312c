#include "platform/i18n/mo_catalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace cw {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

struct Reader {
    std::string_view bytes;
    bool swap = false;

    std::optional<std::uint32_t> word(std::size_t offset) const {
        if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
            v |= static_cast<std::uint32_t>(b) << (swap ? 8 * (3 - i) : 8 * i);
        }
        return v;
    }
    // The string a (length, offset) descriptor at `at` points to, without its terminating NUL.
    std::optional<std::string_view> string(std::size_t at) const {
        const auto length = word(at), offset = word(at + 4);
        if (!length || !offset) return std::nullopt;
        if (*offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

std::nullopt_t Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes, std::string* error) {
    Reader r{bytes};
    const auto magic = r.word(0);
    if (!magic) return Fail(error, "too short for a catalog");
    if (*magic != kMagic) {
        r.swap = true;
        if (r.word(0) != kMagic) return Fail(error, "not a gettext catalog");
    }
    const auto revision = r.word(4), count = r.word(8), originals = r.word(12),
               translations = r.word(16);
    if (!revision || !count || !originals || !translations) return Fail(error, "truncated header");
    // Major revisions other than 0 (and 1, the same layout with system-dependent strings we do
    // not use) are not this format.
    if ((*revision >> 16) > 1) return Fail(error, "unknown catalog revision");
    MoCatalog catalog;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto english = r.string(*originals + std::size_t{8} * i);
        const auto translated = r.string(*translations + std::size_t{8} * i);
        if (!english || !translated)
            return Fail(error, "entry " + std::to_string(i) + " points outside the file");
        if (english->empty()) continue;  // the header
        // Plural entries hold "singular\0plural" and "form0\0form1...": the first of each.
        const std::string_view key = english->substr(0, english->find('\0'));
        const std::string_view text = translated->substr(0, translated->find('\0'));
        if (text.empty()) continue;
        catalog.entries_.emplace(std::string(key), std::string(text));
    }
    return catalog;
}

std::optional<MoCatalog> MoCatalog::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    auto catalog = Parse(bytes.str(), &why);
    if (!catalog) (void)Fail(error, path + ": " + why);
    return catalog;
}

const std::string* MoCatalog::Find(std::string_view english) const {
    const auto it = entries_.find(english);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace cw
