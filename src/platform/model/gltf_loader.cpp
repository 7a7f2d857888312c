// Turns tinygltf's document into plain model data, checking every index and byte range on the
// way so a damaged file is an error rather than a read past a buffer.
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/reflect.h"
#include "platform/model/model.h"

namespace cw {
namespace {

// a + b <= limit, without the sum wrapping round.
bool FitsIn(size_t a, size_t b, size_t limit) { return a <= limit && b <= limit - a; }

// tinygltf hands a picture embedded in a buffer view straight to the image decoder, without
// checking the view against its buffer; this loader checks it first, then decodes as tinygltf
// would. `user` is the document being read, whose buffers and views are already in.
bool LoadCheckedImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn,
                      int width, int height, const unsigned char* bytes, int size, void* user) {
    const auto& doc = *static_cast<const tinygltf::Model*>(user);
    if (image->bufferView >= 0) {
        // tinygltf has checked both indices before calling.
        const tinygltf::BufferView& view = doc.bufferViews[image->bufferView];
        const size_t buffer = doc.buffers[view.buffer].data.size();
        if (!FitsIn(view.byteOffset, view.byteLength, buffer)) {
            *err += "image " + std::to_string(index) + ": its buffer view runs past its buffer";
            return false;
        }
    }
    return tinygltf::LoadImageData(image, index, err, warn, width, height, bytes, size, nullptr);
}

struct Reader {
    const tinygltf::Model& doc;
    const std::string& file;

    [[noreturn]] void Fail(const std::string& message) const {
        throw SceneError(file + ": " + message);
    }

    // Element i of an accessor as up to four floats; integer components are read as glTF
    // says (normalised to 0..1 when the accessor is normalised, as plain numbers otherwise).
    struct View {
        const unsigned char* data = nullptr;
        size_t count = 0;
        size_t stride = 0;
        int componentType = 0;
        int components = 0;
        bool normalized = false;

