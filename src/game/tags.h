#pragma once

#include <string_view>

// Tags the game compares or sets, in a folder of their own so that levels, machines, loads and
// the shell share them without depending on each other. Any other string is a valid tag too;
// the engine's own "Untagged" is cw::tags::Untagged.
namespace game_tags {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Loader = "Loader";
inline constexpr std::string_view Connect = "Connect";
inline constexpr std::string_view Picked = "Picked";
inline constexpr std::string_view NonCollidable = "NonCollidable";
inline constexpr std::string_view BajriPatches = "BajriPatches";
inline constexpr std::string_view PickAble = "PickAble";
inline constexpr std::string_view Hand = "Hand";
inline constexpr std::string_view NoAdsAlert = "NoAdsAlert";
inline constexpr std::string_view MainCamera = "MainCamera";

}  // namespace game_tags
