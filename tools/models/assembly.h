#pragma once

#include <string>
#include <vector>

#include "glb_writer.h"

namespace models {

// A document under construction: named materials, nodes posed as in the game's templates.
struct Assembly {
    Document doc;

    int Material(const std::string& name, glm::vec4 color, float metallic, float roughness,
                 int texture = -1);
    int Node(const std::string& name, int parent, glm::vec3 t = glm::vec3(0.0f),
             glm::quat r = glm::quat(1, 0, 0, 0));
    void Add(int node, Mesh mesh, int material);

    struct Wheel {
        std::string name;
        glm::vec3 at;
    };
    // A wheel node under `parent` at each place, all sharing the first one's tyre and rim
    // meshes. With `tyreChild` the meshes hang on a "Tyre" node under each wheel.
    void Wheels(int parent, const std::vector<Wheel>& wheels, float radius, float width, int rubber,
                int rimMetal, bool tyreChild);

    // Occlusion between all opaque parts in their rest pose, on a ground plane at `groundY`.
    void BakeOcclusion(float groundY, float reach = 1.5f);
};

// One document holding the root nodes of each of `parts` (materials of one name shared), so
// props baked one by one, each on its own, live in one file.
Document MergeRoots(const std::vector<Document>& parts);

}  // namespace models
