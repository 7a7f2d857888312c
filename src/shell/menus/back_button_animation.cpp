#include "shell/menus/back_button_animation.h"

#include "platform/core/game_object.h"
#include "shell/menus/anchored_slide.h"

CW_REFLECT(BackButtonAnimation, "BackButtonAnimation") {
    r.field("yAxis", &BackButtonAnimation::yAxis)
        .field("time", &BackButtonAnimation::time)
        .field("delay", &BackButtonAnimation::delay);
}

void BackButtonAnimation::Start() {
    auto* rect = GetComponent<cw::RectTransform>();
    if (!rect) return;
    StartCoroutine(menu_slide::Slide(rect, menu_slide::Axis::Y, yAxis, time, delay, menu_slide::BounceOut));
}
