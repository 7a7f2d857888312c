#include "autoplay/rail_pilots.h"

#include <glm/glm.hpp>

#include "autoplay/pilot_controls.h"
#include "platform/core/world.h"

namespace autoplay {

namespace {

class TrainPilot : public Pilot {
public:
    TrainPilot(std::string train, std::string bay, float tolerance)
        : train_(std::move(train)), bay_(std::move(bay)), tolerance_(tolerance) {}

    void Frame(cw::World& world) override {
        if (Shown(world, "Canvas/pnMission")) {
            Click(world, "Canvas/pnMission/btnMission");
            return;
        }
        cw::GameObject* train = world.FindPath(train_);
        if (!train) return;
        // How far the bay's centre still lies ahead along the train's heading; the train moves
        // 0.1 m a frame and stops the frame it is let go.
        const cw::Vec3 ahead = PositionOf(world, bay_) - train->transform()->position();
        const float left = glm::dot(ahead, train->transform()->forward());
        Hold("TrainAcc", left > tolerance_ ? 1.0f : 0.0f);
    }

private:
    std::string train_;
    std::string bay_;
    float tolerance_;
};

}  // namespace

std::unique_ptr<Pilot> MakeTrainPilot(std::string train, std::string bay, float tolerance) {
    return std::make_unique<TrainPilot>(std::move(train), std::move(bay), tolerance);
}

}  // namespace autoplay
