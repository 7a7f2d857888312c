#include "shell/menus/level_pages.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/menus/level_selection.h"
#include "shell/menus/main_menu_ui.h"
#include "shell/menus/page_place.h"
#include "shell/preferences.h"

CW_REFLECT(LevelPages, "LevelPages") {
    r.field("columns", &LevelPages::columns)
        .field("rows", &LevelPages::rows)
        .field("cellSize", &LevelPages::cellSize)
        .field("gridCentre", &LevelPages::gridCentre)
        .field("slideDistance", &LevelPages::slideDistance)
        .field("slideTime", &LevelPages::slideTime)
        .field("slideStagger", &LevelPages::slideStagger)
        .field("btnPreviousPage", &LevelPages::btnPreviousPage)
        .field("btnNextPage", &LevelPages::btnNextPage)
        .field("pageLabel", &LevelPages::pageLabel);
    r.op("btn_NextPage", &LevelPages::btn_NextPage)
        .op("btn_PreviousPage", &LevelPages::btn_PreviousPage);
}

void LevelPages::Start() {
    const int count = static_cast<int>(Buttons().size());
    const int highest = std::clamp(Preferences::Instance().LevelUnlock(), 1, std::max(count, 1));
    ShowPage((highest - 1) / PerPage(), +1);
}

void LevelPages::btn_NextPage() { Turn(+1); }

void LevelPages::btn_PreviousPage() { Turn(-1); }

int LevelPages::PerPage() const { return std::max(columns, 1) * std::max(rows, 1); }

int LevelPages::PageCount() const {
    const int count = static_cast<int>(Buttons().size());
    return std::max(1, (count + PerPage() - 1) / PerPage());
}

void LevelPages::ShowPage(int index, int from) {
    for (cw::Tween& slide : slides_) slide.Cancel();
    slides_.clear();
    page = std::clamp(index, 0, PageCount() - 1);

    const std::vector<cw::GameObject*> buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        cw::GameObject* button = buttons[i];
        if (!button) continue;
        const int onPage = static_cast<int>(i) / PerPage();
        const int slot = static_cast<int>(i) % PerPage();
        button->SetActive(onPage == page);
        // Enter picks the first level of the page in front.
        if (auto* click = button->GetComponent<cw::Button>()) click->defaultFocus = slot == 0;
        auto* rect = button->GetComponent<cw::RectTransform>();
        if (onPage != page || !rect) continue;
        const cw::Vec2 cell = CellCentre(slot);
        rect->anchoredPosition = {cell.x + static_cast<float>(from) * slideDistance, cell.y};
        if (from == 0) continue;
        slides_.push_back(cw::Tween::MoveAnchoredX(rect, cell.x, slideTime)
                              .setDelay(static_cast<float>(slot) * slideStagger));
    }

    ShowPagePlace(btnPreviousPage, btnNextPage, pageLabel, page, PageCount());
}

std::vector<cw::GameObject*> LevelPages::Buttons() const {
    std::vector<cw::GameObject*> out;
    if (const auto* list = GetComponent<LevelSelection>())
        for (cw::Button* b : list->levels) out.push_back(b ? b->gameObject() : nullptr);
    return out;
}

cw::Vec2 LevelPages::CellCentre(int slot) const {
    // The middle column and row (or the gap between two) stand on `gridCentre`.
    const int column = slot % std::max(columns, 1);
    const int row = slot / std::max(columns, 1);
    return {
        gridCentre.x +
            (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * cellSize.x,
        gridCentre.y + (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cellSize.y};
}

void LevelPages::Turn(int by) {
    if (MainMenuUI* menu = gameObject()->world().FindObjectOfType<MainMenuUI>(true))
        menu->PlaySound();
    const int next = std::clamp(page + by, 0, PageCount() - 1);
    if (next != page) ShowPage(next, by);
}
