#pragma once

#include "platform/core/component.h"

namespace cw {
class Text;
}

// The level's play time: scaled seconds since the play scene started, so a pause stops it.
// Sits on an object that is active from the scene's start.
class LevelClock : public cw::Behaviour {
    CW_COMPONENT(LevelClock, cw::Behaviour)
public:
    void Start() override;
    double seconds() const;

private:
    double startTime_ = 0;
};

// The time and stars of a won level, on the level-complete panel: when the panel comes up for
// a win it keeps the record (at that moment, so a run that ends right after still has it) and
// writes the result onto the panel.
class LevelResult : public cw::Behaviour {
    CW_COMPONENT(LevelResult, cw::Behaviour)
public:
    cw::Text* starsText = nullptr;  // "★★☆"
    cw::Text* timeText = nullptr;   // "Time 31.2 s · new best!"

    void OnEnable() override;

private:
    bool kept_ = false;
};
