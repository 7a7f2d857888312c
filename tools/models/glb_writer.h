#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry.h"

namespace models {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    float metallic = 0.0f;
    float roughness = 0.6f;
    int texture = -1;  // index into Document::textures
};

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

struct Primitive {
    Mesh mesh;
    int material = 0;
};

struct Node {
    std::string name;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    std::vector<Primitive> primitives;  // none: an empty node (a marker or a joint)
    // An earlier node whose mesh this one draws too (wheels): one mesh in the file, and the
    // renderer draws the copies as one instanced call.
    int meshOf = -1;
    std::vector<int> children;
};

struct Document {
    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<Material> materials;
    std::vector<Texture> textures;

    int AddNode(Node node, int parent = -1);
};

// A glTF 2.0 binary: one JSON chunk, one buffer. Positions, normals and texture coordinates
// are floats, colours normalised bytes, indices 16-bit where they fit; textures are PNG. The
// same document always gives the same bytes.
std::vector<std::uint8_t> WriteGlb(const Document& doc);
// A picture as PNG bytes; the same picture always gives the same bytes.
std::vector<std::uint8_t> EncodePng(const Texture& texture);

}  // namespace models
