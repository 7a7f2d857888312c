#pragma once

#include <vector>

// What the help screen says about each machine: one line per on-screen control, in the order
// the machine's panel shows them. Each line names the axis and sign (or the UI command) the
// control feeds, so the help can look up the keys and pad controls that do the same.
namespace help_lines {

struct Action {
    const char* what;     // what the player wants
    const char* buttons;  // the on-screen buttons' icons and label
    const char* axis;     // or empty for a UI command
    float sign;
    const char* command;
};

struct Machine {
    const char* name;  // the section's heading, "TRUCK"
    std::vector<Action> actions;
};

// Every machine that has levels, in the order the levels bring them in, then the controls of
// every screen.
const std::vector<Machine>& Machines();

}  // namespace help_lines
