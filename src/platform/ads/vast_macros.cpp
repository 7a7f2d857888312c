#include "platform/ads/vast_macros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/services/percent_encoding.h"

namespace cw::ads {
namespace {

std::string Timestamp(std::chrono::system_clock::time_point now) {
    const auto since = now.time_since_epoch();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return text;
}

}  // namespace

std::string VastTime(double seconds) {
    const long long ms = std::llround(std::max(0.0, seconds) * 1000);
    char text[96];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return text;
}

std::string FillMacros(const std::string& uri, const MacroValues& values,
                       std::chrono::system_clock::time_point now, std::uint32_t random) {
    if (uri.find('[') == std::string::npos) return uri;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(random % 100000000u));
    std::vector<std::pair<const char*, std::string>> known = {
        {"[TIMESTAMP]", Timestamp(now)},
        {"[CACHEBUSTING]", digits},
    };
    if (values.errorCode > 0) known.emplace_back("[ERRORCODE]", std::to_string(values.errorCode));
    if (!values.assetUri.empty()) known.emplace_back("[ASSETURI]", values.assetUri);
    if (values.adPlayhead >= 0) known.emplace_back("[ADPLAYHEAD]", VastTime(values.adPlayhead));
    std::string out;
    for (std::size_t at = 0; at < uri.size();) {
        bool filled = false;
        if (uri[at] == '[') {
            for (const auto& [macro, value] : known) {
                if (uri.compare(at, std::char_traits<char>::length(macro), macro) != 0) continue;
                out += PercentEncoded(value);
                at += std::char_traits<char>::length(macro);
                filled = true;
                break;
            }
        }
        if (!filled) out.push_back(uri[at++]);
    }
    return out;
}

}  // namespace cw::ads
