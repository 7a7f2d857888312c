#pragma once

namespace cw {

// Two clock readings closer than this are the same instant. Frame times summed over minutes
// carry rounding; a deadline that misses by that much must not slip a whole frame.
inline constexpr double kTimeTolerance = 1e-6;

// The world's clocks, in double precision so that sums of frame times do not drift (50 frames
// of 0.02 s are one second). Scaled time stands still at time scale 0; unscaled time never does.
struct Clock {
    double time = 0;  // scaled seconds since the world began
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled time reached by fixed steps
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double smoothDeltaTime = 0;
    double timeScale = 1;
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current world's clock, as game code expects.
class Time {
public:
    static double time();
    static double unscaledTime();
    static double fixedTime();
    // Inside a fixed step this reads the fixed interval.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float smoothDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static unsigned long long frameCount();
};

}  // namespace cw
