#pragma once

namespace cw::render {

// How the 3D view's resolution follows what the device achieves.
struct ResolutionGovernorConfig {
    // The most pixels the 3D view is drawn at, whatever the window's size or pixel ratio: a
    // phone's 2532 x 1170 drawable at ratio 3 holds 1.4 times a 1080p desktop's pixels.
    double pixelBudget = 1920.0 * 1080.0;
    // The frame time aimed at. A frame over it counts against the scale, one under
    // `roomFraction` of it towards a higher one; between the two the scale is kept.
    double targetFrameSeconds = 1.0 / 30.0;
    double roomFraction = 0.7;
    float minScale = 0.5f;        // the scale is not lowered below this (unless the cap is lower)
    float stepDown = 0.1f;        // per side, per change
    float stepUp = 0.05f;         // smaller than stepDown, so a raise that overshoots costs little
    int framesOverToLower = 8;    // smoothed frames over the target in a row before lowering
    int framesUnderToRaise = 60;  // smoothed frames with room in a row before raising
    // Weight of each new frame in the smoothed frame time; one frame is counted as at most
    // `spikeLimit` targets, so a single stall (a scene loading) moves the average little.
    double smoothing = 0.15;
    double spikeLimit = 2.0;
};

// Dynamic resolution: a scale per side for the 3D view, lowered while frames run over budget
// and raised while there is room, and never above the cap (the player's setting, and the
// pixel budget for the drawable's size). Plain arithmetic on the frame times it is given, so
// the same times give the same scales.
class ResolutionGovernor {
public:
    explicit ResolutionGovernor(const ResolutionGovernorConfig& config = {});

    // One frame that took `frameSeconds`, drawn into a `widthPx` x `heightPx` drawable with the
    // player's `settingScale` (fraction per side). Returns the scale to draw the next frame at.
    // Non-finite or negative times are ignored; an empty drawable leaves the scale as it is.
    float Update(double frameSeconds, int widthPx, int heightPx, float settingScale);

    float scale() const { return scale_; }
    double smoothedFrameSeconds() const { return smoothed_; }

    // The scale per side at which a drawable holds at most `pixelBudget` pixels, at most 1.
    static float BudgetScale(double pixelBudget, int widthPx, int heightPx);

private:
    ResolutionGovernorConfig config_;
    float scale_ = 1.0f;
    double smoothed_ = 0.0;
    bool started_ = false;
    int over_ = 0;
    int under_ = 0;
};

}  // namespace cw::render
