#include "shell/menus/help_pages.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shell/menus/main_menu_ui.h"
#include "shell/menus/page_place.h"

CW_REFLECT(HelpPages, "HelpPages") {
    r.field("pages", &HelpPages::pages)
        .field("btnPreviousPage", &HelpPages::btnPreviousPage)
        .field("btnNextPage", &HelpPages::btnNextPage)
        .field("pageLabel", &HelpPages::pageLabel);
    r.op("btn_NextPage", &HelpPages::btn_NextPage)
        .op("btn_PreviousPage", &HelpPages::btn_PreviousPage);
}

void HelpPages::OnEnable() { ShowPage(0); }

void HelpPages::btn_NextPage() { Turn(+1); }

void HelpPages::btn_PreviousPage() { Turn(-1); }

int HelpPages::PageCount() const { return std::max(1, static_cast<int>(pages.size())); }

void HelpPages::ShowPage(int index) {
    page = std::clamp(index, 0, PageCount() - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
    ShowPagePlace(btnPreviousPage, btnNextPage, pageLabel, page, PageCount());
}

void HelpPages::Turn(int by) {
    if (MainMenuUI* menu = gameObject()->world().FindObjectOfType<MainMenuUI>(true))
        menu->PlaySound();
    ShowPage(page + by);
}
