#pragma once

#include <string>
#include <vector>

#include "glb_writer.h"

namespace models {

// One model placed in a thumbnail: the subtree of `node` of `doc`, its root put at `at` (the
// root's own place in the file dropped, as the game's templates place it). `ground` is the
// height of the model's ground under its root (a wheeled machine's root rides above it).
struct Shot {
    const Document* doc = nullptr;
    std::string node;
    float ground = 0;
    glm::vec3 at{0.0f};
};

struct View {
    int width = 128;
    int height = 96;
    float yawDeg = 35;  // camera round the up axis from the models' front (+Z), toward +X
    float pitchDeg = 22;
};

// A small picture of the shots seen from the front quarter: their triangles projected flat
// (orthographic, fitted to the picture), depth-tested and lit in software, over a soft
// backdrop with the machine's shadow on its ground. No GPU is involved, so the same models always
// give the same pixels. Fails (empty picture) when a node is missing or nothing is drawn.
Texture RenderThumbnail(const std::vector<Shot>& shots, const View& view, std::string* error);

}  // namespace models
