#pragma once

namespace cw {

// Whether the player is with the game: the window layer reports its focus being lost and
// gained (the page hidden and shown in a browser), and says whether it can tell at all. A run
// without a window on screen cannot; tests set both as a window would.
class AppPresence {
public:
    bool focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }

    // True only while a visible window reports its focus: only then does "focused" mean that
    // the game is on screen.
    bool canTell() const { return canTell_; }
    void SetCanTell(bool canTell) { canTell_ = canTell; }

private:
    bool focused_ = true;
    bool canTell_ = false;
};

}  // namespace cw
