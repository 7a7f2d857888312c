#include "platform/services/kept_runs.h"

#include "platform/core/context.h"

namespace cw {

KeptRuns& KeptRuns::Current() { return Context::Current().Get<KeptRuns>(); }

}  // namespace cw
