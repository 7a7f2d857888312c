#pragma once

#include <optional>

#include "platform/core/component.h"

namespace cw {

// Keeps its object inside its parent's rectangle, `margin` canvas units clear of every side, on
// screens narrower or shorter than the layout was made for (a portrait phone, a 20:9 one). By
// default the object and everything in it shrink about its pivot, never grow; with `rewrap` the
// rectangle only narrows, so a text wraps into more lines at the size it was given. Checked every
// frame, so a turned or resized screen is followed at once.
class FitInParent : public Behaviour {
    CW_COMPONENT(FitInParent, Behaviour)
public:
    float margin = 40;
    bool rewrap = false;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    std::optional<Vec2> authoredSize_;  // sizeDelta before any narrowing
};

}  // namespace cw
