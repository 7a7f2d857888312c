#pragma once

#include "platform/core/component.h"

namespace cw {
class Text;
}

// The time and stars of a won level: measures the level's play time (scaled, so a pause stops
// it), keeps the record when the level-complete panel comes up, and writes the result onto
// that panel. Sits on an object that stays active through the level.
class LevelResult : public cw::Behaviour {
    CW_COMPONENT(LevelResult, cw::Behaviour)
public:
    cw::GameObject* panel = nullptr;  // the level-complete panel; its showing marks the win
    cw::Text* starsText = nullptr;    // "★★☆"
    cw::Text* timeText = nullptr;     // "Time 31.2 s · new best!"

    void Start() override;
    void Update() override;

private:
    double startTime_ = 0;
    bool kept_ = false;
};
