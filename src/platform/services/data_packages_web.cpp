#include <emscripten.h>

#include "platform/services/data_packages.h"

namespace cw {
namespace {

// A page that fetches no packages (everything preloaded) has no Module.cwDataReady: all is there.
EM_JS(int, PackageArrived, (const char* name),
      { return !Module.cwDataReady || Module.cwDataReady(UTF8ToString(name)) ? 1 : 0; });

}  // namespace

bool DataPackageReady(const std::string& name) { return PackageArrived(name.c_str()) != 0; }

}  // namespace cw
