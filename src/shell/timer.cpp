#include "shell/timer.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"
#include "shell/game_manager.h"

void Timer::Start() { InvokeRepeating("timer", 1, 1); }

void Timer::timer() {
    const int32_t left = seconds;
    if (timerText) timerText->text = std::to_string(left);
    if (left == 0) {
        if (GameManager::instance) GameManager::instance->GameOver();
        if (Level) Level->SetActive(false);
        return;
    }
    seconds = seconds - 1;
}

CW_REFLECT(Timer, "Timer") {
    r.field("seconds", &Timer::seconds)
        .field("timerText", &Timer::timerText)
        .field("Level", &Timer::Level);
    r.op("timer", &Timer::timer);
}
