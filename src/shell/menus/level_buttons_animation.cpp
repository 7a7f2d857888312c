#include "shell/menus/level_buttons_animation.h"

#include "platform/core/game_object.h"
#include "shell/menus/anchored_slide.h"

CW_REFLECT(LevelButtonsAnimation, "LevelButtonsAnimation") {
    r.field("xAxis", &LevelButtonsAnimation::xAxis)
        .field("time", &LevelButtonsAnimation::time)
        .field("delay", &LevelButtonsAnimation::delay);
}

void LevelButtonsAnimation::Start() {
    auto* rect = GetComponent<cw::RectTransform>();
    if (!rect) return;
    StartCoroutine(menu_slide::Slide(rect, menu_slide::Axis::X, xAxis, time, delay, menu_slide::QuadOut));
}
