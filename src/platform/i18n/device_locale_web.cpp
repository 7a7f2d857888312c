// A page asks the browser: navigator.languages, most wanted first.
#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "platform/i18n/device_language.h"

EM_JS(char*, cw_navigator_languages, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    const text = list.join(",");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

namespace cw {

std::vector<std::string> DeviceLanguages() {
    char* joined = cw_navigator_languages();
    std::vector<std::string> out;
    std::stringstream in(joined ? joined : "");
    std::free(joined);
    for (std::string tag; std::getline(in, tag, ',');)
        if (!tag.empty()) out.push_back(tag);
    return out;
}

}  // namespace cw
