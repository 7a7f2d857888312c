#pragma once

// Engine-internal: the renderer's GLSL.

#include <string_view>

// GLSL bodies (after kGlslHeader) of the renderer's programs.
namespace cw::render::shader_sources {

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kSunVertex;
extern const std::string_view kSunFragment;
extern const std::string_view kLineVertex;
extern const std::string_view kLineFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;
extern const std::string_view kPresentVertex;
extern const std::string_view kPresentFragment;

}  // namespace cw::render::shader_sources
