#include "app/window_input.h"

#include <cmath>
#include <optional>

#include "app/key_routing.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/input/input_bindings.h"
#include "platform/input/screen_gestures.h"
#include "platform/services/app_presence.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/ui_system.h"

namespace cw::app {
namespace {

// Routes window events to the UI, the key and pad mapping, and the window itself.
class EventRouter {
public:
    explicit EventRouter(World& world) : world_(world) {}

    // Returns false when the player closed the window.
    bool Route(const std::vector<render::InputEvent>& events) {
        using T = render::InputEventType;
        auto& ui = world_.GetSystem<UiSystem>();
        auto& gestures = world_.GetSystem<ScreenGestures>();
        auto& axes = world_.GetSystem<Axes>();
        auto& bindings = world_.GetSystem<InputBindings>();
        InputMap* map = bindings.map();
        for (const auto& e : events) {
            const PointerEvent p{e.pointerId, e.position};
            if (const auto kind = KindOf(e)) bindings.Used(*kind);
            switch (e.type) {
                // A press no control takes is a gesture on the open screen (turning a view).
                case T::PointerDown:
                    world_.QueueEvent([&ui, &gestures, p] {
                        if (!ui.PointerDown(p)) gestures.PointerDown(p);
                    });
                    break;
                case T::PointerMove:
                    world_.QueueEvent([&ui, &gestures, p] {
                        ui.PointerMove(p);
                        gestures.PointerMove(p);
                    });
                    break;
                case T::PointerUp:
                    world_.QueueEvent([&ui, &gestures, p] {
                        ui.PointerUp(p);
                        gestures.PointerUp(p);
                    });
                    break;
                case T::Wheel:
                    world_.QueueEvent([&gestures, v = e.value] { gestures.Wheel(v); });
                    break;
                case T::KeyDown:
                    if (e.repeat) break;
                    // The window follows the setting (RunWindowed), so the choice is kept.
                    if (e.key == "F11") {
                        PlayerSettings& settings = PlayerSettings::Current();
                        settings.Set(Setting::Fullscreen, settings.On(Setting::Fullscreen) ? 0 : 1);
                    }
                    RouteKey(world_, e.key, true);
                    break;
                case T::KeyUp: RouteKey(world_, e.key, false); break;
                case T::GamepadButtonDown:
                case T::GamepadButtonUp:
                    RoutePadButton(world_, e.control, e.type == T::GamepadButtonDown);
                    break;
                case T::GamepadAxis:
                    if (map) map->PadAxisMoved(axes, e.control, e.value);
                    break;
                case T::Resize: break;
                case T::FocusLost:
                case T::FocusGained:
                    world_.context().Get<AppPresence>().SetFocused(e.type == T::FocusGained);
                    break;
                case T::Quit: return false;
            }
        }
        return true;
    }

private:
    // What a deliberate use plays with; none for what the player may not have meant (a hover,
    // a key held down repeating, a stick resting off centre).
    static std::optional<InputKind> KindOf(const render::InputEvent& e) {
        using T = render::InputEventType;
        switch (e.type) {
            case T::PointerDown: return e.touch ? InputKind::Touch : InputKind::Mouse;
            case T::Wheel: return InputKind::Mouse;
            case T::KeyDown: return e.repeat ? std::nullopt : std::optional(InputKind::Keyboard);
            case T::GamepadButtonDown: return InputKind::Gamepad;
            case T::GamepadAxis:
                return std::abs(e.value) >= 0.5f ? std::optional(InputKind::Gamepad) : std::nullopt;
            default: return std::nullopt;
        }
    }

    World& world_;
};

}  // namespace

bool RouteWindowEvents(World& world, const std::vector<render::InputEvent>& events) {
    return EventRouter(world).Route(events);
}

}  // namespace cw::app
