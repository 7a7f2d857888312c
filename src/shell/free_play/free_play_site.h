#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

// The free-play site's controller: which of the parked machines the player drives, the machine
// picker, pause and reset. No clock runs and nothing is lost here. Exactly one machine listens
// to the controls at a time; the others keep their pose and state, their drives ignore the input
// (wheeled and tracked vehicles then hold their brakes), their other controllers are switched
// off (a jointed machine's arm stays where it is), and their panels and cameras are hidden.
//
// The machines come as parallel lists, one entry per machine, written by the site's generator
// from data, so a machine added there needs no code here.
class FreePlaySite : public cw::Behaviour {
    CW_COMPONENT(FreePlaySite, cw::Behaviour)
public:
    std::vector<std::string> labels;        // as the player reads them
    std::vector<cw::GameObject*> machines;  // each machine's root
    std::vector<cw::GameObject*> panels;    // its control panel (panels may be shared)
    std::vector<cw::GameObject*> views;     // its camera
    std::vector<std::string> controllers;   // its input-reading component types, comma-separated
    cw::GameObject* pnGamePlay = nullptr;
    cw::GameObject* pnPause = nullptr;
    cw::GameObject* pnPicker = nullptr;
    cw::GameObject* overview = nullptr;     // the site from above, behind the picker
    cw::GameObject* machineText = nullptr;  // names the machine driven
    int32_t current = 1;                    // number (from 1) of the machine driven

    void Start() override;

    // Hands control, panel and camera to machine `number` (from 1) and closes the picker; a
    // number outside the list changes nothing.
    void Pick(int number);
    // Opens the picker over the site seen from above, or closes it again.
    void btn_machines();
    void btn_pause();
    void btn_resume();
    // The site as it was at the start: the scene loaded again.
    void btn_reset();
    void btn_MainMenu();
    // The machine driven back at its start on its pad.
    void RecoverPlayer();

    int machineCount() const { return static_cast<int>(machines.size()); }

private:
    void listen(int index, bool driven);
};