        glm::vec4 At(size_t i) const {
            glm::vec4 v(0.0f, 0.0f, 0.0f, 1.0f);
            const unsigned char* p = data + i * stride;
            for (int c = 0; c < components; ++c) {
                float x = 0;
                switch (componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&x, p + c * 4, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        x = p[c];
                        if (normalized) x /= 255.0f;
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t u;
                        std::memcpy(&u, p + c * 2, 2);
                        x = u;
                        if (normalized) x /= 65535.0f;
                        break;
                    }
                    default: break;
                }
                v[c] = x;
            }
            return v;
        }
        std::uint32_t Index(size_t i) const {
            const unsigned char* p = data + i * stride;
            switch (componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p, 2);
                    return u;
                }
                default: {
                    std::uint32_t u;
                    std::memcpy(&u, p, 4);
                    return u;
                }
            }
        }
    };

    View Accessor(int index, const std::string& what) const {
        if (index < 0 || index >= static_cast<int>(doc.accessors.size()))
            Fail(what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = doc.accessors[index];
        const std::string at = what + " (accessor " + std::to_string(index) + ")";
        if (a.sparse.isSparse) Fail(at + ": sparse accessors are not supported");
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(doc.bufferViews.size()))
            Fail(at + ": no buffer view " + std::to_string(a.bufferView));
        const tinygltf::BufferView& bv = doc.bufferViews[a.bufferView];
        if (bv.buffer < 0 || bv.buffer >= static_cast<int>(doc.buffers.size()))
            Fail(at + ": no buffer " + std::to_string(bv.buffer));
        const std::vector<unsigned char>& bytes = doc.buffers[bv.buffer].data;
        View v;
        v.componentType = a.componentType;
        v.components = tinygltf::GetNumComponentsInType(a.type);
        v.normalized = a.normalized;
        const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
        if (v.components <= 0 || v.components > 4 || size <= 0)
            Fail(at + ": unsupported element type");
        const size_t element = static_cast<size_t>(size) * v.components;
        v.stride = bv.byteStride > 0 ? bv.byteStride : element;
        v.count = a.count;
        // Every sum and product checked before it is made, so no huge offset or count wraps
        // round into a range that looks fine.
        const size_t count = v.count;
        const bool fits =
            FitsIn(bv.byteOffset, bv.byteLength, bytes.size()) &&
            FitsIn(a.byteOffset, 0, bv.byteLength) &&
            (count == 0 || (count - 1 <= (bv.byteLength - a.byteOffset) / v.stride &&
                            FitsIn(a.byteOffset + (count - 1) * v.stride, element, bv.byteLength)));
        if (!fits) Fail(at + ": reads past the end of its buffer");
        v.data = bytes.data() + bv.byteOffset + a.byteOffset;
        return v;
    }

    std::vector<ModelPrimitive> Mesh(int index) const {
        const tinygltf::Mesh& m = doc.meshes[index];
        const std::string what = "mesh '" + m.name + "'";
        std::vector<ModelPrimitive> out;
        for (const tinygltf::Primitive& p : m.primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES) Fail(what + ": only triangle lists are drawn");
            auto attr = [&](const char* name) {
                auto it = p.attributes.find(name);
                return it == p.attributes.end() ? -1 : it->second;
            };
            if (attr("POSITION") < 0) Fail(what + ": a primitive has no POSITION");
            const View pos = Accessor(attr("POSITION"), what + " POSITION");
            ModelPrimitive prim;
            prim.material = p.material;
            if (p.material >= static_cast<int>(doc.materials.size()))
                Fail(what + ": no material " + std::to_string(p.material));
            auto& verts = prim.mesh.vertices;
            verts.resize(pos.count);
            for (size_t i = 0; i < pos.count; ++i) verts[i].position = Vec3(pos.At(i));
            auto fill = [&](const char* name, auto&& set) {
                if (attr(name) < 0) return;
                const View v = Accessor(attr(name), what + " " + name);
                if (v.count != pos.count) Fail(what + ": " + name + " count differs from POSITION");
                for (size_t i = 0; i < v.count; ++i) set(verts[i], v.At(i));
            };
            fill("NORMAL", [](render::Vertex& x, glm::vec4 v) { x.normal = Vec3(v); });
            fill("TEXCOORD_0", [](render::Vertex& x, glm::vec4 v) { x.uv = glm::vec2(v); });
            fill("COLOR_0", [](render::Vertex& x, glm::vec4 v) { x.color = v; });
            if (p.indices >= 0) {
                const View idx = Accessor(p.indices, what + " indices");
                prim.mesh.indices.resize(idx.count);
                for (size_t i = 0; i < idx.count; ++i) {
                    prim.mesh.indices[i] = idx.Index(i);
                    if (prim.mesh.indices[i] >= pos.count)
                        Fail(what + ": index " + std::to_string(prim.mesh.indices[i]) +
                             " is past its " + std::to_string(pos.count) + " vertices");
                }
            } else {
                for (size_t i = 0; i < pos.count; ++i)
                    prim.mesh.indices.push_back(static_cast<std::uint32_t>(i));
            }
            if (prim.mesh.indices.size() % 3 != 0)
                Fail(what + ": index count is not whole triangles");
            out.push_back(std::move(prim));
        }
        return out;
    }

    void Node(Model& model, int index, int parent, int depth) const {
        if (index < 0 || index >= static_cast<int>(doc.nodes.size()))
            Fail("no node " + std::to_string(index));
        if (depth > 64 || model.nodes[index].parent != -2)
            Fail("node " + std::to_string(index) + " is reached twice (a cycle?)");
        const tinygltf::Node& n = doc.nodes[index];
        ModelNode& out = model.nodes[index];
        out.parent = parent;
        out.name = n.name.empty() ? "node" + std::to_string(index) : n.name;
        if (n.mesh >= static_cast<int>(doc.meshes.size()))
            Fail("node '" + out.name + "': no mesh " + std::to_string(n.mesh));
        out.mesh = n.mesh;
        if (n.matrix.size() == 16) {
            glm::dmat4 m = glm::make_mat4(n.matrix.data());
            // decompose leaves its outputs alone for a degenerate matrix.
            glm::dvec3 skew(0.0), t(0.0), s(1.0);
            glm::dvec4 perspective(0.0);
            glm::dquat q(1.0, 0.0, 0.0, 0.0);
            glm::decompose(m, s, q, t, skew, perspective);
            out.position = Vec3(t);
            out.rotation = Quat(q);
            out.scale = Vec3(s);
        } else {
            if (n.translation.size() == 3)
                out.position = Vec3(n.translation[0], n.translation[1], n.translation[2]);
            if (n.rotation.size() == 4)  // glTF stores x, y, z, w
                out.rotation = Quat(static_cast<float>(n.rotation[3]), n.rotation[0], n.rotation[1],
                                    n.rotation[2]);
            if (n.scale.size() == 3) out.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        for (int c : n.children) {
            model.nodes[index].children.push_back(c);
            Node(model, c, index, depth + 1);
        }
    }
};

}  // namespace

