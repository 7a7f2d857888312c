/*
 * Turns an object about its Y axis by a speed in degrees per second times the frame's delta time;
 * Stop works by zeroing that speed, so Update keeps running without effect.
 */
#include "platform/demo/demo_spinner.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace cw {

CW_REFLECT(DemoSpinner, "DemoSpinner") {
    r.field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
    r.op("Stop", &DemoSpinner::Stop);
}

void DemoSpinner::Update() {
    transform()->Rotate(Vec3(0, 1, 0), degreesPerSecond * Time::deltaTime());
}

void DemoSpinner::Stop() {
    degreesPerSecond = 0;
    Log::Write("Drum stopped");
}

}  // namespace cw
