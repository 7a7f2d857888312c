#include "shell/level_result.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/services/kept_runs.h"
#include "platform/ui/graphics.h"
#include "shell/game_manager.h"
#include "shell/level_records.h"
#include "shell/preferences.h"

CW_REFLECT(LevelClock, "LevelClock") {}

CW_REFLECT(LevelResult, "LevelResult") {
    r.field("starsText", &LevelResult::starsText).field("timeText", &LevelResult::timeText);
}

namespace {
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}
}  // namespace

void LevelClock::Start() { startTime_ = cw::Time::time(); }

double LevelClock::seconds() const { return cw::Time::time() - startTime_; }

void LevelResult::OnEnable() {
    // The panel only comes up for the win that decided the level, never after a loss.
    const GameManager* game = GameManager::instance;
    if (kept_ || !game || !game->isCompleted) return;
    const LevelClock* clock = gameObject()->world().FindObjectOfType<LevelClock>();
    if (!clock) return;
    kept_ = true;
    const double seconds = clock->seconds();
    const int level = Preferences::Instance().Level();
    const cw::SceneSource* source = gameObject()->world().sceneSource();
    const auto limits = LoadStarLimits(source ? source->dataDir() : std::string(), level);
    const WinRecord win = KeepWin(level, seconds, limits ? StarsFor(*limits, seconds) : 0);
    // The fastest run is the one to watch again; a slower win keeps the one there is.
    if (win.newBest) cw::KeptRuns::Current().KeepCurrentRun(level);
    if (starsText) starsText->text = StarRow(win.stars);
    if (timeText)
        timeText->SetFormatted(win.newBest ? cw::Msg("Time {0} \u00b7 new best!")
                                           : cw::Msg("Time {0} \u00b7 best {1}"),
                               {Seconds(win.seconds), Seconds(win.kept.bestSeconds)});
}
