#pragma once

#include <string_view>

namespace cw::tags {

// The tag of an object nobody tagged. Games keep their own tags; any string is a valid tag.
inline constexpr std::string_view Untagged = "Untagged";

}  // namespace cw::tags
