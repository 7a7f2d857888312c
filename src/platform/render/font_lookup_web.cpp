// A page has no fontconfig: its one font is bundled into the page's files at the usual path.
#include "platform/render/font_lookup.h"
#include "platform/render/text.h"

namespace cw::render {

std::string FindFontFile(const std::string&) { return kDefaultFontPath; }

}  // namespace cw::render
