#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cw {

// The languages the device asks for, most wanted first, as tags like "de_DE" or "pt_BR": on the
// desktop from the locale of messages (LC_ALL, else LC_MESSAGES, else LANG; "C" and "POSIX" ask
// for none), in a browser from navigator.languages.
std::vector<std::string> DeviceLanguages();
// The desktop's rule over any environment lookup (getenv by default), for tests.
std::vector<std::string> LocaleLanguages(const std::function<const char*(const char*)>& env);

// The first of `wanted` that `available` has: the same tag ("pt-BR" and "pt_BR" alike, any
// case), else the same language ("de_AT" takes "de", "pt" takes "pt_BR"). "" when none does.
std::string MatchLanguage(const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available);

}  // namespace cw
