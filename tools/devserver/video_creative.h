#pragma once

#include <string>

namespace devserver {

// A short MP4 (MPEG-4 video, 320x480, 15 frames a second) of the test ad's stripes moving, with
// a bar that fills as it plays; encoded once, on first use. Empty if the encoder fails.
const std::string& StripedVideo(double seconds);

}  // namespace devserver
