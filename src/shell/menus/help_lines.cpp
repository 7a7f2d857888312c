#include "shell/menus/help_lines.h"

namespace help_lines {

namespace {

// The drive buttons every wheeled or tracked machine's panel carries.
std::vector<Action> Drive(std::vector<Action> more) {
    std::vector<Action> out = {{"Gas", "▲ GAS", "GasBrake", 1, ""},
                               {"Brake, then reverse", "▼ BRAKE", "GasBrake", -1, ""},
                               {"Steer left", "◀ STEER", "Steer", -1, ""},
                               {"Steer right", "▶ STEER", "Steer", 1, ""}};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

const Action kHandbrake = {"Handbrake", "P HANDBRAKE", "Handbrake", 1, ""};
const Action kHorn = {"Horn", "♪ HORN", "Horn", 1, ""};
const Action kRecover = {"Back to the start", "⟲ RECOVER", "", 0, "recover"};
const Action kHookUp = {"Hook up", "▲ HOOK", "Rope", -1, ""};
const Action kHookDown = {"Hook down", "▼ HOOK", "Rope", 1, ""};

}  // namespace

const std::vector<Machine>& Machines() {
    static const std::vector<Machine> kMachines = {
        {"TRUCK", Drive({kHandbrake, kHorn, kRecover})},
        {"TOWER CRANE",
         {{"Slew left", "↺ SLEW", "MCLR", -1, ""},
          {"Slew right", "↻ SLEW", "MCLR", 1, ""},
          {"Trolley out", "OUT TROLLEY", "MCUD", -1, ""},
          {"Trolley in", "IN TROLLEY", "MCUD", 1, ""},
          kHookUp,
          kHookDown}},
        {"TIPPER", Drive({kHandbrake,
                          {"Tip the body; press again to lower it", "⇩ UNLOAD", "", 0, "unload"},
                          kRecover})},
        {"MOBILE CRANE",
         {{"Slew left", "↺ SLEW", "CraneBody", 1, ""},
          {"Slew right", "↻ SLEW", "CraneBody", -1, ""},
          {"Boom up", "▲ BOOM", "CraneBoom", 1, ""},
          {"Boom down", "▼ BOOM", "CraneBoom", -1, ""},
          {"Telescope out", "OUT TELESCOPE", "CraneArm", 1, ""},
          {"Telescope in", "IN TELESCOPE", "CraneArm", -1, ""},
          kHookUp,
          kHookDown}},
        {"MIXER", Drive({kHandbrake,
                         kHorn,
                         {"Mixer on or off", "ON / OFF MIXER", "", 0, "mixer"},
                         {"Pour while held", "▼ POUR", "Mixture", 1, ""},
                         {"Raise the drum", "▲ DRUM UP", "Mixture", -1, ""},
                         {"Pour until pressed again", "⇩ UNLOAD", "", 0, "unload"},
                         kRecover})},
        // The roller takes over from the mixer on the mixer's own panel.
        {"ROAD ROLLER", Drive({kHandbrake, kRecover})},
        {"TRAIN", {{"Run", "▲ RUN", "TrainAcc", 1, ""}, {"Brake", "▼ BRAKE", "TrainAcc", -1, ""}}},
        {"EXCAVATORS",
         Drive({{"Slew left (not the compact one)", "↺ SLEW", "ExcvatorBody", 1, ""},
                {"Slew right (not the compact one)", "↻ SLEW", "ExcvatorBody", -1, ""},
                {"Boom up", "▲ BOOM", "ExcvatorArm", 1, ""},
                {"Boom down", "▼ BOOM", "ExcvatorArm", -1, ""},
                {"Stick out", "OUT STICK", "ExcvatorForeArm", 1, ""},
                {"Stick in", "IN STICK", "ExcvatorForeArm", -1, ""},
                {"Bucket curl (not the cutter)", "CURL BUCKET", "ExcvatorHand", -1, ""},
                {"Bucket dump (not the cutter)", "DUMP BUCKET", "ExcvatorHand", 1, ""},
                kRecover})},
        {"BULLDOZER", Drive({{"Blade up", "▲ BLADE", "BulldozerArm", 1, ""},
                             {"Blade down", "▼ BLADE", "BulldozerArm", -1, ""},
                             {"Tilt the blade back", "↶ TILT", "BulldozerHand", -1, ""},
                             {"Tilt the blade forward", "↷ TILT", "BulldozerHand", 1, ""},
                             kRecover})},
        {"TRUCK CRANE",
         {{"Slew left", "↺ SLEW", "TruckCraneBody", 1, ""},
          {"Slew right", "↻ SLEW", "TruckCraneBody", -1, ""},
          {"Boom out", "OUT BOOM", "TruckCraneRod", 1, ""},
          {"Boom in", "IN BOOM", "TruckCraneRod", -1, ""},
          kHookUp,
          kHookDown}},
        {"PALLET STACKER", Drive({{"Forks up", "▲ FORKS", "PalletHand", 1, ""},
                                  {"Forks down", "▼ FORKS", "PalletHand", -1, ""},
                                  kRecover})},
        {"ROBOT ARM",
         {{"Gripper left", "◀ LEFT", "RobotLeftRight", 1, ""},
          {"Gripper right", "▶ RIGHT", "RobotLeftRight", -1, ""},
          {"Gripper up", "▲ UP", "RobotUpDown", 1, ""},
          {"Gripper down", "▼ DOWN", "RobotUpDown", -1, ""},
          {"Reach out", "OUT REACH", "RobotForBack", 1, ""},
          {"Reach in", "IN REACH", "RobotForBack", -1, ""},
          {"Let go of the part", "↓ RELEASE", "", 0, "unload"}}},
        {"FLYER",
         {{"Turn left", "◀ TURN", "Steer", -1, ""},
          {"Turn right", "▶ TURN", "Steer", 1, ""},
          {"Thrust", "▲ THRUST", "Thrust", 1, ""},
          {"Reverse", "▼ REVERSE", "Thrust", -1, ""},
          {"Climb", "↑ CLIMB", "Vertical", 1, ""},
          {"Sink", "↓ SINK", "Vertical", -1, ""},
          kRecover}},
        {"EVERYWHERE",
         {{"Pause, or back one screen", "II", "", 0, "back"},
          {"Press the framed button", "", "", 0, "submit"},
          {"Change the view", "◉ CAMERA", "", 0, "camera"},
          {"Next help page", "▶", "", 0, "pageNext"},
          {"Previous help page", "◀", "", 0, "pagePrevious"},
          {"Turn or zoom the orbit view", "drag, pinch; mouse drag, wheel", "", 0, ""}}},
    };
    return kMachines;
}

}  // namespace help_lines
