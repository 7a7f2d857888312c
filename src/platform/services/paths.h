#pragma once

#include <string>

namespace cw {

// File name of the saved progress inside the save directory.
inline constexpr const char* kSaveFileName = "progress.sqlite";

// Where saved progress lives unless the runner is told otherwise:
// $XDG_DATA_HOME/cranework, else $HOME/.local/share/cranework, else ./cranework-data.
std::string DefaultSaveDir();

// The progress file inside `saveDir`.
std::string SaveFilePath(const std::string& saveDir);

}  // namespace cw
