#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/model/model.h"

namespace cw {

// The outlines of the session's models (a context service), each file read once: scenes build
// objects from every model their levels use, while only the few drawn ones need geometry, which
// the renderer reads itself when it uploads a file. A file that failed to load is read again
// when next asked for, so a fixed file loads without a restart.
class ModelCache {
public:
    // The file's outline (ModelParts::Outline). Throws SceneError naming the file.
    std::shared_ptr<const Model> Get(const std::string& file);

private:
    std::map<std::string, std::shared_ptr<const Model>> models_;
};

}  // namespace cw
