#include "platform/services/data_packages.h"

namespace cw {

bool DataPackageReady(const std::string&) { return true; }

}  // namespace cw
