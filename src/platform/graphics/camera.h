#pragma once

#include "platform/core/component.h"

namespace cw {

// A view into the scene. Of the enabled cameras on active objects, the one with the highest
// depth draws the frame.
class Camera : public Behaviour {
    CW_COMPONENT(Camera, Behaviour)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.55f, 0.72f, 0.9f, 1.0f};

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // The camera that draws the frame: of the enabled cameras on active objects, the one with
    // the highest depth (the first found among equals); null when there is none.
    static Camera* Drawing(World& world);
};

// The sun: a directional light along its object's forward axis, with ambient fill from the sky
// above (`ambient`) and the ground below (`groundAmbient`), the exposure of the filmic curve, and
// fog. Light colours are linear intensities.
class Light : public Behaviour {
    CW_COMPONENT(Light, Behaviour)
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1;
    Color ambient{0.38f, 0.4f, 0.45f, 1.0f};
    Color groundAmbient{0.2f, 0.19f, 0.17f, 1.0f};
    float exposure = 1;
    bool shadows = true;
    Color fogColor{0.62f, 0.74f, 0.86f, 1.0f};
    float fogStart = 80;
    float fogEnd = 400;
};

}  // namespace cw
