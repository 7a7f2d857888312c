#include "shell/menus/star_total.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "shell/level_records.h"
#include "shell/menus/level_selection.h"

CW_REFLECT(StarTotal, "StarTotal") {}

void StarTotal::OnEnable() {
    auto* text = gameObject()->GetComponent<cw::Text>();
    if (!text) return;
    // The level list's buttons are the levels there are; without it, nothing to count against.
    const LevelSelection* list = gameObject()->world().FindObjectOfType<LevelSelection>(true);
    const int levels = list ? static_cast<int>(list->levels.size()) : 0;
    text->text =
        "\u2605 " + std::to_string(TotalStars(levels)) + " / " + std::to_string(3 * levels);
}
