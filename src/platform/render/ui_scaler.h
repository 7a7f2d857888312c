#pragma once

#include <glm/glm.hpp>

#include "platform/render/render_types.h"

namespace cw::render {

// Maps a UI laid out on a reference canvas (1920 x 1080) onto a window of any size.
//
// One uniform scale is used, so widgets keep their shape. It blends "fit the width" and "fit the
// height" in log space, weighted by `match` (0 = width only, 1 = height only). The default 0.5
// weighs both equally: on a 16:9 window it is exactly width/1920 = height/1080; on a 4:3 tablet
// or a 20:9 phone the UI shrinks or grows by the geometric mean of the two ratios, so neither
// dimension dominates. The canvas then measures screen / scale reference units, i.e. wider than
// 1920 on a wide phone, and anchored layouts spread into the extra room.
//
// Canvas and screen share the renderer's convention: origin top-left, y down; screen in pixels.
class UiScaler {
public:
    static constexpr glm::vec2 kReference{1920.0f, 1080.0f};

    // Sizes below one pixel count as one; match is clamped to [0, 1].
    explicit UiScaler(glm::vec2 screenPx, glm::vec2 reference = kReference, float match = 0.5f);

    float scale() const { return scale_; }  // screen pixels per canvas unit
    glm::vec2 screenSize() const { return screen_; }
    glm::vec2 canvasSize() const { return screen_ / scale_; }

    glm::vec2 ToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scale_; }
    Rect ToScreen(const Rect& canvasRect) const;
    glm::vec2 ToCanvas(glm::vec2 screenPoint) const { return screenPoint / scale_; }
    // Font sizes and line widths authored on the canvas.
    float ToScreenLength(float canvasLength) const { return canvasLength * scale_; }

private:
    glm::vec2 screen_;
    float scale_;
};

}  // namespace cw::render
