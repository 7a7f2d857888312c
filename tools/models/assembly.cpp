#include "assembly.h"

#include <utility>

#include "parts.h"

namespace models {

namespace {

void collect(const Document& doc, int n, const glm::mat4& parent, std::vector<glm::mat4>& world,
             std::vector<int>& order) {
    const Node& node = doc.nodes[n];
    world[n] = parent * Pose(node.translation, node.rotation, node.scale);
    order.push_back(n);
    for (int c : node.children) collect(doc, c, world[n], world, order);
}

}  // namespace

int Assembly::Material(const std::string& name, glm::vec4 color, float metallic, float roughness,
                       int texture) {
    doc.materials.push_back({name, color, metallic, roughness, texture});
    return static_cast<int>(doc.materials.size()) - 1;
}

int Assembly::Node(const std::string& name, int parent, glm::vec3 t, glm::quat r) {
    models::Node n;
    n.name = name;
    n.translation = t;
    n.rotation = r;
    return doc.AddNode(std::move(n), parent);
}

void Assembly::Add(int node, Mesh mesh, int material) {
    if (!mesh.empty()) doc.nodes[node].primitives.push_back({std::move(mesh), material});
}

void Assembly::Wheels(int parent, const std::vector<Wheel>& wheels, float radius, float width,
                      int rubber, int rimMetal, bool tyreChild) {
    int first = -1;
    for (const Wheel& w : wheels) {
        int tyre = Node(w.name, parent, w.at);
        if (tyreChild) tyre = Node("Tyre", tyre);
        if (first >= 0) {
            doc.nodes[tyre].meshOf = first;
            continue;
        }
        first = tyre;
        Mesh rim;
        Add(tyre, parts::Tyre(radius, width, rim), rubber);
        Add(tyre, std::move(rim), rimMetal);
    }
}

void Assembly::BakeOcclusion(float groundY, float reach) {
    std::vector<glm::mat4> world(doc.nodes.size(), glm::mat4(1.0f));
    std::vector<int> order;
    for (int r : doc.roots) collect(doc, r, glm::mat4(1.0f), world, order);
    std::vector<Mesh> placed;
    std::vector<std::pair<int, int>> owner;  // node, primitive
    for (int n : order)
        for (size_t p = 0; p < doc.nodes[n].primitives.size(); ++p) {
            Mesh m;
            m.Append(doc.nodes[n].primitives[p].mesh, world[n]);
            placed.push_back(std::move(m));
            owner.emplace_back(n, static_cast<int>(p));
        }
    std::vector<const Mesh*> occluders;
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto [n, p] = owner[i];
        if (doc.materials[doc.nodes[n].primitives[p].material].color.a >= 1.0f)
            occluders.push_back(&placed[i]);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto [n, p] = owner[i];
        Mesh& local = doc.nodes[n].primitives[p].mesh;
        if (doc.materials[doc.nodes[n].primitives[p].material].color.a < 1.0f) continue;
        BakeAmbientOcclusion(placed[i], occluders, groundY, reach);
        for (size_t v = 0; v < local.vertices.size(); ++v)
            local.vertices[v].color = placed[i].vertices[v].color;
    }
}

Document MergeRoots(const std::vector<Document>& parts) {
    Document out;
    for (const Document& part : parts) {
        std::vector<int> material(part.materials.size(), -1);
        for (size_t m = 0; m < part.materials.size(); ++m) {
            const models::Material& want = part.materials[m];
            for (size_t o = 0; o < out.materials.size() && material[m] < 0; ++o) {
                const models::Material& have = out.materials[o];
                if (have.name == want.name && have.color == want.color &&
                    have.metallic == want.metallic && have.roughness == want.roughness &&
                    have.texture < 0 && want.texture < 0)
                    material[m] = static_cast<int>(o);
            }
            if (material[m] < 0) {
                // Textures are not carried over: the props that share a file are painted.
                out.materials.push_back(want);
                out.materials.back().texture = -1;
                material[m] = static_cast<int>(out.materials.size()) - 1;
            }
        }
        const int offset = static_cast<int>(out.nodes.size());
        for (const Node& n : part.nodes) {
            Node copy = n;
            for (Primitive& p : copy.primitives) p.material = material[p.material];
            for (int& c : copy.children) c += offset;
            if (copy.meshOf >= 0) copy.meshOf += offset;
            out.nodes.push_back(std::move(copy));
        }
        for (int r : part.roots) out.roots.push_back(r + offset);
    }
    return out;
}

}  // namespace models
