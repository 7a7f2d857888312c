#include "platform/core/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace cw {
namespace {

using Json = nlohmann::json;

// Paths longer than this are cut short in messages: the head says where the trouble starts.
constexpr size_t kShownPathSegments = 16;

// Builds the document as nlohmann's own parser does, on a stack of its own, and knows at every
// step the JSON path of the value being read, so that a failure can say where it is.
class PathTrackingBuilder : public nlohmann::json_sax<Json> {
public:
    explicit PathTrackingBuilder(std::string_view text) : text_(text) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t& v) override { return add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        open_.back().key = k;
        open_.back().keyPending = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& ex) override {
        // 406: the text is a number, but not one a double can hold.
        if (ex.id == 406) {
            const size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
            fail("number " + lastToken + " is out of range (" + lineAndColumn(start) + ")");
        } else {
            fail("not valid JSON (" + lineAndColumn(position > 0 ? position - 1 : 0) + ": " +
                 detailOf(ex) + ")");
        }
        return false;
    }

    Json& root() { return root_; }
    const std::string& error() const { return error_; }

private:
    struct Frame {
        Json* value;
        std::string key;          // objects: the key of the member being read or last read
        bool keyPending = false;  // objects: a key was read and its value not yet
    };

    template <class V>
    bool add(V&& v) {
        place(Json(std::forward<V>(v)));
        return true;
    }

    Json* place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& top = open_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        top.keyPending = false;
        Json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }

    bool open(Json&& container) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            fail("arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                 " levels");
            return false;
        }
        // The element's address is stable: nothing is added to its parent until it is closed.
        Json* value = place(std::move(container));
        open_.push_back(Frame{value});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // The JSON path of the value being read, e.g. /objects/2/position/1.
    std::string path() const {
        std::vector<std::string> segments;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Frame& f = open_[i];
            const bool innermost = i + 1 == open_.size();
            if (f.value->is_array()) {
                // An outer array's open element is its last; the innermost one's is the next.
                const size_t n = f.value->size();
                segments.push_back(std::to_string(innermost ? n : n - 1));
            } else if (!innermost || f.keyPending) {
                segments.push_back(f.key);
            }
        }
        if (segments.empty()) return "/";
        std::string out;
        for (size_t i = 0; i < std::min(segments.size(), kShownPathSegments); ++i)
            out += "/" + segments[i];
        if (segments.size() > kShownPathSegments) out += "/...";
        return out;
    }

    std::string lineAndColumn(size_t offset) const {
        offset = std::min(offset, text_.size());
        const auto begin = text_.begin();
        const long line = 1 + std::count(begin, begin + static_cast<long>(offset), '\n');
        const size_t lastBreak = text_.rfind('\n', offset == 0 ? 0 : offset - 1);
        const size_t lineStart =
            lastBreak == std::string_view::npos || lastBreak >= offset ? 0 : lastBreak + 1;
        return "line " + std::to_string(line) + ", column " +
               std::to_string(offset - lineStart + 1);
    }

    // nlohmann's reason without its prefix and its own position ("[json.exception...] parse
    // error at line 1, column 4: syntax error ..." -> "syntax error ...").
    static std::string detailOf(const Json::exception& ex) {
        std::string s = ex.what();
        if (size_t p = s.find("] "); p != std::string::npos) s.erase(0, p + 2);
        if (s.rfind("parse error", 0) == 0)
            if (size_t p = s.find(": "); p != std::string::npos) s.erase(0, p + 2);
        return s;
    }

    void fail(const std::string& what) {
        if (error_.empty()) error_ = path() + ": " + what;
    }

    std::string_view text_;
    Json root_;
    std::vector<Frame> open_;
    std::string error_;
};

}  // namespace

Json ParseJsonText(std::string_view text, const std::string& label) {
    PathTrackingBuilder builder(text);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        throw JsonFileError(label + ": " + builder.error());
    return std::move(builder.root());
}

Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonFileError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJsonText(buffer.str(), path);
}

}  // namespace cw
