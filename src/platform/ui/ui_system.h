#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/pointer_event.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace cw {

class Graphic;

// How the screen is held, for layouts that rearrange themselves: a phone on its side (its
// shorter side under UiSystem::kPhoneShortSide points, CSS pixels in a browser, whatever its
// pixel count), any screen standing upright, or a landscape screen bigger than a phone.
enum class ScreenShape { Landscape, PhoneLandscape, Portrait };

// Lays out canvases on the screen, finds what a screen point hits, and routes pointer presses,
// drags and releases to buttons, sliders and on-screen controls.
class UiSystem : public System {
public:
    explicit UiSystem(World& world) : world_(world) {}

    static constexpr float kPhoneShortSide = 500;

    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    // Draw each on-screen hold button lit while its axis is held its way by any source, not
    // only a finger on it: a replay shows so what its pilot or its keys were pressing.
    bool lightHeldControls = false;
    Vec2 screenSize() const { return screen_; }
    // Screen pixels per point: a browser's device pixel ratio, a desktop's display scale.
    // Values below one pixel per point read as one.
    void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio >= 1 ? ratio : 1; }
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    ScreenShape Shape() const;
    // What of the screen a notch or rounded corners may hide (the window layer reports it):
    // canvases lay their children out inside the rest. Negative, infinite or unreadable values
    // count as no inset.
    void SetSafeInsets(const ScreenInsets& insets);
    const ScreenInsets& safeInsets() const { return insets_; }
    // The screen less its insets, in screen pixels, origin top-left.
    Rect SafeRect() const;
    // The rectangle a canvas's children lay out in, in its canvas units.
    Rect LayoutRect(const Canvas& canvas) const { return canvas.CanvasRect(screen_, insets_); }

    // Rectangle of a UI object in screen pixels, origin top-left.
    Rect ScreenRect(const GameObject& object) const;
    // The graphic hit at a screen point (top-most canvas and element first), or null.
    Graphic* Raycast(Vec2 screen) const;
    // Graphics in draw order (bottom first), for the renderer.
    std::vector<Graphic*> DrawOrder() const;
    // Product of the canvas-group alphas above an element.
    float GroupAlpha(const GameObject& object) const;
    // Screen pixels per layout unit of an element, its scales and its parents' included (1
    // outside any canvas): what its font sizes and line widths are multiplied by.
    float CanvasScale(const GameObject& object) const;

    // Returns false when no control is hit, so the press may go to the open screen.
    bool PointerDown(const PointerEvent& e);
    void PointerMove(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);
    // A press and release at the centre of the object's rectangle, through hit testing; false
    // when something else is hit there (hidden, covered or not a control).
    bool ClickObject(GameObject& object);
    bool PressObject(GameObject& object, int pointerId);
    bool ReleaseObject(GameObject& object, int pointerId);
    // Told of each PressObject and ReleaseObject that reached its control (ClickObject is one
    // of each), so a recorder of a run can send the same presses again.
    enum class ObjectAction { Press, Release };
    std::function<void(ObjectAction, GameObject&, int pointerId)> onObjectAction;
    // A press at the object's centre would reach it: shown, not covered, and a control.
    bool Reachable(const GameObject& object) const;

    // Keys and pad buttons that work the screen without a pointer:
    //   "submit"   clicks the focused button;
    //   "next", "previous"  move the focus through the reachable buttons in reading order;
    //   any other ("back", ...) clicks the reachable button whose `command` it is, top-most first.
    // Returns false when nothing took the command, so the key can go on to the machines.
    bool Command(const std::string& command);
    // The button that "submit" clicks: the one focus was moved to while it stays reachable,
    // else the first-drawn reachable button marked `defaultFocus`; null when there is none.
    GameObject* Focused() const;

    void OnObjectDestroyed(GameObject& object) override;

private:
    Canvas* canvasOf(const GameObject& object) const;
    GameObject* handlerFor(Graphic* hit) const;
    bool raycastable(const Graphic& g) const;

    World& world_;
    Vec2 screen_{1920.0f, 1080.0f};
    ScreenInsets insets_;
    float pixelsPerPoint_ = 1;
    std::vector<GameObject*> reachableButtons() const;  // top-most first

    std::map<int, GameObject*> pressed_;  // pointer id → object that took the press
    GameObject* focused_ = nullptr;       // moved there by "next" / "previous"
};

}  // namespace cw
