#include "autoplay/mixer_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "autoplay/pilot_controls.h"
#include "autoplay/pilot_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

constexpr float kStopWithin = 0.3f;  // metres between the stream and the patch's middle

bool poured(cw::World& world, const std::string& patch) {
    cw::GameObject* p = world.FindPath(patch);
    return !p || (p->transform()->childCount() > 0 &&
                  p->transform()->GetChild(0)->gameObject()->activeSelf());
}

class MixerPilot : public Pilot {
public:
    MixerPilot(std::string mixer, std::vector<std::string> patches, std::string panel,
               float heading)
        : mixer_(std::move(mixer)),
          patches_(std::move(patches)),
          panel_(std::move(panel)),
          line_(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading))) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
        cw::GameObject* truck = world.FindPath(mixer_);
        if (!truck || !truck->activeInHierarchy()) return;
        const float dt = std::max(static_cast<float>(world.clock().deltaTime), 1e-4f);
        const cw::Vec3 p = truck->transform()->position();
        const float speed = started_ ? glm::dot(p - last_, truck->transform()->forward()) / dt : 0;
        started_ = true;
        last_ = p;
        // The mixer goes on once, as a player switches it on before the first pour.
        if (Shown(world, panel_ + "/btnMixerOn")) Click(world, panel_ + "/btnMixerOn");

        size_t i = 0;
        while (i < patches_.size() && poured(world, patches_[i])) ++i;
        if (i == patches_.size()) {
            Hold("Mixture", 0);
            Hold("GasBrake", speed > 0.3f ? -1 : 0);
            Hold("Handbrake", 1);
            Hold("Steer", 0);
            return;
        }
        const cw::Vec3 patch = PositionOf(world, patches_[i]);
        const cw::Vec3 stream = PositionOf(world, mixer_ + "/ChuteMount/Chute/Stream");
        const float ahead = glm::dot(patch - stream, line_);

        // Keep to the row: head for a point well beyond the patch along it.
        const cw::Vec3 aim = patch + line_ * 12.0f - p;
        const cw::Vec3 forward = truck->transform()->forward();
        const float off = cw::SignedAngle(glm::degrees(std::atan2(aim.x, aim.z)) -
                                          glm::degrees(std::atan2(forward.x, forward.z)));
        Hold("Steer", std::abs(off) < 2 ? 0.0f : (off > 0 ? -1.0f : 1.0f));

        Trace(world, "patch=%zu ahead=%.2f speed=%.2f", i, ahead, speed);
        if (ahead > kStopWithin) {
            const float wanted = std::clamp(ahead * 0.6f, 0.6f, 5.0f);
            Hold("Handbrake", 0);
            Hold("Mixture", 0);
            Hold("GasBrake", speed < wanted ? 1.0f : (speed > wanted + 0.5f ? -1.0f : 0.0f));
            return;
        }
        // Over the patch: stop, and pour once the drum turns.
        Hold("GasBrake", speed > 0.2f ? -1.0f : 0.0f);
        Hold("Handbrake", 1);
        const bool drumTurning = Shown(world, panel_ + "/btnUnload");
        Hold("Mixture", std::abs(speed) < 0.3f && drumTurning ? 1.0f : 0.0f);
    }

private:
    std::string mixer_;
    std::vector<std::string> patches_;
    std::string panel_;
    cw::Vec3 line_;
    cw::Vec3 last_{0.0f};
    bool started_ = false;
};

class PourInPlacePilot : public Pilot {
public:
    explicit PourInPlacePilot(std::string panel) : panel_(std::move(panel)) {}
    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) Click(world, "Canvas/pnMission/btnMission");
        if (Shown(world, panel_ + "/btnMixerOn")) Click(world, panel_ + "/btnMixerOn");
        Hold("Handbrake", 1);
        Hold("Mixture", Shown(world, panel_ + "/btnUnload") ? 1.0f : 0.0f);
    }

private:
    std::string panel_;
};

}  // namespace

std::unique_ptr<Pilot> MakePourInPlacePilot(std::string panel) {
    return std::make_unique<PourInPlacePilot>(std::move(panel));
}

std::unique_ptr<Pilot> MakeMixerPilot(std::string mixer, std::vector<std::string> patches,
                                      std::string panel, float heading) {
    return std::make_unique<MixerPilot>(std::move(mixer), std::move(patches), std::move(panel),
                                        heading);
}

}  // namespace autoplay
