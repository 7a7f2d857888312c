#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A compiled gettext catalog laid out as msgfmt writes one: the header, the tables of original
// and translated strings, then the strings themselves (each ended by a NUL).
inline std::string MakeMoFile(const std::vector<std::pair<std::string, std::string>>& entries,
                              bool bigEndian = false) {
    std::string out;
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (bigEndian ? 8 * (3 - i) : 8 * i)) & 0xff);
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n,
                        base = translations + 8 * n;
    std::string strings;
    std::vector<std::uint32_t> idAt, strAt;
    for (const auto& e : entries) {
        idAt.push_back(base + static_cast<std::uint32_t>(strings.size()));
        strings += e.first + '\0';
    }
    for (const auto& e : entries) {
        strAt.push_back(base + static_cast<std::uint32_t>(strings.size()));
        strings += e.second + '\0';
    }
    for (const std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) word(v);
    for (std::uint32_t i = 0; i < n; ++i) {
        word(static_cast<std::uint32_t>(entries[i].first.size()));
        word(idAt[i]);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        word(static_cast<std::uint32_t>(entries[i].second.size()));
        word(strAt[i]);
    }
    return out + strings;
}
