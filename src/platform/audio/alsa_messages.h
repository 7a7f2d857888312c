#pragma once

// Engine-internal: the ALSA library's own complaints, into the game's log.

namespace cw {

// ALSA prints each of its errors to standard error ("ALSA lib pcm.c:2666:... Unknown PCM
// default" eight times over on a machine without a sound card) unless the program hands it an
// error handler. This loads ALSA, when it is there, and gives it a handler that writes each
// message as one "ALSA: ..." line to the log of the calling thread's context (the sound device
// is opened on the main thread). Harmless without ALSA and in the browser; call before the
// sound device is opened.
void RouteAlsaMessagesToLog();

}  // namespace cw
