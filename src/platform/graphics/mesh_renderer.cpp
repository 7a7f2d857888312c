#include "platform/graphics/mesh_renderer.h"

#include <array>
#include <string_view>

namespace cw {
namespace {
constexpr std::array<std::pair<MeshShape, std::string_view>, 6> kNames{{
    {MeshShape::Box, "box"},
    {MeshShape::Cylinder, "cylinder"},
    {MeshShape::Sphere, "sphere"},
    {MeshShape::Capsule, "capsule"},
    {MeshShape::Plane, "plane"},
    {MeshShape::Wedge, "wedge"},
}};
}  // namespace

void FieldCodec<MeshShape>::Load(MeshShape& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        for (auto [shape, name] : kNames) {
            if (j.get<std::string>() == name) {
                v = shape;
                return;
            }
        }
    }
    ctx.Fail("expected one of box, cylinder, sphere, capsule, plane, wedge");
}

Json FieldCodec<MeshShape>::Dump(MeshShape v) {
    for (auto [shape, name] : kNames)
        if (shape == v) return std::string(name);
    return nullptr;
}

CW_REFLECT(MeshRenderer, "MeshRenderer") {
    r.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("tile", &MeshRenderer::tile)
        .field("detail", &MeshRenderer::detail)
        .field("detailTile", &MeshRenderer::detailTile)
        .field("emission", &MeshRenderer::emission)
        .field("center", &MeshRenderer::center)
        .field("size", &MeshRenderer::size)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("unlit", &MeshRenderer::unlit);
}

}  // namespace cw
