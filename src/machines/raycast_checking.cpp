/*
 * Copies one object's position to another transform each physics step, provided both are set;
 * rotation is untouched.
 */
#include "machines/raycast_checking.h"

#include "platform/core/game_object.h"

void RaycastChecking::FixedUpdate() {
    if (raypos && temp) temp->setPosition(raypos->transform()->position());
}

CW_REFLECT(RaycastChecking, "RaycastChecking") {
    r.field("raypos", &RaycastChecking::raypos).field("temp", &RaycastChecking::temp);
}
