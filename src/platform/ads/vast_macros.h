#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace cw::ads {

// What the player knows when it sends a tracking or error address; a value it does not know
// leaves its macro in place.
struct MacroValues {
    int errorCode = 0;       // [ERRORCODE]; 0: none
    std::string assetUri;    // [ASSETURI]: the creative's address
    double adPlayhead = -1;  // [ADPLAYHEAD], seconds into the ad; < 0: unknown
};

// Fills the VAST macros of `uri`: the ones in `values`, [TIMESTAMP] (ISO 8601, UTC, from `now`)
// and [CACHEBUSTING] (8 digits of `random`), each URL-encoded.
std::string FillMacros(const std::string& uri, const MacroValues& values,
                       std::chrono::system_clock::time_point now, std::uint32_t random);

// "HH:MM:SS.mmm", the VAST time form.
std::string VastTime(double seconds);

}  // namespace cw::ads
