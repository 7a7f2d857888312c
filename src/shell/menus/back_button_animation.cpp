#include "shell/menus/back_button_animation.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

CW_REFLECT(BackButtonAnimation, "BackButtonAnimation") {
    r.field("yAxis", &BackButtonAnimation::yAxis)
        .field("time", &BackButtonAnimation::time)
        .field("delay", &BackButtonAnimation::delay);
}

void BackButtonAnimation::Start() {
    auto* rect = GetComponent<cw::RectTransform>();
    if (!rect) return;
    cw::Tween::MoveAnchoredY(rect, yAxis, time).setDelay(delay).setEase(cw::Ease::BounceOut);
}
