#include "machines/tower_crane/rope_line.h"

#include <glm/geometric.hpp>

#include "platform/core/transform.h"
#include "platform/rope/rope.h"

void RopeLine::LateUpdate() {
    if (!rope) return;
    const cw::Vec3 top = rope->anchorPoint();
    const cw::Vec3 bottom = rope->endPoint();
    const cw::Vec3 along = top - bottom;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    cw::Transform* t = transform();
    t->setPosition((top + bottom) * 0.5f);
    // Tilt local Y onto the rope's direction.
    const cw::Vec3 up = along / length;
    const cw::Vec3 side = glm::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, cw::Vec3(0, 1, 0)))
                                                 : cw::Vec3(1, 0, 0);
    t->setRotation(cw::LookRotation(glm::cross(side, up), up));
    cw::Vec3 parentScale(1.0f);
    if (t->parent()) parentScale = t->parent()->lossyScale();
    t->setLocalScale(cw::Vec3(thickness, length, thickness) / parentScale);
}

CW_REFLECT(RopeLine, "RopeLine") {
    r.field("rope", &RopeLine::rope).field("thickness", &RopeLine::thickness);
}
