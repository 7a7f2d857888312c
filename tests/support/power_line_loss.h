#pragma once

#include <cstdio>
#include <string>

// Level 10 lost by hand on its power line, as input-timeline events for a run whose play scene
// shows the level's briefing by `start` seconds from launch: the briefing closed, the hook let
// down onto the crate and hauled up with it, the crane slewed from the crate's bearing (0
// degrees) round to the line's (330) and the hook let down onto the line, which takes the crate
// off it. Frames are fixed steps, so the moments below hold to the frame, paced to the wall
// clock or not.
struct PowerLineLoss {
    // Seconds after `start`: the crate rides the hook on the line's bearing, still above it;
    // the line has taken the crate, whose fall the level still waits out; the level is lost.
    static constexpr double kOverTheLine = 12.0;
    static constexpr double kTaken = 14.5;
    static constexpr double kLost = 15.55;

    // The events, comma-separated, to go into a timeline's "events" list.
    static std::string Events(double start) {
        struct Hold {
            double after;
            const char* axis;
            int value;
        };
        // "Rope" at +1 lets the hook down; "MCLR" at +1 turns the jib from the crate toward the
        // line, and 4.3 s of it, with the run-out, turns it the 30 degrees.
        const Hold holds[] = {{0, "Rope", 1},
                              {3.3, "Rope", -1},
                              {7.0, "MCLR", 1},
                              {11.3, "MCLR", 0},
                              {13.0, "Rope", 1}};
        std::string out = event(start, R"("click": "Canvas/pnMission/btnMission")");
        for (const Hold& h : holds)
            out += ", " + event(start + h.after, std::string(R"("axis": ")") + h.axis +
                                                     R"(", "value": )" + std::to_string(h.value));
        return out;
    }

private:
    static std::string event(double at, const std::string& what) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", at);
        return std::string(R"({"at": )") + time + ", " + what + "}";
    }
};
