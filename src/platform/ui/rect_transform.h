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

// Where a laid-out rectangle ends up: layout units times `gain` plus `offset` give canvas units.
// The scales of an element and of its parents make it.
struct RectFrame {
    Rect layout;  // the element's rectangle as its anchors place it, before any scale
    Vec2 gain{1.0f};
    Vec2 offset{0.0f};
    Vec2 Map(Vec2 p) const { return p * gain + offset; }
};

// Layout of a user-interface element inside its parent's rectangle. The object's local scale
// (x, y) grows or shrinks the element and everything in it about its pivot, text included;
// negative scales count as positive, so the UI is never drawn mirrored.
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
    // Canvas units per layout unit along x and y: the product of the scales up the chain.
    Vec2 WorldScale() const { return Frame().gain; }
    RectFrame Frame() const;
};

}  // namespace cw
