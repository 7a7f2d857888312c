#pragma once

#include <map>
#include <string>
#include <vector>

namespace cw {

// The analytics service: custom events, each a name and a map of string parameters. Events are
// kept in the order sent; a sender to a collector reads them from here.
class Analytics {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    void CustomEvent(const std::string& name, std::map<std::string, std::string> parameters);
    const std::vector<Event>& sent() const { return sent_; }

    // The caller's context's service.
    static Analytics& Shared();

private:
    std::vector<Event> sent_;
};

}  // namespace cw
