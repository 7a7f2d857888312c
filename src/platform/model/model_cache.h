#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/model/model.h"

namespace cw {

// The session's models, each file read once (a context service). A file that failed to load
// is read again when next asked for, so a fixed file loads without a restart.
class ModelCache {
public:
    // Throws SceneError naming the file.
    std::shared_ptr<const Model> Get(const std::string& file);

private:
    std::map<std::string, std::shared_ptr<const Model>> models_;
};

}  // namespace cw
