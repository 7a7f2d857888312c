#pragma once

#include <functional>

#include "platform/services/http_client.h"

namespace cw {

// Pumps `client` until `done()` holds or `maxSeconds` have passed, resting 2 ms between pumps,
// and returns done(). Only for a caller that may block until its answers are in (the last sends
// before the process exits, tests): a frame never waits for HTTP. In the browser, answers come
// from the page's event loop, which does not run meanwhile, so a wait there takes all its time.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done, double maxSeconds);

}  // namespace cw
