#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_map.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicles/tracked_vehicle.h"
#include "platform/vehicles/wheeled_vehicle.h"
#include "shell/free_play/free_play_site.h"

// The free-play site as the game loads it from data: every machine family parked on one site,
// one of them driven at a time through the picker.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

class FreePlay : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetSystem<cw::InputBindings>().Set(cw::InputMap::FromFile(kData + "/input.json"));
        world.SetSceneSource(&library);
        world.LoadScene("FreePlay");
        step(0.5f);
        site = world.FindObjectOfType<FreePlaySite>();
        ASSERT_NE(site, nullptr);
    }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    void click(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(world.GetSystem<cw::UiSystem>().ClickObject(*o))
            << path << " cannot be pressed";
        step(0.1f);
    }
    // The picker's button for machine `index` (from 0), pressed as the player does.
    void pick(int index) {
        click("Canvas/pnGamePlay/btnMachines");
        cw::GameObject* grid = world.FindPath("Canvas/pnPicker/Grid");
        ASSERT_NE(grid, nullptr);
        // The title comes first, then one button a machine.
        click(grid->transform()->children()[index + 1]->gameObject()->path());
    }
    // Whether machine `j` listens to the controls, by each of its listed components.
    std::vector<bool> listening(int j) {
        std::vector<bool> out;
        for (cw::Component* c : site->machines[j]->GetComponentsInChildren<cw::Component>(true)) {
            if (site->controllers[j].find(c->typeInfo().name) == std::string::npos) continue;
            if (auto* car = dynamic_cast<cw::WheeledVehicle*>(c)) out.push_back(car->canControl);
            else if (auto* tank = dynamic_cast<cw::TrackedVehicle*>(c))
                out.push_back(tank->canControl);
            else out.push_back(c->enabled());
        }
        return out;
    }
    int indexOf(const std::string& label) {
        for (size_t i = 0; i < site->labels.size(); ++i)
            if (site->labels[i] == label) return static_cast<int>(i);
        ADD_FAILURE() << "no machine labelled " << label;
        return 0;
    }

    cw::World world;
    cw::SceneLibrary library{kData};
    FreePlaySite* site = nullptr;
};

TEST_F(FreePlay, EveryMachineFamilyIsParkedOnTheSite) {
    const std::set<std::string> families = {"Truck",
                                            "Tipper",
                                            "Mixer",
                                            "Roller",
                                            "Bulldozer",
                                            "Excavator",
                                            "Compact excavator",
                                            "Cutter excavator",
                                            "Pallet stacker",
                                            "Robot arm",
                                            "Tower crane",
                                            "Mobile crane",
                                            "Truck crane",
                                            "Flyer",
                                            "Train"};
    EXPECT_EQ(std::set<std::string>(site->labels.begin(), site->labels.end()), families);
    for (size_t i = 0; i < site->machines.size(); ++i) {
        ASSERT_NE(site->machines[i], nullptr) << site->labels[i];
        EXPECT_TRUE(site->machines[i]->activeInHierarchy()) << site->labels[i];
        EXPECT_FALSE(listening(static_cast<int>(i)).empty()) << site->labels[i];
    }
}

// Each pick, from the one before, hands the controls, the panel and the camera over: the chosen
// machine alone listens and is filmed, and its panel alone is up; the last pick goes back to the
// first machine.
TEST_F(FreePlay, ThePickerHandsControlPanelAndCameraToTheChosenMachine) {
    const int n = site->machineCount();
    std::vector<int> order;
    for (int i = 1; i < n; ++i) order.push_back(i);
    order.push_back(0);
    for (int chosen : order) {
        SCOPED_TRACE(site->labels[chosen]);
        pick(chosen);
        EXPECT_EQ(site->current, chosen + 1);
        EXPECT_FALSE(world.FindPath("Canvas/pnPicker")->activeSelf());
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE("machine " + site->labels[j]);
            for (bool on : listening(j)) EXPECT_EQ(on, j == chosen);
            EXPECT_EQ(site->views[j]->activeSelf(), j == chosen);
            const bool shared = site->panels[j] == site->panels[chosen];
            EXPECT_EQ(site->panels[j]->activeSelf(), shared);
        }
    }
}

// The trucks, the tipper and the mixer all drive on the same axes: only the one driven moves,
// and a machine left behind stays where it was left.
TEST_F(FreePlay, OnlyTheDrivenMachineMoves) {
    const int truck = indexOf("Truck"), tipper = indexOf("Tipper"), mixer = indexOf("Mixer");
    auto where = [&](int i) { return site->machines[i]->transform()->position(); };
    // Two seconds on the gas, then one to coast.
    auto drive = [&] {
        auto& axes = world.GetSystem<cw::Axes>();
        axes.Set("GasBrake", 1);
        step(2.0f);
        axes.Set("GasBrake", 0);
        step(1.0f);
    };

    pick(truck);
    const auto truck0 = where(truck), tipper0 = where(tipper), mixer0 = where(mixer);
    drive();
    EXPECT_GT(glm::distance(where(truck), truck0), 1.0f);
    EXPECT_LT(glm::distance(where(tipper), tipper0), 0.05f);
    EXPECT_LT(glm::distance(where(mixer), mixer0), 0.05f);

    // Handed over while still rolling, the truck stops on its handbrake and stays there.
    pick(tipper);
    step(3.0f);
    const auto truck1 = where(truck);
    drive();
    EXPECT_GT(glm::distance(where(tipper), tipper0), 1.0f);
    EXPECT_LT(glm::distance(where(truck), truck1), 0.05f);
    EXPECT_LT(glm::distance(where(mixer), mixer0), 0.05f);
}

// Pausing stops the site and keeps it; the reset puts it back as it was at the start.
TEST_F(FreePlay, PauseKeepsTheSiteAndResetStartsItAfresh) {
    const int truck = indexOf("Truck");
    const auto start = site->machines[truck]->transform()->position();
    world.GetSystem<cw::Axes>().Set("GasBrake", 1);
    step(2.0f);
    world.GetSystem<cw::Axes>().Set("GasBrake", 0);
    click("Canvas/pnGamePlay/btnPause");
    EXPECT_EQ(cw::Time::timeScale(), 0);
    const auto paused = site->machines[truck]->transform()->position();
    step(1.0f);
    EXPECT_EQ(site->machines[truck]->transform()->position(), paused);
    EXPECT_GT(glm::distance(paused, start), 1.0f);

    click("Canvas/pnPause/btnReset");
    step(0.5f);
    site = world.FindObjectOfType<FreePlaySite>();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(cw::Time::timeScale(), 1);
    EXPECT_LT(glm::distance(site->machines[truck]->transform()->position(), start), 0.3f);
}

}  // namespace
