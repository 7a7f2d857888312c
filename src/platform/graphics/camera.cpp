/*
 * Turns a camera's transform and lens fields into view and projection matrices and picks which
 * camera draws. Camera and Light also register their fields for reflection here; Light has no
 * behaviour of its own and is read by the scene renderer.
 */
#include "platform/graphics/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace cw {

CW_REFLECT(Camera, "Camera") {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor);
}

CW_REFLECT(Light, "Light") {
    r.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("groundAmbient", &Light::groundAmbient)
        .field("exposure", &Light::exposure)
        .field("shadows", &Light::shadows)
        .field("fogColor", &Light::fogColor)
        .field("fogStart", &Light::fogStart)
        .field("fogEnd", &Light::fogEnd);
}

Mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Only position and directions enter the matrix, so scaling the camera's object does not scale
    // the view.
    const Vec3 eye = t->position();
    // The camera looks along its +Z; glm's lookAt wants a target point.
    return glm::lookAt(eye, eye + t->forward(), t->up());
}

Camera* Camera::Drawing(World& world) {
    Camera* best = nullptr;
    // A disabled camera is skipped before depths are compared, so it cannot hide a lower enabled
    // one.
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // A zero or negative aspect would break the projection, so it falls back to a square view.
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClipPlane,
                            farClipPlane);
}

}  // namespace cw
