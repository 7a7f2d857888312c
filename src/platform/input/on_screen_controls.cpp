#include "platform/input/on_screen_controls.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/axis_stick.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_control.h"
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
    return o.GetComponent<HoldControl>() || o.GetComponent<AxisStick>() ||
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

namespace {

// The control's layout as the scene made it, noted on first sight.
AuthoredLayout& Authored(GameObject& control, RectTransform& rect) {
    if (auto* a = control.GetComponent<AuthoredLayout>()) return *a;
    auto& a = *control.AddComponent<AuthoredLayout>();
    a.anchorMin = rect.anchorMin;
    a.anchorMax = rect.anchorMax;
    a.anchoredPosition = rect.anchoredPosition;
    a.pivot = rect.pivot;
    a.scale = control.transform()->localScale();
    const auto* group = control.GetComponent<CanvasGroup>();
    a.alpha = group ? group->alpha : 1.0f;
    return a;
}

// Which side edge a control hangs from: -1 left, +1 right, 0 neither (centred or stretched).
int Side(const AuthoredLayout& a) {
    if (a.anchorMin.x != a.anchorMax.x) return 0;
    return a.anchorMin.x == 0 ? -1 : a.anchorMin.x == 1 ? 1 : 0;
}

// Distance of the pivot from the edge it hangs from, and the span of the control's rectangle
// measured the same way, in authored units.
float EdgeDistance(const AuthoredLayout& a) {
    return Side(a) < 0 ? a.anchoredPosition.x : -a.anchoredPosition.x;
}
std::pair<float, float> EdgeSpan(const AuthoredLayout& a, const RectTransform& rect) {
    const float w = rect.sizeDelta.x * std::fabs(a.scale.x);
    const float d = EdgeDistance(a);
    const float towardEdge = Side(a) < 0 ? a.pivot.x * w : (1 - a.pivot.x) * w;
    return {d - towardEdge, d + w - towardEdge};
}

}  // namespace

void OnScreenControls::Apply() {
    const PlayerSettings& settings = PlayerSettings::Current();
    applied_ = settings.version();
    std::vector<GameObject*> controls;
    CollectControls(*gameObject(), controls);
    const bool swap = settings.On(Setting::LeftHanded);
    // The left-handed layout moves each panel's group of hold buttons from one side to the
    // other as a whole: moved, not mirrored, so a left arrow stays left of a right one. A
    // group's nearest and farthest edges (their sum) say where each member lands.
    std::map<std::pair<Transform*, int>, std::pair<float, float>> groups;
    for (GameObject* c : controls) {
        auto* rect = c->GetComponent<RectTransform>();
        const AuthoredLayout& a = Authored(*c, *rect);
        if (!IsAxisControl(*c) || Side(a) == 0) continue;
        const auto [near, far] = EdgeSpan(a, *rect);
        const auto key = std::pair{c->transform()->parent(), Side(a)};
        auto [it, fresh] = groups.try_emplace(key, near, far);
        if (!fresh)
            it->second = {std::min(it->second.first, near), std::max(it->second.second, far)};
    }
    for (GameObject* c : controls) {
        const AuthoredLayout& a = *c->GetComponent<AuthoredLayout>();
        std::optional<float> span;
        const auto it = groups.find({c->transform()->parent(), Side(a)});
        if (swap && IsAxisControl(*c) && it != groups.end())
            span = it->second.first + it->second.second;
        Reshape(*c, settings.Fraction(Setting::ControlSize),
                settings.Fraction(Setting::ControlOpacity), span);
    }
}

void OnScreenControls::Reshape(GameObject& control, float size, float opacity,
                               std::optional<float> otherSide) {
    auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return;
    const AuthoredLayout& authored = Authored(control, *rect);
    auto* group = control.GetComponent<CanvasGroup>();
    if (!group) group = control.AddComponent<CanvasGroup>();

    rect->anchorMin = authored.anchorMin;
    rect->anchorMax = authored.anchorMax;
    rect->pivot = authored.pivot;
    rect->anchoredPosition = authored.anchoredPosition * size;
    if (otherSide && Side(authored) != 0) {
        const float fromEdge = (*otherSide - EdgeDistance(authored)) * size;
        const bool toRight = Side(authored) < 0;
        rect->anchorMin.x = rect->anchorMax.x = toRight ? 1.0f : 0.0f;
        rect->anchoredPosition.x = toRight ? -fromEdge : fromEdge;
    }
    control.transform()->setLocalScale(
        Vec3(authored.scale.x * size, authored.scale.y * size, authored.scale.z));
    group->alpha = std::clamp(authored.alpha * opacity, 0.0f, 1.0f);
}

}  // namespace cw
