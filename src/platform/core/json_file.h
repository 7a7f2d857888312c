#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cw {

// A data file that cannot be used. The message starts with the file and, where known, the JSON
// path and line: "data/input.json: /keys/3/value: number 1e999 is out of range (line 9,
// column 48)".
class JsonFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arrays and objects may nest this deep in a data file. Everything that walks a document or the
// objects built from it (copies, dumps, the scene builder) recurses once per level, so a bound
// here keeps a hostile file from exhausting the stack. The game's own files nest less than 20.
constexpr int kMaxJsonDepth = 512;

// Reads and parses a whole data file (scenes, templates, settings, key bindings, input scripts).
// Throws JsonFileError when the file cannot be read, is not JSON, holds a number too large for a
// double or nests deeper than kMaxJsonDepth. Parsing keeps its own stack, so no file, however
// deep, recurses.
nlohmann::json ReadJsonFile(const std::string& path);

// The same for text already in memory; `label` stands for the file in messages.
nlohmann::json ParseJsonText(std::string_view text, const std::string& label);

}  // namespace cw
