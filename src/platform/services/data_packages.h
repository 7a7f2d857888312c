#pragma once

#include <string>

namespace cw {

// Whether the files of a named data package have arrived below the data folder. The desktop
// reads its whole data folder from disk, so every package is there. A browser page starts with
// the files its first screens need and fetches the rest in the background (web/pre.js); a scene
// that needs them waits for this before it opens.
bool DataPackageReady(const std::string& name);

}  // namespace cw
