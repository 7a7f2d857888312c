#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cw {

// The translations of one compiled gettext catalog (a .mo file as msgfmt writes it): each
// English source text mapped to its translation. The header entry (empty msgid), untranslated
// entries and the plural forms past the first are left out; a text with a context
// ("ctx\x04msgid") is kept under its full key.
class MoCatalog {
public:
    // Reads a whole catalog; a damaged or truncated one gives nothing and says why in `error`.
    static std::optional<MoCatalog> Parse(std::string_view bytes, std::string* error = nullptr);
    static std::optional<MoCatalog> LoadFile(const std::string& path, std::string* error = nullptr);

    // The translation of `english`, or nullptr when the catalog has none.
    const std::string* Find(std::string_view english) const;
    std::size_t size() const { return entries_.size(); }
    // Calls `visit(english, translation)` for every entry, in no particular order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [english, translation] : entries_) visit(english, translation);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

}  // namespace cw
