#pragma once

#include <string>

namespace cw {

// File name of the saved progress inside the save directory.
inline constexpr const char* kSaveFileName = "progress.sqlite";

// Where the saved progress of product `productId` lives unless the runner is told otherwise:
// $XDG_DATA_HOME/<id>, else $HOME/.local/share/<id>, else ./<id>-data.
std::string DefaultSaveDir(const std::string& productId);

// The progress file inside `saveDir`.
std::string SaveFilePath(const std::string& saveDir);

}  // namespace cw
