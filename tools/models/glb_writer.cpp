/*
 * Serialises a Document into a binary glTF file held in memory: a header, a JSON chunk that
 * describes the scene and a binary chunk with the vertex, index and image bytes. WriteGlb walks
 * materials, textures and nodes, while Builder appends the raw data and records where it lies.
 * Everything refers to everything else by array index, so the order of writing matters. The sizes
 * go in last, once both chunks are complete and padded.
 */
#include "glb_writer.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace models {
namespace {

using Json = nlohmann::json;

constexpr int kFloat = 5126, kUByte = 5121, kUShort = 5123, kUInt = 5125;
constexpr int kArrayBuffer = 34962, kElementBuffer = 34963;

// Holds the two halves of the file, which grow together: `gltf` points into `bin` by byte offset.
// A JSON list comes into being at its first push_back, so unused sections are left out, not
// written empty.
struct Builder {
    Json gltf;
    std::vector<std::uint8_t> bin;

    // Copies a block into `bin` and returns the index of its bufferView. The start is padded to 4
    // bytes because glTF wants data aligned to its component size: after 10 bytes the next block
    // begins at 12. A target of 0 is left out, as for images.
    int view(const void* data, size_t bytes, int target) {
        while (bin.size() % 4 != 0) bin.push_back(0);
        const size_t offset = bin.size();
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, data, bytes);
        Json v = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
        if (target != 0) v["target"] = target;
        gltf["bufferViews"].push_back(v);
        return static_cast<int>(gltf["bufferViews"].size()) - 1;
    }

    // `count` is in elements, not bytes or floats. `normalized` makes a reader map the bytes 0 to
    // 255 onto 0 to 1.
    int accessor(int view, int componentType, size_t count, const char* type,
                 bool normalized = false) {
        Json a = {{"bufferView", view},
                  {"componentType", componentType},
                  {"count", count},
                  {"type", type}};
        if (normalized) a["normalized"] = true;
        gltf["accessors"].push_back(a);
        return static_cast<int>(gltf["accessors"].size()) - 1;
    }

    Json primitive(const Primitive& p, bool textured) {
        const auto& vs = p.mesh.vertices;
        std::vector<float> pos, nrm, uv;
        std::vector<std::uint8_t> col;
        // Starts inside out, so the first vertex replaces both bounds.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const Vertex& v : vs) {
            pos.insert(pos.end(), {v.position.x, v.position.y, v.position.z});
            nrm.insert(nrm.end(), {v.normal.x, v.normal.y, v.normal.z});
            uv.insert(uv.end(), {v.uv.x, v.uv.y});
            for (int c = 0; c < 4; ++c)
                col.push_back(static_cast<std::uint8_t>(
                    std::lround(glm::clamp(v.color[c], 0.0f, 1.0f) * 255)));
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        Json attrs;
        const int position =
            accessor(view(pos.data(), pos.size() * 4, kArrayBuffer), kFloat, vs.size(), "VEC3");
        // glTF requires these bounds on positions, so they are added to the accessor just made.
        gltf["accessors"][position]["min"] = {lo.x, lo.y, lo.z};
        gltf["accessors"][position]["max"] = {hi.x, hi.y, hi.z};
        attrs["POSITION"] = position;
        attrs["NORMAL"] =
            accessor(view(nrm.data(), nrm.size() * 4, kArrayBuffer), kFloat, vs.size(), "VEC3");
        if (textured)
            attrs["TEXCOORD_0"] =
                accessor(view(uv.data(), uv.size() * 4, kArrayBuffer), kFloat, vs.size(), "VEC2");
        attrs["COLOR_0"] =
            accessor(view(col.data(), col.size(), kArrayBuffer), kUByte, vs.size(), "VEC4", true);
        int indices;
        // With 65535 vertices the highest index is 65534; glTF forbids the value 65535 itself in
        // 16-bit indices, where it can mean a restart.
        if (vs.size() <= 65535) {
            std::vector<std::uint16_t> idx(p.mesh.indices.begin(), p.mesh.indices.end());
            while (idx.size() * 2 % 4 != 0) idx.push_back(0);  // padding, not counted
            indices = accessor(view(idx.data(), idx.size() * 2, kElementBuffer), kUShort,
                               p.mesh.indices.size(), "SCALAR");
        } else {
            indices =
                accessor(view(p.mesh.indices.data(), p.mesh.indices.size() * 4, kElementBuffer),
                         kUInt, p.mesh.indices.size(), "SCALAR");
        }
        return {{"attributes", attrs}, {"indices", indices}, {"material", p.material}, {"mode", 4}};
    }
};

