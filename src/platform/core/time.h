#pragma once

namespace cw {

// The world's clocks. Scaled time stands still at time scale 0; unscaled time never does.
struct Clock {
    double time = 0;           // scaled seconds since the world began
    double unscaledTime = 0;
    double fixedTime = 0;      // scaled time reached by fixed steps
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float smoothDeltaTime = 0;
    float timeScale = 1;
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
