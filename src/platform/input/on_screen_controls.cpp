#include "platform/input/on_screen_controls.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/axis_hold_button.h"
#include "platform/input/axis_stick.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace cw {

CW_REFLECT(AuthoredLayout, "AuthoredLayout") {
    r.field("anchorMin", &AuthoredLayout::anchorMin)
        .field("anchorMax", &AuthoredLayout::anchorMax)
        .field("anchoredPosition", &AuthoredLayout::anchoredPosition)
        .field("pivot", &AuthoredLayout::pivot)
        .field("scale", &AuthoredLayout::scale)
        .field("alpha", &AuthoredLayout::alpha);
}

CW_REFLECT(OnScreenControls, "OnScreenControls") { r.op("Apply", &OnScreenControls::Apply); }

namespace {

bool IsAxisControl(const GameObject& o) {
    return o.GetComponent<AxisHoldButton>() || o.GetComponent<AxisStick>() ||
           o.GetComponent<SteeringControl>();
}

// The controls below `root`, in scene order, shown or not.
void CollectControls(GameObject& root, std::vector<GameObject*>& out) {
    Transform* t = root.transform();
    bool panelOfControls = false;
    for (int i = 0; i < t->childCount(); ++i)
        panelOfControls = panelOfControls || IsAxisControl(*t->GetChild(i)->gameObject());
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject& child = *t->GetChild(i)->gameObject();
        if (!child.GetComponent<RectTransform>()) continue;
        if (IsAxisControl(child) || (panelOfControls && child.GetComponent<Button>())) {
            out.push_back(&child);
        } else {
            CollectControls(child, out);
        }
    }
}

}  // namespace

void OnScreenControls::LateUpdate() {
    if (PlayerSettings::Current().version() != applied_) Apply();
}

void OnScreenControls::Apply() {
    const PlayerSettings& settings = PlayerSettings::Current();
    applied_ = settings.version();
    std::vector<GameObject*> controls;
    CollectControls(*gameObject(), controls);
    for (GameObject* c : controls)
        Reshape(*c, settings.Fraction(Setting::ControlSize),
                settings.Fraction(Setting::ControlOpacity),
                settings.On(Setting::LeftHanded) && IsAxisControl(*c));
}

void OnScreenControls::Reshape(GameObject& control, float size, float opacity, bool mirrored) {
    auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return;
    auto* group = control.GetComponent<CanvasGroup>();
    auto* authored = control.GetComponent<AuthoredLayout>();
    if (!authored) {
        authored = control.AddComponent<AuthoredLayout>();
        authored->anchorMin = rect->anchorMin;
        authored->anchorMax = rect->anchorMax;
        authored->anchoredPosition = rect->anchoredPosition;
        authored->pivot = rect->pivot;
        authored->scale = control.transform()->localScale();
        authored->alpha = group ? group->alpha : 1.0f;
    }
    if (!group) group = control.AddComponent<CanvasGroup>();

    rect->anchorMin = authored->anchorMin;
    rect->anchorMax = authored->anchorMax;
    rect->pivot = authored->pivot;
    rect->anchoredPosition = authored->anchoredPosition * size;
    if (mirrored) {
        rect->anchorMin.x = 1 - authored->anchorMax.x;
        rect->anchorMax.x = 1 - authored->anchorMin.x;
        rect->pivot.x = 1 - authored->pivot.x;
        rect->anchoredPosition.x = -rect->anchoredPosition.x;
    }
    control.transform()->setLocalScale(
        Vec3(authored->scale.x * size, authored->scale.y * size, authored->scale.z));
    group->alpha = std::clamp(authored->alpha * opacity, 0.0f, 1.0f);
}

}  // namespace cw
