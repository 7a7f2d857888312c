#pragma once

#include "platform/core/fwd.h"

// Shows where a paged screen stands: `previous` hidden on the first page, `next` on the last, and
// `label` (a Text) reading "2 / 5"; all three hidden while there is a single page.
void ShowPagePlace(cw::GameObject* previous, cw::GameObject* next, cw::GameObject* label, int page,
                   int count);
