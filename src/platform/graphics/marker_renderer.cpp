/*
 * Computes a marker's pulsing brightness and registers the fields it adds to those of
 * MeshRenderer.
 */
#include "platform/graphics/marker_renderer.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cw {

float MarkerRenderer::Glow(double seconds) const {
    const double phase = 2.0 * glm::pi<double>() * static_cast<double>(pulse) * seconds;
    // The factor runs from 0.6 to 1.0: with pulse 0.5, the sine peaks at 0.5 s (1.0) and bottoms
    // at 1.5 s (0.6). With pulse 0 it stays at 0.8.
    return intensity * static_cast<float>(0.8 + 0.2 * std::sin(phase));
}

CW_REFLECT(MarkerRenderer, "MarkerRenderer") {
    r.field("height", &MarkerRenderer::height)
        .field("intensity", &MarkerRenderer::intensity)
        .field("pulse", &MarkerRenderer::pulse)
        .field("beacon", &MarkerRenderer::beacon)
        .field("beaconHeight", &MarkerRenderer::beaconHeight);
}

}  // namespace cw
