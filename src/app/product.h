#pragma once

// The names the engine is given for this game; the engine itself knows none.
namespace cw::app {

inline constexpr const char* kProductName = "Cranework";             // window title
inline constexpr const char* kProductId = "cranework";               // save folder, log file
inline constexpr const char* kApplicationId = "com.cranework.game";  // what the device reports

}  // namespace cw::app
