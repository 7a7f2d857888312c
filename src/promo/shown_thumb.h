#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace cw {
class RawImage;
class Text;
}  // namespace cw

// The thumbnail step the icon and the banner share: download `url`; once the whole picture has
// arrived show it with `text()` and make the widget visible; a failed download leaves it
// invisible with one log line.
cw::Routine ShowThumbWhenComplete(cw::Behaviour& owner, std::string url, cw::RawImage* image,
                                  cw::Text* label, const std::string* text,
                                  const char* errorPrefix);
