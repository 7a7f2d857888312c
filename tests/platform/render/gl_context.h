#pragma once

#include <memory>
#include <string>

#include "platform/render/window.h"

namespace cw::render::testing {

// One hidden 320x180 window with a GL context for the whole test run (windows are costly to
// make, and SDL allows one video driver per process). nullptr when no GL context can be made at
// all; `Reason()` then says why, for GTEST_SKIP.
Window* SharedWindow();
const std::string& Reason();

}  // namespace cw::render::testing

// Skips the test when the machine has no usable GL; every other failure is a failure.
#define CW_REQUIRE_GL()                                                               \
    do {                                                                              \
        if (::cw::render::testing::SharedWindow() == nullptr) {                       \
            GTEST_SKIP() << "no OpenGL context: " << ::cw::render::testing::Reason(); \
        }                                                                             \
    } while (false)
