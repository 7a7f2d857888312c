#include "platform/render/mesh_programs.h"

#include "platform/render/color_space.h"
#include "platform/render/shader_sources.h"

namespace cw::render {
namespace {

bool BuildVariant(unsigned features, Program& program, std::string* error) {
    static constexpr const char* kNames[kMeshFeatureCount] = {
        "TEXTURED", "DETAILED", "SHADOWED", "UNLIT", "ADDITIVE", "SOFT_SHADOWS"};
    std::string defines;
    for (unsigned i = 0; i < kMeshFeatureCount; ++i)
        if ((features & (1u << i)) != 0) defines += "#define " + std::string(kNames[i]) + "\n";
    const std::string colour(kColorSpaceGlsl);
    return program.Build("mesh", defines + colour + std::string(shader_sources::kMeshVertex),
                         defines + colour + std::string(shader_sources::kMeshFragment), error);
}

void Apply(Program& p, const MeshUniforms& u) {
    p.Set("uViewProj", u.viewProj);
    p.Set("uLightDir", u.lightDir);
    p.Set("uLightColor", u.lightColor);
    p.Set("uAmbient", u.ambient);
    p.Set("uGroundAmbient", u.groundAmbient);
    p.Set("uExposure", u.exposure);
    p.Set("uEye", u.eye);
    p.Set("uFogColor", u.fogColor);
    p.Set("uFogRange", u.fogRange);
    p.Set("uLightViewProj", u.lightViewProj);
    p.Set("uShadowNormalOffset", u.shadowNormalOffset);
    p.Set("uShadowTexel", u.shadowTexel);
    p.Set("uShadowFade", u.shadowFade);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uDetail", 2);
}

}  // namespace

unsigned MeshPrograms::Normalised(unsigned features) {
    features &= (1u << kMeshFeatureCount) - 1;
    if ((features & kMeshUnlit) != 0)
        return features & (kMeshUnlit | kMeshAdditive | kMeshTextured);
    features &= ~kMeshAdditive;  // only glows are added: a lit part draws as it would
    if ((features & kMeshShadowed) == 0) features &= ~kMeshSoftShadows;
    return features;
}

bool MeshPrograms::Init(std::string* error) {
    Variant& plain = variants_[0];
    plain.tried = true;
    return BuildVariant(0, plain.program, error);
}

Program& MeshPrograms::Use(unsigned features, std::string* error) {
    features = Normalised(features);
    Variant* v = &variants_[features];
    if (!v->tried) {
        v->tried = true;
        std::string why;
        if (!BuildVariant(features, v->program, &why) && error != nullptr) *error = why;
    }
    if (!v->program.valid()) v = &variants_[0];
    v->program.Use();
    if (v->uniformsSet != generation_) {
        Apply(v->program, uniforms_);
        v->uniformsSet = generation_;
    }
    return v->program;
}

void MeshPrograms::SetUniforms(const MeshUniforms& uniforms) {
    uniforms_ = uniforms;
    ++generation_;
}

}  // namespace cw::render
