#include "platform/ui/stack_layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace cw {

CW_REFLECT(StackLayout, "StackLayout") {
    r.field("items", &StackLayout::items)
        .field("center", &StackLayout::center)
        .field("step", &StackLayout::step);
}

void StackLayout::Layout() {
    std::vector<RectTransform*> shown;
    for (GameObject* o : items)
        if (o && o->activeSelf())
            if (auto* rect = o->GetComponent<RectTransform>()) shown.push_back(rect);
    const float first = center + step * (static_cast<float>(shown.size()) - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->anchoredPosition.y = first - step * static_cast<float>(i);
}

}  // namespace cw
