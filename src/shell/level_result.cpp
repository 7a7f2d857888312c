#include "shell/level_result.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "shell/game_manager.h"
#include "shell/level_records.h"
#include "shell/preferences.h"

CW_REFLECT(LevelResult, "LevelResult") {
    r.field("panel", &LevelResult::panel)
        .field("starsText", &LevelResult::starsText)
        .field("timeText", &LevelResult::timeText);
}

namespace {
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}
}  // namespace

void LevelResult::Start() { startTime_ = cw::Time::time(); }

void LevelResult::Update() {
    // The panel only comes up for a win that decided the level, never after a loss.
    if (kept_ || !panel || !panel->activeInHierarchy()) return;
    const GameManager* game = GameManager::instance;
    if (!game || !game->isCompleted) return;
    kept_ = true;
    const double seconds = cw::Time::time() - startTime_;
    const int level = Preferences::Instance().Level();
    const cw::SceneSource* source = gameObject()->world().sceneSource();
    const auto limits = LoadStarLimits(source ? source->dataDir() : std::string(), level);
    const WinRecord win = KeepWin(level, seconds, limits ? StarsFor(*limits, seconds) : 0);
    if (starsText) starsText->text = StarRow(win.stars);
    if (timeText)
        timeText->text =
            "Time " + Seconds(win.seconds) +
            (win.newBest ? " \u00b7 new best!" : " \u00b7 best " + Seconds(win.kept.bestSeconds));
}
