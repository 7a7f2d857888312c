#include "platform/services/paths.h"

#include <cstdlib>
#include <filesystem>

namespace cw {
namespace {

// Unset, empty and (for XDG variables) relative values all count as absent, as the XDG base
// directory rules say.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

}  // namespace

std::string DefaultSaveDir(const std::string& productId) {
    namespace fs = std::filesystem;
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return (fs::path(xdg) / productId).string();
    }
    if (auto home = AbsoluteEnv("HOME"); !home.empty()) {
        return (fs::path(home) / ".local" / "share" / productId).string();
    }
    return (fs::path(".") / (productId + "-data")).string();
}

std::string SaveFilePath(const std::string& saveDir) {
    return (std::filesystem::path(saveDir) / kSaveFileName).string();
}

}  // namespace cw
