#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace cw {

// How far in from each edge of the screen a notch, rounded corners or a home indicator may cover
// it, in screen pixels (all zero on a desktop).
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The root of a user interface. Its rectangle is the screen, measured in canvas units that are
// scaled from the reference resolution; higher sorting orders draw and take clicks on top.
class Canvas : public Behaviour {
    CW_COMPONENT(Canvas, Behaviour)
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 matches width, 1 height, in between blends on a log scale.
    float matchWidthOrHeight = 0.5f;

    // Canvas units per screen pixel is 1 / ScaleFactor.
    float ScaleFactor(Vec2 screenPixels) const;
    // The rectangle children lay out in: the screen less its insets. The scale comes from the
    // whole screen, so insets take room from the layout without shrinking what is in it.
    Rect CanvasRect(Vec2 screenPixels, const ScreenInsets& insets = {}) const;
};

// Fades a subtree and can make it ignore pointers.
class CanvasGroup : public Component {
    CW_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace cw
