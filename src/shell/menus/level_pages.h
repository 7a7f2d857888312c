#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/tween/tween.h"

// Pages through the level list once it outgrows one screen. The buttons of the
// `LevelSelection` on the same object are laid out page by page in a grid of `columns` x `rows`
// cells of `cellSize` about `gridCentre` in their parent; one page is shown at a time and slides in
// from the side it is turned toward. Whatever the number of levels, each has its own cell, so a
// level added to the list needs no layout of its own. The list opens on the page holding the
// highest unlocked level: the one a returning player comes to play.
class LevelPages : public cw::Behaviour {
    CW_COMPONENT(LevelPages, cw::Behaviour)
public:
    int columns = 5;
    int rows = 3;
    cw::Vec2 cellSize{320, 220};
    cw::Vec2 gridCentre{0, 0};                  // anchored position of the grid's middle
    float slideDistance = 1800;                 // canvas units the page slides in from
    float slideTime = 0.5f;                     // seconds for one button's slide
    float slideStagger = 0.05f;                 // seconds between one cell's start and the next's
    cw::GameObject* btnPreviousPage = nullptr;  // hidden on the first page
    cw::GameObject* btnNextPage = nullptr;      // hidden on the last page
    cw::GameObject* pageLabel = nullptr;        // a Text reading "2 / 3"; hidden with one page
    int page = 0;  // not reflected: run-time state, set when the list starts

    void Start() override;

    void btn_NextPage();
    void btn_PreviousPage();

    int PageCount() const;
    int PerPage() const;
    // Shows `index` (clamped to the pages there are); `from` is +1 to slide in from the right,
    // -1 from the left, 0 to stand in place at once.
    void ShowPage(int index, int from);

private:
    std::vector<cw::GameObject*> Buttons() const;
    cw::Vec2 CellCentre(int slot) const;
    void Turn(int by);

    std::vector<cw::Tween> slides_;
};
