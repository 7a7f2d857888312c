#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "autoplay/crane_pilot.h"
#include "autoplay/earthmover_pilots.h"
#include "autoplay/excavator_pilot.h"
#include "autoplay/flyer_pilot.h"
#include "autoplay/mixer_pilot.h"
#include "autoplay/mobile_crane_pilot.h"
#include "autoplay/pallet_stacker_pilot.h"
#include "autoplay/pilot.h"
#include "autoplay/pilot_controls.h"
#include "autoplay/rail_pilots.h"
#include "autoplay/robot_arm_pilot.h"
#include "autoplay/truck_pilot.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"

namespace autoplay {

namespace {

// The goals of a truck: the points under the level's Route in order, then `finish`.
std::vector<std::string> routeTo(const std::string& level,
                                 std::initializer_list<const char*> points, const char* finish) {
    std::vector<std::string> goals;
    for (const char* point : points) goals.push_back(level + "/Route/" + point);
    goals.push_back(level + "/" + finish);
    return goals;
}

std::string parentName(const cw::GameObject& o) {
    return o.transform()->parent() ? o.transform()->parent()->gameObject()->name() : std::string();
}

// Three loads on the rope hook, each into the zone of the chain that is shown.
std::unique_ptr<Pilot> towerCraneLevel() {
    const std::string g = "Levels/Level3";
    std::vector<CranePilot::Job> jobs;
    for (const char* load : {"Load1", "Load2", "Load3"}) {
        const std::string path = g + "/Loads/" + load;
        CranePilot::Job job;
        job.load = path;
        job.zones = {g + "/DropArea1", g + "/DropArea2", g + "/DropPoint3"};
        job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
        // Only a zone lets go of a load here (the pilot never presses drop).
        job.delivered = [](cw::World&, cw::GameObject& l) {
            return parentName(l) != "HookTrigger";
        };
        job.settleClearance = 0.0f;
        jobs.push_back(job);
    }
    return std::make_unique<CranePilot>(g + "/TowerCrane", std::move(jobs));
}

// Two roof pieces on the joint connector, first onto Drop1's house, then Drop2's. The pieces
// wait on trestles with their centres at this height.
constexpr float kRoofRestHeight = 1.525f;

std::unique_ptr<Pilot> roofLevel() {
    const std::string g = "Levels/Level9";
    std::vector<CranePilot::Job> jobs;
    for (const char* roof : {"Roof1", "Roof2"}) {
        const std::string path = g + "/" + roof;
        CranePilot::Job job;
        job.load = path;
        job.zones = {g + "/Drop1", g + "/Drop2"};
        const std::string hook = g + "/TowerCrane/Hook";
        // Hooked on when the piece rides close below the hook, lifted off its trestle.
        job.held = [hook](cw::World& w, cw::GameObject& r) {
            cw::GameObject* h = w.FindPath(hook);
            if (!h || r.tag() != "Connect") return false;
            const cw::Vec3 d = h->transform()->position() - r.transform()->position();
            return r.transform()->position().y > kRoofRestHeight + 0.6f && d.y < 1.5f;
        };
        job.taken = [hook](cw::World& w, cw::GameObject& r) {
            cw::GameObject* h = w.FindPath(hook);
            auto* joint = r.GetComponent<cw::CharacterJoint>();
            return h && joint && joint->connectedBody &&
                   joint->connectedBody == h->GetComponent<cw::Rigidbody>();
        };
        job.delivered = [](cw::World&, cw::GameObject& r) { return r.tag() == "Untagged"; };
        job.settleClearance = 0.3f;
        job.inchBelow = 1.2f;
        jobs.push_back(job);
    }
    return std::make_unique<CranePilot>(g + "/TowerCrane", std::move(jobs));
}

// The truck through the lit gate of the route each time, then onto the finish point.
std::unique_ptr<Pilot> guidedRouteLevel() {
    const std::string g = "Levels/Level2";
    return MakeTruckPilot(g + "/Truck",
                          routeTo(g, {"Gate1", "Gate2", "Gate3", "Gate4"}, "Completion"));
}

// One pilot until a condition holds, then another, with the first one's hands lifted.
class HandOverPilot : public Pilot {
public:
    HandOverPilot(std::unique_ptr<Pilot> first, std::function<bool(cw::World&)> handOver,
                  std::unique_ptr<Pilot> second)
        : first_(std::move(first)), handOver_(std::move(handOver)), second_(std::move(second)) {}