std::shared_ptr<const Model> LoadModel(const std::string& file, ModelParts parts) {
    if (!std::filesystem::is_regular_file(file)) throw SceneError(file + ": cannot be read");
    tinygltf::TinyGLTF gltf;
    tinygltf::Model doc;
    gltf.SetImageLoader(LoadCheckedImage, &doc);
    std::string err, warn;
    const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? gltf.LoadBinaryFromFile(&doc, &err, &warn, file)
                           : gltf.LoadASCIIFromFile(&doc, &err, &warn, file);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        throw SceneError(file + ": not a readable glTF file (" + err + ")");
    }
    Reader r{doc, file};
    auto model = std::make_shared<Model>();
    model->file = file;
    for (const tinygltf::Image& img : doc.images) {
        const size_t pixels = static_cast<size_t>(std::max(img.width, 0)) * std::max(img.height, 0);
        if (img.component < 1 || img.component > 4 || img.bits != 8 || pixels == 0 ||
            img.image.size() != pixels * img.component)
            r.Fail("image " + std::to_string(model->images.size()) + " is not an 8-bit picture");
        render::ImageRGBA out;
        out.width = img.width;
        out.height = img.height;
        if (parts == ModelParts::Outline) {
            model->images.push_back(std::move(out));
            continue;
        }
        out.pixels.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            const unsigned char* p = &img.image[i * img.component];
            unsigned char* q = &out.pixels[i * 4];
            // Grey, grey + alpha, RGB or RGBA.
            q[0] = p[0];
            q[1] = img.component >= 3 ? p[1] : p[0];
            q[2] = img.component >= 3 ? p[2] : p[0];
            q[3] = img.component == 4 ? p[3] : img.component == 2 ? p[1] : 255;
        }
        model->images.push_back(std::move(out));
    }
    for (const tinygltf::Material& m : doc.materials) {
        ModelMaterial out;
        const auto& pbr = m.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            out.baseColor = Color(pbr.baseColorFactor[0], pbr.baseColorFactor[1],
                                  pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
        out.metallic = static_cast<float>(pbr.metallicFactor);
        out.roughness = static_cast<float>(pbr.roughnessFactor);
        if (m.emissiveFactor.size() == 3)
            out.emissive = Vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
        if (pbr.baseColorTexture.index >= 0) {
            if (pbr.baseColorTexture.index >= static_cast<int>(doc.textures.size()))
                r.Fail("material '" + m.name + "': no texture " +
                       std::to_string(pbr.baseColorTexture.index));
            const int source = doc.textures[pbr.baseColorTexture.index].source;
            if (source < 0 || source >= static_cast<int>(model->images.size()))
                r.Fail("material '" + m.name + "': its texture has no image");
            out.baseColorImage = source;
        }
        model->materials.push_back(out);
    }
    for (size_t i = 0; i < doc.meshes.size(); ++i) {
        std::vector<ModelPrimitive>& mesh = model->meshes.emplace_back(r.Mesh(static_cast<int>(i)));
        if (parts == ModelParts::Outline)
            for (ModelPrimitive& p : mesh) p.mesh = {};
    }
    model->nodes.resize(doc.nodes.size());
    for (ModelNode& n : model->nodes) n.parent = -2;  // not reached yet
    if (doc.scenes.empty()) r.Fail("has no scene");
    const int scene =
        doc.defaultScene >= 0 && doc.defaultScene < static_cast<int>(doc.scenes.size())
            ? doc.defaultScene
            : 0;
    for (int root : doc.scenes[scene].nodes) {
        r.Node(*model, root, -1, 0);
        model->roots.push_back(root);
    }
    return model;
}

}  // namespace cw