// Appends instead of assigning, so the result is right however many pieces the encoder delivers.
// `context` is the output vector given to stb.
void appendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Writes length, type and data. The caller must have padded `data` to a multiple of 4, as the
// format asks. Shifting the bytes out low end first gives little-endian output on any host.
void chunk(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data,
           std::uint32_t type) {
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(data.size()));
    put(type);
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

// `parent` must be the index of a node already added, or negative for a root; it isn't checked.
// Parents therefore come before their children in `nodes`.
int Document::AddNode(Node node, int parent) {
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    if (parent < 0) {
        roots.push_back(index);
    } else {
        nodes[parent].children.push_back(index);
    }
    return index;
}

std::vector<std::uint8_t> WriteGlb(const Document& doc) {
    Builder b;
    b.gltf["asset"] = {{"version", "2.0"}, {"generator", "Cranework make_models"}};
    b.gltf["scene"] = 0;
    b.gltf["scenes"] = Json::array({{{"nodes", doc.roots}}});
    for (const Material& m : doc.materials) {
        Json pbr = {{"baseColorFactor", {m.color.r, m.color.g, m.color.b, m.color.a}},
                    {"metallicFactor", m.metallic},
                    {"roughnessFactor", m.roughness}};
        if (m.texture >= 0) pbr["baseColorTexture"] = {{"index", m.texture}};
        Json j = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
        if (m.color.a < 1.0f) j["alphaMode"] = "BLEND";
        b.gltf["materials"].push_back(j);
    }
    for (size_t i = 0; i < doc.textures.size(); ++i) {
        const Texture& t = doc.textures[i];
        const std::vector<std::uint8_t> png = EncodePng(t);
        b.gltf["images"].push_back(
            {{"bufferView", b.view(png.data(), png.size(), 0)}, {"mimeType", "image/png"}});
        // Each texture adds one image and one texture entry, so both have index `i` and a
        // material's texture number fits directly. All share sampler 0.
        b.gltf["textures"].push_back({{"source", i}, {"sampler", 0}});
    }
    if (!doc.textures.empty())
        b.gltf["samplers"] = Json::array(
            {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
    for (const Node& n : doc.nodes) {
        Json j = {{"name", n.name}};
        if (n.translation != glm::vec3(0.0f))
            j["translation"] = {n.translation.x, n.translation.y, n.translation.z};
        // glm's constructor takes w first, but glTF stores x, y, z, w. Default transforms are left
        // out, as readers assume them.
        if (n.rotation != glm::quat(1, 0, 0, 0))
            j["rotation"] = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
        if (n.scale != glm::vec3(1.0f)) j["scale"] = {n.scale.x, n.scale.y, n.scale.z};
        if (!n.children.empty()) j["children"] = n.children;
        if (n.meshOf >= 0) {
            // Shares the mesh of another node instead of writing it twice. It looks in the nodes
            // already written, so the source has to come earlier in the document and have a mesh.
            j["mesh"] = b.gltf["nodes"][n.meshOf]["mesh"];
        } else if (!n.primitives.empty()) {
            Json mesh = {{"name", n.name}};
            for (const Primitive& p : n.primitives)
                mesh["primitives"].push_back(
                    b.primitive(p, doc.materials[p.material].texture >= 0));
            b.gltf["meshes"].push_back(mesh);
            j["mesh"] = b.gltf["meshes"].size() - 1;
        }
        b.gltf["nodes"].push_back(j);
    }
    while (b.bin.size() % 4 != 0) b.bin.push_back(0);
    b.gltf["buffers"] = Json::array({{{"byteLength", b.bin.size()}}});

    const std::string text = b.gltf.dump();
    // The JSON is padded with spaces, which keep it valid text; the binary chunk is padded with
    // zeros.
    std::vector<std::uint8_t> json(text.begin(), text.end());
    while (json.size() % 4 != 0) json.push_back(' ');
    std::vector<std::uint8_t> out;
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(0x46546C67);  // "glTF"
    put(2);
    // The total counts the 12-byte header and 8 bytes ahead of each chunk: 100 bytes of JSON and
    // 200 of data give 328.
    put(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + b.bin.size()));
    chunk(out, json, 0x4E4F534A);   // "JSON"
    chunk(out, b.bin, 0x004E4942);  // "BIN"
    return out;
}

std::vector<std::uint8_t> EncodePng(const Texture& t) {
    std::vector<std::uint8_t> png;
    // Four channels per pixel and rows of width * 4 bytes without gaps, so `rgba` must hold width
    // * height * 4 bytes.
    stbi_write_png_to_func(appendPng, &png, t.width, t.height, 4, t.rgba.data(), t.width * 4);
    return png;
}

}  // namespace models
