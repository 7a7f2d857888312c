#include "shell/menus/page_place.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"

void ShowPagePlace(cw::GameObject* previous, cw::GameObject* next, cw::GameObject* label, int page,
                   int count) {
    const bool several = count > 1;
    if (previous) previous->SetActive(several && page > 0);
    if (next) next->SetActive(several && page < count - 1);
    if (!label) return;
    label->SetActive(several);
    if (auto* text = label->GetComponent<cw::Text>())
        text->text = std::to_string(page + 1) + " / " + std::to_string(count);
}
