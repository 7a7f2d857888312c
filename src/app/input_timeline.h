#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cw {
class World;
}

namespace cw::app {

// A scripted player: axis values, clicks and key taps at unscaled seconds from launch.
struct InputEvent {
    enum class Kind { Axis, Click, Press, Release, Key };
    double at = 0;
    Kind kind = Kind::Axis;
    std::string target;  // axis name, object path or key name
    float value = 0;
};

class InputTimeline {
public:
    // Throws std::runtime_error naming the file and the JSON path of a bad entry.
    static InputTimeline FromFile(const std::string& path);
    static InputTimeline FromJsonText(const std::string& text, const std::string& label);

    // Applies every event due by `unscaledTime`, in file order for equal times.
    void ApplyDue(World& world, double unscaledTime);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<InputEvent>& events() const { return events_; }

private:
    static InputTimeline fromJson(const nlohmann::json& doc, const std::string& label);

    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

}  // namespace cw::app
