#include "shell/watch_best_run.h"

#include "platform/core/game_object.h"
#include "platform/services/kept_runs.h"
#include "shell/preferences.h"

CW_REFLECT(WatchBestRun, "WatchBestRun") {
    r.field("button", &WatchBestRun::button).field("level", &WatchBestRun::level);
    r.op("Watch", &WatchBestRun::Watch);
}

int WatchBestRun::Level() const { return level > 0 ? level : Preferences::Instance().Level(); }

void WatchBestRun::Refresh() {
    if (!button) return;
    const bool kept = cw::KeptRuns::Current().Has(Level());
    if (button->activeSelf() != kept) button->SetActive(kept);
}

void WatchBestRun::Watch() { cw::KeptRuns::Current().Watch(Level()); }
