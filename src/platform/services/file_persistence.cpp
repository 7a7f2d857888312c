#include "platform/services/file_persistence.h"

namespace cw {

void PersistWrittenFiles() {}

}  // namespace cw
