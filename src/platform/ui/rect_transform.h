#pragma once

#include "platform/core/component.h"

namespace cw {

// An axis-aligned rectangle in canvas units, y up, origin bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Layout of a user-interface element inside its parent's rectangle.
class RectTransform : public Component {
    CW_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};

    // Rectangle in canvas units, from the parent chain up to the canvas.
    Rect WorldRect() const;
};

}  // namespace cw
