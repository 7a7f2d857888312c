#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "platform/render/gl_context.h"

namespace cw::render {
namespace {

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const char* value) {
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name);
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct DisplayCase {
    const char* driver;
    const char* display;
    const char* wayland;
    bool available;
};

TEST(Window, DisplayAvailableFollowsTheSession) {
    const DisplayCase cases[] = {
        {nullptr, ":1", nullptr, true},      {nullptr, nullptr, "wayland-0", true},
        {nullptr, nullptr, nullptr, false},  {nullptr, "", "", false},
        {"offscreen", ":1", nullptr, false}, {"dummy", ":1", nullptr, false},
        {"x11", ":1", nullptr, true},
    };
    for (const DisplayCase& c : cases) {
        EnvGuard env;
        env.set("SDL_VIDEODRIVER", c.driver);
        env.set("DISPLAY", c.display);
        env.set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(Window::DisplayAvailable(), c.available)
            << (c.driver ? c.driver : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.wayland ? c.wayland : "-");
    }
}

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        CW_REQUIRE_GL();
        window = testing::SharedWindow();
        std::vector<InputEvent> drain;
        window->PollEvents(drain);
        windowId = SDL_GetWindowID(window->handle());
    }

    std::vector<InputEvent> pump(std::initializer_list<SDL_Event> events, bool focus = false) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        std::vector<InputEvent> out;
        keepRunning = window->PollEvents(out);
        // Drop whatever the window system adds on its own (exposure, focus).
        std::erase_if(out, [focus](const InputEvent& e) {
            return e.type == InputEventType::Resize ||
                   (!focus &&
                    (e.type == InputEventType::FocusLost || e.type == InputEventType::FocusGained));
        });
        return out;
    }

    SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        return e;
    }

    Window* window = nullptr;
    Uint32 windowId = 0;
    bool keepRunning = true;
};

TEST_F(WindowEvents, MouseButtonsBecomePointersInDrawablePixels) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    move.motion.state = 0;
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    const auto events =
        pump({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
              mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), move, fromTouch});
    const float s = window->pixelScale();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].pointerId, kMouseLeft);
    EXPECT_FALSE(events[0].touch);
    EXPECT_EQ(events[0].position, glm::vec2(10, 20) * s);
    EXPECT_EQ(events[1].type, InputEventType::PointerUp);
    EXPECT_EQ(events[1].pointerId, kMouseRight);
    EXPECT_EQ(events[2].type, InputEventType::PointerMove);
    EXPECT_EQ(events[2].pointerId, kMouseLeft);
    EXPECT_EQ(events[2].position, glm::vec2(30, 40) * s);
    EXPECT_TRUE(keepRunning);
}

TEST_F(WindowEvents, FingersGetSmallIdsThatAreReusedAfterLifting) {
    const glm::vec2 size(window->drawableSize());
    const auto events =
        pump({finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f),
              finger(SDL_FINGERMOTION, 902, 0.2f, 0.1f), finger(SDL_FINGERUP, 901, 0.5f, 0.3f),
              finger(SDL_FINGERDOWN, 903, 0.9f, 0.9f),
              finger(SDL_FINGERMOTION, 777, 0.9f, 0.9f)});  // never landed
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_TRUE(events[0].touch);
    EXPECT_EQ(events[0].position, glm::vec2(0.5f, 0.25f) * size);
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].type, InputEventType::PointerMove);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_EQ(events[3].type, InputEventType::PointerUp);
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_EQ(events[4].type, InputEventType::PointerDown);
    EXPECT_EQ(events[4].pointerId, 0);
    pump({finger(SDL_FINGERUP, 902, 0, 0), finger(SDL_FINGERUP, 903, 0, 0)});
}

TEST_F(WindowEvents, KeysCarrySdlNames) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    down.key.repeat = 1;
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_LEFT;
    const auto events = pump({down, up});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::KeyDown);
    EXPECT_EQ(events[0].key, "Space");
    EXPECT_TRUE(events[0].repeat);
    EXPECT_EQ(events[1].type, InputEventType::KeyUp);
    EXPECT_EQ(events[1].key, "Left");
}

