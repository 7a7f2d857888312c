#pragma once

// The global audio pause as the play scene and the menus set it.
void SetAudioPaused(bool paused);
bool AudioPaused();