    void Frame(cw::World& world) override {
        if (!switched_ && handOver_(world)) {
            switched_ = true;
            for (const char* axis : {"GasBrake", "Steer", "Handbrake"}) Hold(axis, 0);
        }
        (switched_ ? second_ : first_)->Frame(world);
    }

private:
    std::unique_ptr<Pilot> first_;
    std::function<bool(cw::World&)> handOver_;
    std::unique_ptr<Pilot> second_;
    bool switched_ = false;
};

// The tutorial: the truck along its route points into the bay; once the crane's panel is up,
// the pallet on the rope hook into the zone.
std::unique_ptr<Pilot> tutorialLevel() {
    const std::string g = "Levels/Level1";
    CranePilot::Job job;
    job.load = g + "/Pallet";
    job.zones = {g + "/DropArea"};
    job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
    job.delivered = [](cw::World&, cw::GameObject& l) { return parentName(l) != "HookTrigger"; };
    job.settleClearance = 0.0f;
    return std::make_unique<HandOverPilot>(
        MakeTruckPilot(g + "/Truck",
                       routeTo(g, {"TurnLeft", "TurnRight", "SlowDown", "BackUp"}, "Bay"), 3.5f),
        [](cw::World& w) { return Shown(w, "Canvas/CraneControls"); },
        std::make_unique<CranePilot>(g + "/TowerCrane", std::vector<CranePilot::Job>{job}));
}

// The timed job: the truck with its two crates through the lit gates into the bay; once the
// crane's panel is up, each crate off the truck's bed onto the slab, into the zone shown.
std::unique_ptr<Pilot> truckAndCraneLevel() {
    const std::string g = "Levels/Level7";
    std::vector<CranePilot::Job> jobs;
    for (const char* crate : {"Crate1", "Crate2"}) {
        CranePilot::Job job;
        job.load = g + "/Truck/" + crate;
        job.zones = {g + "/DropPoint1", g + "/DropPoint2"};
        job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
        job.delivered = [](cw::World&, cw::GameObject& l) {
            return parentName(l) != "HookTrigger" && parentName(l) != "Truck";
        };
        job.settleClearance = 0.0f;
        jobs.push_back(job);
    }
    return std::make_unique<HandOverPilot>(
        MakeTruckPilot(g + "/Truck", routeTo(g, {"Gate1", "Gate2", "Gate3"}, "Bay")),
        [](cw::World& w) { return Shown(w, "Canvas/CraneControls"); },
        std::make_unique<CranePilot>(g + "/TowerCrane", std::move(jobs)));
}

// The crate over the power line into the zone at 300 degrees: the hook, which is what the
// line takes the crate from, is hauled right up before the slew and crosses some 2.5 m above it.
std::unique_ptr<Pilot> powerLineLevel() {
    const std::string g = "Levels/Level10";
    CranePilot::Job job;
    job.load = g + "/Crate";
    job.zones = {g + "/DropArea"};
    job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
    job.delivered = [](cw::World&, cw::GameObject& l) { return parentName(l) != "HookTrigger"; };
    job.settleClearance = 0.0f;
    return std::make_unique<CranePilot>(g + "/TowerCrane", std::vector<CranePilot::Job>{job});
}

// Two pipes off their sleepers by the lifting eye, into the truck's bed: Drop1, then Drop2.
std::unique_ptr<Pilot> excavatorLevel() {
    const std::string g = "Levels/Level11";
    const std::string house = g + "/Excavator/House";
    ExcavatorPilot::Machine m{house,
                              house + "/Boom",
                              house + "/Boom/Stick",
                              house + "/Boom/Stick/Bucket/LiftingEye",
                              true,
                              3.3f};
    m.bucket = house + "/Boom/Stick/Bucket";
    std::vector<ExcavatorPilot::Job> jobs;
    for (const char* pipe : {"Pipe1", "Pipe2"})
        jobs.push_back({g + "/" + pipe, {g + "/Drop1", g + "/Drop2"}, 0.36f, 1.6f});
    return std::make_unique<ExcavatorPilot>(std::move(m), std::move(jobs));
}

// Two manhole rings carried one by one from their stack to the shaft base 10 m along the
// street, the top one first; the compact machine does not slew, so it drives to face the stack
// and the shaft in turn.
std::unique_ptr<Pilot> compactExcavatorLevel() {
    const std::string g = "Levels/Level12";
    const std::string house = g + "/CompactExcavator/House";
    ExcavatorPilot::Machine m{house,
                              house + "/Boom",
                              house + "/Boom/Stick",
                              house + "/Boom/Stick/Bucket/LiftingEye",
                              false,
                              1.45f,
                              0.3f,
                              g + "/CompactExcavator",
                              {0, 0, -1}};
    // Where the hull stands to reach each, facing the stack's pallet or the shaft's base.
    const ExcavatorPilot::Stand atStack{{0, 0, 0}, {-0.15f, 0, -2.6f}};
    const ExcavatorPilot::Stand atShaft{{-6.7f, 0, -2.75f}, {-10, 0, -2.6f}};
    std::vector<ExcavatorPilot::Job> jobs;
    for (const char* ring : {"Ring1", "Ring2"})
        jobs.push_back(
            {g + "/" + ring, {g + "/Drop1", g + "/Drop2"}, 0.3f, 1.2f, atStack, atShaft});
    return std::make_unique<ExcavatorPilot>(std::move(m), std::move(jobs));
}

// The two loose slabs off the broken wall in the shears, into the skip.
std::unique_ptr<Pilot> cutterExcavatorLevel() {
    const std::string g = "Levels/Level13";
    const std::string house = g + "/CutterExcavator/House";
    ExcavatorPilot::Machine m{house,
                              house + "/Boom",
                              house + "/Boom/Stick",
                              house + "/Boom/Stick/Shears/Grip",
                              true,
                              2.6f,
                              0.35f};
    std::vector<ExcavatorPilot::Job> jobs;
    for (const char* slab : {"Slab1", "Slab2"})
        jobs.push_back({g + "/" + slab, {g + "/Drop1", g + "/Drop2"}, 0.55f, 1.8f});
    return std::make_unique<ExcavatorPilot>(std::move(m), std::move(jobs));
}

// The crate, then the steel, off the lorry's bed into the bay of the chain that is shown.
std::unique_ptr<Pilot> mobileCraneLevel() {
    const std::string g = "Levels/Level5";
    std::vector<MobileCranePilot::Job> jobs;
    for (const char* load : {"Load1", "Load2"}) {
        MobileCranePilot::Job job;
        job.load = g + "/Loads/" + load;
        job.zones = {g + "/DropArea1", g + "/DropArea2"};
        job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
        job.delivered = [](cw::World&, cw::GameObject& l) {
            return parentName(l) != "HookTrigger";
        };
        job.settleClearance = 0.0f;
        job.liftHang = 3.5f;
        jobs.push_back(job);
    }
    return std::make_unique<MobileCranePilot>(g + "/MobileCrane",
                                              MobileCranePilot::MobileCraneRig(), std::move(jobs));
}

// The three slabs of rubble pushed with the blade into the spoil area, left, middle, right.
std::unique_ptr<Pilot> dozerLevel() {
    const std::string g = "Levels/Level14";
    DozerJob job;
    job.dozer = g + "/Bulldozer";
    job.arm = g + "/Bulldozer/Arm";
    job.loads = {g + "/Rubble1", g + "/Rubble2", g + "/Rubble3"};
    job.zone = g + "/SpoilArea";
    job.zoneHalfDepth = 2.5f;
    return MakeDozerPilot(std::move(job));
}

// The pallet off the goods-in mark, into the empty slot of the rack straight ahead.
std::unique_ptr<Pilot> palletStackerLevel() {
    const std::string g = "Levels/Level18";
    PalletStackerJob job;
    job.stacker = g + "/Stacker";
    job.forks = g + "/Stacker/Mast/Forks";
    job.pallet = g + "/Pallet";
    job.slot = g + "/RackSlot";
    return MakePalletStackerPilot(std::move(job));
}

// Each casting off the bench into the conveyor's fixture that is lit, the first one first.
std::unique_ptr<Pilot> robotArmLevel() {
    const std::string g = "Levels/Level19";
    RobotArm arm{g + "/RobotArm/Reach/Gripper", g + "/RobotArm/Reach"};
    return MakeRobotArmPilot(arm,
                             {{g + "/Casting1", g + "/Drop1"}, {g + "/Casting2", g + "/Drop2"}});
}

// Through the three rings, the lit one each time, onto the landing pad.
std::unique_ptr<Pilot> flyerLevel() {
    const std::string g = "Levels/Level20";
    return MakeFlyerPilot(g + "/Flyer", {g + "/Ring1", g + "/Ring2", g + "/Ring3"},
                          g + "/Touchdown");
}

// The timed job: both pallets off the truck's bed with its loader crane, into the zone shown.
std::unique_ptr<Pilot> truckCraneLevel() {
    const std::string g = "Levels/Level16";
    std::vector<MobileCranePilot::Job> jobs;
    for (const char* load : {"Load1", "Load2"}) {
        MobileCranePilot::Job job;
        job.load = g + "/Loads/" + load;
        job.zones = {g + "/DropPoint1", g + "/DropPoint2"};
        job.held = [](cw::World&, cw::GameObject& l) { return parentName(l) == "HookTrigger"; };
        job.delivered = [](cw::World&, cw::GameObject& l) {
            return parentName(l) != "HookTrigger";
        };
        job.settleClearance = 0.0f;
        jobs.push_back(job);
    }
    return std::make_unique<MobileCranePilot>(g + "/TruckCrane", MobileCranePilot::TruckCraneRig(),
                                              std::move(jobs));
}

constexpr const char* kMixerPanel = "Canvas/MixerTruckControls";

std::vector<std::string> patchesOf(const std::string& level) {
    return {level + "/Patches/Patch1", level + "/Patches/Patch2", level + "/Patches/Patch3"};
}

// The mixer along the new drive, pouring each patch in turn.
std::unique_ptr<Pilot> mixerLevel() {
    const std::string g = "Levels/Level6";
    return MakeMixerPilot(g + "/Mixer", patchesOf(g), kMixerPanel, 0);
}

// The paving run: the mixer pours each patch and drives on into the run's start; once the
// roller is out, it rolls over each patch to the run's end.
std::unique_ptr<Pilot> pavingLevel() {
    const std::string g = "Levels/Level17";
    std::vector<std::string> rolled = patchesOf(g);
    rolled.push_back(g + "/End");
    auto poured = [g](cw::World& w) {
        for (const std::string& p : patchesOf(g))
            if (!Shown(w, p + "/Cement")) return false;
        return true;
    };
    return std::make_unique<HandOverPilot>(
        std::make_unique<HandOverPilot>(MakeMixerPilot(g + "/Mixer", patchesOf(g), kMixerPanel, 0),
                                        poured, MakeTruckPilot(g + "/Mixer", {g + "/RunStart"})),
        [g](cw::World& w) { return Shown(w, g + "/Roller"); },
        MakeTruckPilot(g + "/Roller", rolled, 1.2f));
}

}  // namespace

std::unique_ptr<Pilot> MakePilot(int level) {
    switch (level) {
        case 1: return tutorialLevel();
        case 2: return guidedRouteLevel();
        case 3: return towerCraneLevel();
        case 4:
            return MakeTipperPilot("Levels/Level4/Tipper", "Levels/Level4/TipBay",
                                   "Canvas/LoaderControls/btnUnload");
        case 5: return mobileCraneLevel();
        case 6: return mixerLevel();
        case 7: return truckAndCraneLevel();
        case 8: return MakeTrainPilot("Levels/Level8/Train", "Levels/Level8/StationBay", 0.3f);
        case 9: return roofLevel();
        case 10: return powerLineLevel();
        case 11: return excavatorLevel();
        case 12: return compactExcavatorLevel();
        case 13: return cutterExcavatorLevel();
        case 14: return dozerLevel();
        case 15: return MakePourInPlacePilot(kMixerPanel);
        case 16: return truckCraneLevel();
        case 17: return pavingLevel();
        case 18: return palletStackerLevel();
        case 19: return robotArmLevel();
        case 20: return flyerLevel();
        default: return nullptr;
    }
}

}  // namespace autoplay
