#pragma once

#include "platform/core/component.h"

// A button that plays again the best run kept of the level in play, shown only while one is
// kept. Sits on an object that stays active while the button may show (its panel); the run is
// kept at the end of the frame the win is recorded in, so the button looks again each frame.
class WatchBestRun : public cw::Behaviour {
    CW_COMPONENT(WatchBestRun, cw::Behaviour)
public:
    cw::GameObject* button = nullptr;
    int level = 0;  // 0: the level in play

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void Watch();

private:
    int Level() const;
    void Refresh();
};
