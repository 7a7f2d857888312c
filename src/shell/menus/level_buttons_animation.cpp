#include "shell/menus/level_buttons_animation.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

CW_REFLECT(LevelButtonsAnimation, "LevelButtonsAnimation") {
    r.field("xAxis", &LevelButtonsAnimation::xAxis)
        .field("time", &LevelButtonsAnimation::time)
        .field("delay", &LevelButtonsAnimation::delay);
}

void LevelButtonsAnimation::Start() {
    auto* rect = GetComponent<cw::RectTransform>();
    if (!rect) return;
    cw::Tween::MoveAnchoredX(rect, xAxis, time).setDelay(delay);
}
