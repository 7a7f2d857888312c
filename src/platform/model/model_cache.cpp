#include "platform/model/model_cache.h"

namespace cw {

std::shared_ptr<const Model> ModelCache::Get(const std::string& file) {
    auto it = models_.find(file);
    if (it != models_.end()) return it->second;
    auto model = LoadModel(file, ModelParts::Outline);
    models_.emplace(file, model);
    return model;
}

}  // namespace cw
