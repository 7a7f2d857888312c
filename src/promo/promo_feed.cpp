#include "promo/promo_feed.h"

#include <pugixml.hpp>

#include <cctype>

namespace promo {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// All text below the element, as the document's inner text. Walked without recursion: a feed
// under the size cap can still nest tens of thousands of elements deep.
std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    pugi::xml_node at = node.first_child();
    while (at) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) out += at.value();
        if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        if (at == node) break;
        at = at.next_sibling();
    }
    return out;
}

// Cuts `text` to at most `bytes`, never inside a UTF-8 sequence.
std::string Cut(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string Address(const std::string& text) {
    const std::string_view trimmed = Trim(text);
    return trimmed.size() > kMaxUrlBytes ? std::string() : std::string(trimmed);
}

bool ReadId(const pugi::xml_node& element, int& id, std::string& error) {
    const pugi::xml_attribute attr = element.attribute("id");
    if (!attr) {
        error = std::string("a ") + element.name() + " element has no id";
        return false;
    }
    if (!ParseInt16(attr.value(), id)) {
        error = std::string("a ") + element.name() +
                " id is not a whole number from -32768 to 32767: \"" + Cut(attr.value(), 40) + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool ParseInt16(std::string_view text, int& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return false;
    out = static_cast<int>(value);
    return true;
}

FeedPick ReadFeed(std::string_view xml, int countAds, double& pickGame, std::string_view appId) {
    FeedPick pick;
    pick.countAds = countAds;
    if (xml.size() > kMaxFeedBytes) {
        pick.error = "feed larger than " + std::to_string(kMaxFeedBytes) + " bytes";
        return pick;
    }
    pugi::xml_document doc;
    // pugixml expands only the built-in entities, so a small feed cannot grow when read.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        pick.error = std::string("feed is not well-formed XML (") + parsed.description() +
                     " at byte " + std::to_string(parsed.offset) + ")";
        return pick;
    }

    for (const pugi::xpath_node& node : doc.select_nodes("games/count")) {
        int id = 0;
        if (!ReadId(node.node(), id, pick.error)) return pick;
        pick.countAds = id;
    }

    pickGame = pickGame < pick.countAds ? pickGame + 1 : 1;
    pick.advanced = true;

    for (const pugi::xpath_node& node : doc.select_nodes("games/game")) {
        const pugi::xml_node game = node.node();
        ++pick.games;
        int id = 0;
        if (!ReadId(game, id, pick.error)) return pick;
        if (id != pickGame) continue;
        const pugi::xml_node text = game.child("promoText");
        const pugi::xml_node thumb = game.child("thumbURL");
        const pugi::xml_node link = game.child("Link");
        if (!text || !thumb || !link) {
            pick.error = "game " + std::to_string(id) + " lacks promoText, thumbURL or Link";
            return pick;
        }
        PromoGame found;
        found.promoText = Cut(InnerText(text), kMaxTextBytes);
        // Addresses hold no whitespace, so a feed's line breaks around them are not part of it.
        // An overlong address is dropped whole rather than cut into a different one.
        found.thumbURL = Address(InnerText(thumb));
        found.link = Address(InnerText(link));
        const bool thisApp = !appId.empty() && found.link.find(appId) != std::string::npos;
        pick.matches.push_back(std::move(found));
        if (thisApp) {
            pick.lastIsThisApp = true;
            return pick;
        }
    }
    return pick;
}

}  // namespace promo
