#pragma once

#include <string>

namespace cw::render {

// The file of the installed font that best matches a fontconfig pattern ("DejaVu Sans"), or an
// empty string when fontconfig knows no font file for it. Lets a packaged game find its font
// wherever the font's own package put it.
std::string FindFontFile(const std::string& pattern);

}  // namespace cw::render
