/*
 * Writes a recorded run as JSON text and reads it back, refusing text that does not describe a run
 * this build can play. The kFormats table drives both directions, so InputToJson and InputFromJson
 * agree on the keys of a kind. ParseRecording works from the outside in: version, build, start
 * state, steps, then events, whose frames are checked against the steps. The helpers report a bad
 * value by throwing Damaged with its place in the document, which ParseRecording turns into
 * RecordingRefused with the caller's label.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"

namespace cw::app {

namespace {

using Kind = RecordedInput::Kind;
using nlohmann::json;

// How each kind is written: the key that names it and which of the other fields it carries.
struct KindFormat {
    Kind kind;
    // Also how the reader tells the kind, so no two rows may share a key, and none may use the key
    // of another field, such as pointer or x.
    const char* key;
    bool pointer = false;
    bool position = false;  // x, y, touch
    bool value = false;
    bool source = false;
    bool numericName = false;  // the key holds a number (pointer id, wheel notches), not a name
};
// The flags follow the field order: pointer, position, value, source, numericName. The axis row
// sets value and source, so such an event holds the keys frame, axis, value and source.
constexpr KindFormat kFormats[] = {
    {Kind::WindowPointerDown, "pointerDown", false, true, false, false, true},
    {Kind::WindowPointerMove, "pointerMove", false, true, false, false, true},
    {Kind::WindowPointerUp, "pointerUp", false, true, false, false, true},
    {Kind::WindowWheel, "wheel", false, false, false, false, true},
    {Kind::WindowKeyDown, "keyDown"},
    {Kind::WindowKeyUp, "keyUp"},
    {Kind::WindowPadDown, "padDown"},
    {Kind::WindowPadUp, "padUp"},
    {Kind::WindowPadAxis, "padAxis", false, false, true},
    {Kind::WindowFocus, "windowFocus"},
    {Kind::QueuedClick, "click"},
    {Kind::QueuedPress, "press", true},
    {Kind::QueuedRelease, "release", true},
    {Kind::QueuedKey, "key"},
    {Kind::QueuedFocus, "focus"},
    {Kind::UiPress, "uiPress", true},
    {Kind::UiRelease, "uiRelease", true},
    {Kind::Axis, "axis", false, false, true, true},
};

// Axes::Source in its order.
constexpr const char* kSources[] = {"script", "touch", "keyboard", "gamepad"};

// The result is used without a check for the end of the table, so each kind that is recorded needs
// a row in kFormats.
const KindFormat& FormatOf(Kind kind) {
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [kind](const KindFormat& f) { return f.kind == kind; });
}

json InputToJson(const RecordedInput& in) {
    const KindFormat& f = FormatOf(in.kind);
    json e = {{"frame", in.frame}};
    // The wheel's row has numericName set, yet its number is a float kept in value and not a
    // pointer id, so it is dealt with before that branch.
    if (in.kind == Kind::WindowWheel) {
        e[f.key] = in.value;
    } else if (f.numericName) {
        e[f.key] = in.pointer;
    } else {
        e[f.key] = in.name;
    }
    if (f.pointer) e["pointer"] = in.pointer;
    if (f.position) {
        e["x"] = in.position.x;
        e["y"] = in.position.y;
        e["touch"] = in.touch;
    }
    if (f.value) e["value"] = in.value;
    // In memory the source is an index into kSources, but the file holds the word: 2 is written as
    // keyboard and read back as 2.
    if (f.source) e["source"] = kSources[in.source];
    return e;
}

// Damage found while reading: the caller adds the file's name.
struct Damaged {
    // Path from the document's root, such as /events/3/frame; empty for the root itself.
    std::string where;
    std::string what;
};

// Finds a required key and checks its type. The two number types are looser than the rest:
// number_float takes a whole number too, so a value written as 1 passes, and number_integer takes
// both signed and unsigned, which the library keeps as separate types. Other types must match
// exactly.
const json& Need(const json& object, const char* key, json::value_t type, const std::string& at) {
    const auto it = object.find(key);
    bool fits = it != object.end();
    if (fits && type == json::value_t::number_float) {
        fits = it->is_number();
    } else if (fits && type == json::value_t::number_integer) {
        fits = it->is_number_integer();
    } else if (fits) {
        fits = it->type() == type;
    }
    if (!fits) throw Damaged{at + "/" + key, "missing or of the wrong type"};
    return *it;
}

float NeedFloat(const json& object, const char* key, const std::string& at) {
    const double v = Need(object, key, json::value_t::number_float, at).get<double>();
    if (!std::isfinite(v)) throw Damaged{at + "/" + key, "not a finite number"};
    return static_cast<float>(v);
}

int NeedInt(const json& object, const char* key, const std::string& at) {
    const json& v = Need(object, key, json::value_t::number_integer, at);
    // Compared as long long before it is narrowed, so 3000000000 is refused and not turned into
    // some other int.
    if (v.get<long long>() < -1000000 || v.get<long long>() > 1000000)
        throw Damaged{at + "/" + key, "out of range"};
    return v.get<int>();
}

RecordedInput InputFromJson(const json& e, const std::string& at, long frames) {
    if (!e.is_object()) throw Damaged{at, "expected an object"};
    RecordedInput in;
    const json& frame = Need(e, "frame", json::value_t::number_integer, at);
    if (frame.get<long long>() < 0 || frame.get<long long>() >= frames)
        throw Damaged{at + "/frame", "outside the recorded frames"};
    in.frame = frame.get<long>();
    const KindFormat* format = nullptr;
    // Goes on through the table after a match, as that is how a second kind's key in the same
    // event comes to light.
    for (const KindFormat& f : kFormats)
        if (e.contains(f.key)) {
            if (format) throw Damaged{at, "names two kinds of input"};
            format = &f;
        }
    if (!format) throw Damaged{at, "names no kind of input"};
    in.kind = format->kind;
    if (in.kind == Kind::WindowWheel) {
        in.value = NeedFloat(e, format->key, at);
    } else if (format->numericName) {
        in.pointer = NeedInt(e, format->key, at);
    } else {
        in.name = Need(e, format->key, json::value_t::string, at).get<std::string>();
        if (in.name.empty()) throw Damaged{at + "/" + format->key, "empty name"};
    }
    // Counts the keys this kind must have, beginning with frame and the kind's own key. Need has
    // shown each of them to be there, so an equal size leaves no room for others: a pointerDown
    // comes to 2 + 3 = 5 and an axis to 2 + 1 + 1 = 4.
    size_t keys = 2;
    if (format->pointer) {
        in.pointer = NeedInt(e, "pointer", at);
        ++keys;
    }
    if (format->position) {
        in.position = {NeedFloat(e, "x", at), NeedFloat(e, "y", at)};
        in.touch = Need(e, "touch", json::value_t::boolean, at).get<bool>();
        keys += 3;
    }
    if (format->value) {
        in.value = NeedFloat(e, "value", at);
        ++keys;
    }
    if (format->source) {
        const std::string s = Need(e, "source", json::value_t::string, at).get<std::string>();
        const auto it = std::find(std::begin(kSources), std::end(kSources), s);
        if (it == std::end(kSources)) throw Damaged{at + "/source", "no source '" + s + "'"};
        in.source = static_cast<int>(it - std::begin(kSources));
        ++keys;
    }
    if (e.size() != keys) throw Damaged{at, "holds keys its kind does not have"};
    return in;
}

// An absent time or star count is written as null, which StoreFromJson reads as absent again
// because null is not a number.
json StoreToJson(const StoreSnapshot& s) {
    json records = json::array();
    for (const auto& [level, r] : s.levelRecords) {
        json row = {{"level", level}};
        row["bestSeconds"] = r.bestSeconds ? json(*r.bestSeconds) : json(nullptr);
        row["stars"] = r.stars ? json(*r.stars) : json(nullptr);
        records.push_back(row);
    }
    return {{"entries", s.entries}, {"settings", s.settings}, {"levelRecords", records}};
}

StoreSnapshot StoreFromJson(const json& s) {
    StoreSnapshot out;
    const std::string at = "/store";
    for (const auto& [key, value] : Need(s, "entries", json::value_t::object, at).items()) {
        if (!value.is_number_integer() || value.get<long long>() < INT32_MIN ||
            value.get<long long>() > INT32_MAX)
            throw Damaged{at + "/entries/" + key, "expected a whole number"};
        out.entries[key] = value.get<int>();
    }
    for (const auto& [key, value] : Need(s, "settings", json::value_t::object, at).items()) {
        if (!value.is_string()) throw Damaged{at + "/settings/" + key, "expected text"};
        out.settings[key] = value.get<std::string>();
    }
    const json& records = Need(s, "levelRecords", json::value_t::array, at);
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string where = at + "/levelRecords/" + std::to_string(i);
        const json& row = records[i];
        if (!row.is_object()) throw Damaged{where, "expected an object"};
        StoreSnapshot::Record r;
        // The level is the map's key, so unlike the two fields below it must be valid; a later row
        // for the same level replaces an earlier one.
        const int level = NeedInt(row, "level", where);
        // A damaged row is kept as it was: the game decides what it means, as it did then.
        if (const auto it = row.find("bestSeconds"); it != row.end() && it->is_number())
            r.bestSeconds = it->get<double>();
        if (const auto it = row.find("stars"); it != row.end() && it->is_number_integer())
            r.stars = it->get<std::int64_t>();
        out.levelRecords[level] = r;
    }
    return out;
}

}  // namespace

std::string RunRecording::ToJsonText() const {
    json header = {{"version", kFormatVersion},
                   {"build", build},
                   {"scene", scene},
                   {"focusTold", focusTold},
                   {"focused", focused}};
    if (level) header["level"] = *level;
    // Equal steps in a row are stored once with their count: a fixed clock's run is one pair.
    json steps = json::array();
    // Here j runs to the first step that differs from step i: steps of 0.02, 0.02, 0.02 and 0.01
    // seconds become the pairs [3, 0.02] and [1, 0.01]. Only exactly equal values join, so
    // playback gets the same numbers back.
    for (size_t i = 0; i < this->steps.size();) {
        size_t j = i;
        while (j < this->steps.size() && this->steps[j] == this->steps[i]) ++j;
        steps.push_back({j - i, this->steps[i]});
        i = j;
    }
    json events = json::array();
    // Inputs of a frame that never ran (the window closed after they came) reached nothing.
    for (const RecordedInput& in : inputs)
        if (in.frame < static_cast<long>(this->steps.size())) events.push_back(InputToJson(in));
    const json doc = {
        {"replay", header}, {"store", StoreToJson(store)}, {"steps", steps}, {"events", events}};
    // One event a line: a reader can follow the run, and a diff shows what changed.
    std::ostringstream out;
    out << "{\"replay\": " << doc["replay"].dump() << ",\n\"store\": " << doc["store"].dump()
        << ",\n\"steps\": " << doc["steps"].dump() << ",\n\"events\": [";
    // The line break goes before each event, with a comma from the second on, so an empty list
    // still gives valid JSON.
    for (size_t i = 0; i < events.size(); ++i) out << (i ? ",\n" : "\n") << events[i].dump();
    out << "\n]}\n";
    return out.str();
}

RunRecording ParseRecording(const std::string& text, const std::string& label,
                            const std::string& thisBuild) {
    json doc;
    try {
        doc = ParseJsonText(text, label);
    } catch (const JsonFileError& e) {
        throw RecordingRefused(label, std::string("it is damaged or cut short (") + e.what() + ")");
    }
    try {
        if (!doc.is_object()) throw Damaged{"", "expected an object"};
        const json& header = Need(doc, "replay", json::value_t::object, "");
        const json& version = Need(header, "version", json::value_t::number_integer, "/replay");
        // Comes before the rest of the document is read, so a file of another format is refused
        // for that reason and not as damaged over some key it lacks. RecordingRefused passes by
        // the handler below, which catches Damaged alone.
        if (version.get<long long>() != RunRecording::kFormatVersion)
            throw RecordingRefused(label, "it is of format version " + version.dump() +
                                              "; this build reads version " +
                                              std::to_string(RunRecording::kFormatVersion));
        RunRecording r;
        r.build = Need(header, "build", json::value_t::string, "/replay").get<std::string>();
        if (r.build != thisBuild)
            throw RecordingRefused(label, "it was recorded by version " + r.build +
                                              " and this is version " + thisBuild +
                                              ", which may play it differently");
        r.scene = Need(header, "scene", json::value_t::string, "/replay").get<std::string>();
        if (header.contains("level")) r.level = NeedInt(header, "level", "/replay");
        r.focusTold = Need(header, "focusTold", json::value_t::boolean, "/replay").get<bool>();
        r.focused = Need(header, "focused", json::value_t::boolean, "/replay").get<bool>();
        r.store = StoreFromJson(Need(doc, "store", json::value_t::object, ""));
        const json& steps = Need(doc, "steps", json::value_t::array, "");
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string at = "/steps/" + std::to_string(i);
            const json& run = steps[i];
            if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() ||
                !run[1].is_number())
                throw Damaged{at, "expected [count, seconds]"};
            const long long count = run[0].get<long long>();
            const double seconds = run[1].get<double>();
            // Checked before the insert, so an enormous count is refused without memory being
            // taken for it. The limit is what is left: after 1000 frames a count may be at most
            // kMaxFrames - 1000.
            if (count < 1 || count > RunRecording::kMaxFrames - static_cast<long>(r.steps.size()))
                throw Damaged{at, "more frames than a recording holds"};
            if (!(seconds > 0 && seconds <= 1)) throw Damaged{at, "a step outside (0, 1] s"};
            r.steps.insert(r.steps.end(), static_cast<size_t>(count), seconds);
        }
        const json& events = Need(doc, "events", json::value_t::array, "");
        if (static_cast<long>(events.size()) > RunRecording::kMaxInputs)
            throw Damaged{"/events", "more inputs than a recording holds"};
        // Known only once the steps are unpacked, which is why they are read before the events.
        const long frames = static_cast<long>(r.steps.size());
        for (size_t i = 0; i < events.size(); ++i) {
            r.inputs.push_back(InputFromJson(events[i], "/events/" + std::to_string(i), frames));
            // Several inputs may share a frame, but none may go back: RunPlayback stops at the
            // first input that is not of the current frame, so one out of order would hold up
            // itself and all that follow.
            if (i && r.inputs[i].frame < r.inputs[i - 1].frame)
                throw Damaged{"/events/" + std::to_string(i), "out of frame order"};
        }
        return r;
    } catch (const Damaged& d) {
        throw RecordingRefused(
            label, "it is damaged (" + (d.where.empty() ? "/" : d.where) + ": " + d.what + ")");
    }
}

// The path doubles as the label, so a refusal from ParseRecording names the file.
RunRecording ReadRecordingFile(const std::string& path, const std::string& thisBuild) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordingRefused(path, "it cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecording(text.str(), path, thisBuild);
}

}  // namespace cw::app
