/*
 * Holds one process-wide pause flag, false until set, for polling.
 */
#include "shell/audio_pause.h"

namespace {
bool g_paused = false;
}

void SetAudioPaused(bool paused) { g_paused = paused; }
bool AudioPaused() { return g_paused; }
