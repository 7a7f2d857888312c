#pragma once

#include <vector>

#include "platform/core/component.h"

// Turns the help screen's pages: one of `pages` is shown at a time, the screen opens on the first
// each time it is shown, and the page buttons and label say where the player is ("2 / 5").
// With a single page the buttons and label stay hidden.
class HelpPages : public cw::Behaviour {
    CW_COMPONENT(HelpPages, cw::Behaviour)
public:
    std::vector<cw::GameObject*> pages;
    cw::GameObject* btnPreviousPage = nullptr;  // hidden on the first page
    cw::GameObject* btnNextPage = nullptr;      // hidden on the last page
    cw::GameObject* pageLabel = nullptr;        // a Text reading "2 / 5"
    int page = 0;                               // not reflected: run-time state

    void OnEnable() override;

    void btn_NextPage();
    void btn_PreviousPage();

    int PageCount() const;
    // Shows `index`, clamped to the pages there are.
    void ShowPage(int index);

private:
    void Turn(int by);
};
