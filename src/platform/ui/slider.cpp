#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/pointer_event.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(Slider, "Slider") {
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(v);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEvent& e) { OnDrag(e); }

void Slider::OnDrag(const PointerEvent& e) {
    if (!interactable) return;
    World& w = gameObject()->world();
    const auto& ui = w.GetSystem<UiSystem>();
    const Rect r = ui.ScreenRect(*gameObject());
    if (r.width <= 0) return;
    const float t = std::clamp((e.screen.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace cw
