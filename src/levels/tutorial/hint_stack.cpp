#include "levels/tutorial/hint_stack.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

void HintStack::Layout() {
    float y = top;
    for (cw::GameObject* hint : hints) {
        if (!hint || !hint->activeSelf()) continue;
        auto* rect = hint->GetComponent<cw::RectTransform>();
        if (!rect) continue;
        const float height = rect->sizeDelta.y;
        rect->anchoredPosition.y = y - height * (1 - rect->pivot.y);
        y -= height + gap;
    }
}

CW_REFLECT(HintStack, "HintStack") {
    r.field("hints", &HintStack::hints).field("top", &HintStack::top).field("gap", &HintStack::gap);
}
