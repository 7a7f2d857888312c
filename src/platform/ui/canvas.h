#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace cw {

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
    Rect CanvasRect(Vec2 screenPixels) const;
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
