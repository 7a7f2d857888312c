#pragma once

#include <functional>
#include <string>

namespace cw {

// Opens `url` in the desktop's browser or store handler (xdg-open), without a shell and
// without waiting for it. Only http://, https://, market:// and itms-apps:// addresses with
// no whitespace or control characters are opened; any other writes one log line and returns
// false. Returns whether the opener was started.
bool OpenUrl(const std::string& url);

// True when OpenUrl would pass `url` on.
bool IsOpenableUrl(const std::string& url);

// Writes "Would open address \"<url>\"" to the log in place of opening each address that passes
// the check: for runs against the development server, where no browser may start.
void LogUrlsInsteadOfOpening();

// Replaces the spawning step (after the address check), e.g. to capture addresses in tests.
// An empty function restores xdg-open.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace cw
