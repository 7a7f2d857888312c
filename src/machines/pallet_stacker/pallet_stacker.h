#pragma once

#include "platform/core/component.h"

// The pallet stacker's forks (scene data names the component PalletJack), raised and lowered along
// their own up axis from two hold buttons (fixed stops at local y 2.2 and -0.2) and from the
// "PalletHand" axis (stops at `minHand` and `maxHand`). A button that is held at its stop ends the
// whole step, axis included.
class PalletJack : public cw::Behaviour {
    CW_COMPONENT(PalletJack, cw::Behaviour)
public:
    static constexpr float kButtonTop = 2.2f;
    static constexpr float kButtonBottom = -0.2f;

    cw::GameObject* lifter = nullptr;
    float moveSpeed = 2;
    bool moveUp = false;
    bool moveDown = false;
    int StateHand = 0;
    float minHand = 0;
    float maxHand = 0;
    cw::Transform* hand = nullptr;  // carried; nothing reads it
    float angle = 0;                // carried; nothing reads it

    void UpPointerDown() { moveUp = true; }
    void UpPointerUp() { moveUp = false; }
    void DownPointerDown() { moveDown = true; }
    void DownPointerUp() { moveDown = false; }

    void FixedUpdate() override;
};
