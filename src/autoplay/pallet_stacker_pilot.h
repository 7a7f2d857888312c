#pragma once

#include <memory>
#include <string>

#include "autoplay/pilot.h"

namespace autoplay {

// Puts a pallet away with the stacker, all along one straight line: forks right down, creep
// in under the pallet, lift it, carry it to the rack with the forks above the slot's beams,
// lower onto the beams and back out.
struct PalletStackerJob {
    std::string stacker;
    std::string forks;       // the lifter PalletJack moves
    std::string pallet;      // its origin under the pallet's centre
    std::string slot;        // the slot's centre above the beams
    float loadReach = 0.8f;  // from the stacker's origin to a pallet's centre, on the forks
    float carry = 1.45f;     // fork height (lifter's local y) that clears the beams
    float setDown = 1.185f;  // fork height with the pallet on the beams, forks free under it
    float backOff = 1.8f;    // how far to reverse out of the slot
};
std::unique_ptr<Pilot> MakePalletStackerPilot(PalletStackerJob job);

}  // namespace autoplay
