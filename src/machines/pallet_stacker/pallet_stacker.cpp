#include "machines/pallet_stacker/pallet_stacker.h"

#include <sstream>

#include "machines/machine_input.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

void logLifter(const cw::Transform& forks) {
    std::ostringstream line;
    line << "Lifter y: " << forks.position().y;
    cw::Log::Write(line.str());
}

}  // namespace

void PalletJack::FixedUpdate() {
    StateHand = machine_input::ReadAxisState("PalletHand");
    if (!lifter) return;
    cw::Transform& forks = *lifter->transform();
    const float step = cw::Time::deltaTime() * moveSpeed;
    if (moveUp) {
        logLifter(forks);
        if (forks.localPosition().y >= kButtonTop) return;
        forks.Translate(cw::Vec3(0, step, 0));
    }
    if (moveDown) {
        logLifter(forks);
        if (forks.localPosition().y <= kButtonBottom) return;
        forks.Translate(cw::Vec3(0, -step, 0));
    }
    const float y = forks.localPosition().y;
    if (StateHand == 1 && y < maxHand) forks.Translate(cw::Vec3(0, step, 0));
    if (StateHand == -1 && y > minHand) forks.Translate(cw::Vec3(0, -step, 0));
}

CW_REFLECT(PalletJack, "PalletJack") {
    using C = PalletJack;
    r.field("lifter", &C::lifter)
        .field("moveSpeed", &C::moveSpeed)
        .field("moveUp", &C::moveUp)
        .field("moveDown", &C::moveDown)
        .field("StateHand", &C::StateHand)
        .field("minHand", &C::minHand)
        .field("maxHand", &C::maxHand)
        .field("hand", &C::hand)
        .field("angle", &C::angle);
    r.op("UpPointerDown", &C::UpPointerDown)
        .op("UpPointerUp", &C::UpPointerUp)
        .op("DownPointerDown", &C::DownPointerDown)
        .op("DownPointerUp", &C::DownPointerUp);
}
