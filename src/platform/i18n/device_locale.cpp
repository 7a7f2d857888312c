// The desktop asks the environment's locale; device_locale_web.cpp asks the browser.
#include <cstdlib>

#include "platform/i18n/device_language.h"

namespace cw {

std::vector<std::string> DeviceLanguages() {
    return LocaleLanguages([](const char* name) { return std::getenv(name); });
}

}  // namespace cw
