#include "shell/free_play/free_play_entry.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

void FreePlayEntry::Open() { gameObject()->world().LoadScene("FreePlay"); }

CW_REFLECT(FreePlayEntry, "FreePlayEntry") { r.op("Open", &FreePlayEntry::Open); }
