#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cw::ads {

struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;  // the smart banner: as wide as the screen

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    static AdSize SmartBanner() { return {0, 50, true}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A default request: no targeting, no extras.
struct AdRequest {};

struct AdError {
    std::string message;
    const std::string& ToString() const { return message; }
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

// Each mediation adapter's name and state, in the order the SDK found them.
using InitializationStatus = std::vector<std::pair<std::string, AdapterStatus>>;

}  // namespace cw::ads