TEST_F(WindowEvents, GamepadAxesAreNormalised) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = -32768;
    axis.caxis.which = 3;
    SDL_Event trigger = axis;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    trigger.caxis.value = 16384;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    const auto events = pump({axis, trigger, button});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::GamepadAxis);
    EXPECT_EQ(events[0].control, "leftx");
    EXPECT_EQ(events[0].gamepad, 3);
    EXPECT_FLOAT_EQ(events[0].value, -1.0f);
    EXPECT_EQ(events[1].control, "righttrigger");
    EXPECT_NEAR(events[1].value, 0.5f, 1e-3f);
    EXPECT_EQ(events[2].type, InputEventType::GamepadButtonDown);
    EXPECT_EQ(events[2].control, "a");
}

TEST_F(WindowEvents, CloseRequestIsReportedOncePerPoll) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = windowId;
    const auto events = pump({close, quit});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Quit);
    EXPECT_FALSE(keepRunning);
    EXPECT_TRUE(pump({}).empty());
    EXPECT_TRUE(keepRunning);
}

// Focus and, in a browser, the page's visibility: each change the game must hear is one event.
TEST_F(WindowEvents, FocusAndVisibilityChangesBecomeFocusEvents) {
    const auto windowEvent = [this](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = windowId;
        return e;
    };
    const auto events =
        pump({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
              windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN),
              windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MOVED)},
             true);
    std::vector<InputEventType> types;
    for (const auto& e : events) types.push_back(e.type);
    using T = InputEventType;
    EXPECT_EQ(types, (std::vector<T>{T::FocusLost, T::FocusGained, T::FocusLost, T::FocusGained,
                                     T::FocusLost}));
}

TEST(WindowContext, OffersOpenGl33Core) {
    CW_REQUIRE_GL();
    Window* window = testing::SharedWindow();
    EXPECT_TRUE(window->isOffscreen());
    EXPECT_GE(window->drawableSize().x, 320);
    EXPECT_GE(window->drawableSize().y, 180);
    EXPECT_FALSE(window->glVersion().empty());
    std::cout << "[ info ] video driver " << window->videoDriver() << ", GL " << window->glVersion()
              << "\n";
}

TEST_F(WindowEvents, WheelNotchesCountAwayFromThePlayerWhicheverWayTheSystemScrolls) {
    auto wheel = [this](int y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.which = which;
        return e;
    };
    const auto events = pump({wheel(2, SDL_MOUSEWHEEL_NORMAL), wheel(1, SDL_MOUSEWHEEL_FLIPPED),
                              wheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(events.size(), 2u);  // a touchpad's emulated wheel from a touch is left out
    EXPECT_EQ(events[0].type, InputEventType::Wheel);
    EXPECT_EQ(events[0].value, 2.0f);
    EXPECT_EQ(events[1].value, -1.0f);
}

TEST(SoftwareRasteriser, IsToldByTheRendererString) {
    struct Case {
        const char* glVersion;
        bool software;
    } const cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits)", true},
        // A browser: the masked renderer, then the unmasked one the window adds.
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium)) / WebKit WebGL / ANGLE (Google, "
         "Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"4.6 (Core Profile) Mesa 23.1 / AMD Radeon RX 6600 (radeonsi, navi23)", false},
        {"OpenGL ES 3.0 (WebGL 2.0) / WebKit WebGL / ANGLE (Apple, ANGLE Metal Renderer: Apple "
         "A15 GPU, Unspecified Version)",
         false},
        {"OpenGL ES 3.0 (WebGL 2.0) / WebKit WebGL", false},  // masked: nothing to go by
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRasteriser(c.glVersion), c.software) << c.glVersion;
}

}  // namespace
}  // namespace cw::render
