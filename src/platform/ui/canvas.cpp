#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REFLECT(Canvas, "Canvas") {
    r.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

CW_REFLECT(CanvasGroup, "CanvasGroup") {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float Canvas::ScaleFactor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

Rect Canvas::CanvasRect(Vec2 screen, const ScreenInsets& insets) const {
    const float s = ScaleFactor(screen);
    // Canvas units run y up, so the bottom inset is where the rectangle starts.
    const float width = std::max(screen.x - insets.left - insets.right, 0.0f);
    const float height = std::max(screen.y - insets.top - insets.bottom, 0.0f);
    return Rect{insets.left / s, insets.bottom / s, width / s, height / s};
}

}  // namespace cw
