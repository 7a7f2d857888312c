#include "platform/ui/canvas.h"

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

Rect Canvas::CanvasRect(Vec2 screen) const {
    const float s = ScaleFactor(screen);
    return Rect{0, 0, screen.x / s, screen.y / s};
}

}  // namespace cw
