#pragma once

#include <map>
#include <string>

namespace cw {
class Context;
}

// The rotation's turn of each promotion widget class (its `pickGame`): the number of the game
// picked last, shared by every widget of the class and kept for one run of the app, never
// stored. Held by the session's context, so two sessions never share it.
class PromoTurn {
public:
    static double& Of(cw::Context& context, const std::string& widgetClass);

private:
    std::map<std::string, double> byClass_;
};
