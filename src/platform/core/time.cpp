#include "platform/core/time.h"

#include "platform/core/world.h"

namespace cw {
namespace {
const Clock& clock() {
    static const Clock none;
    World* w = World::Current();
    return w ? w->clock() : none;
}
}  // namespace

double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaledTime; }
double Time::fixedTime() { return clock().fixedTime; }
float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
float Time::smoothDeltaTime() { return clock().smoothDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) {
    if (World* w = World::Current()) w->clock().timeScale = scale < 0 ? 0 : scale;
}
unsigned long long Time::frameCount() { return clock().frameCount; }

}  // namespace cw
