#pragma once

#include <optional>
#include <string>

namespace devserver {

// The VAST document served for an ad unit, or nothing for an unknown unit. `base` is the
// server's own address ("http://127.0.0.1:PORT"), so creatives and tracking point back here.
std::optional<std::string> VastForUnit(const std::string& unit, const std::string& base);

}  // namespace devserver
