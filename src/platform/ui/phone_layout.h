#pragma once

#include <optional>

#include "platform/core/component.h"

namespace cw {

enum class ScreenShape;  // ui_system.h

// Where an element stands in one arrangement: its anchored position and its size (the
// RectTransform's sizeDelta); either may be left out to keep the scene's.
struct RectPlacement {
    std::optional<Vec2> position;
    std::optional<Vec2> size;
    bool empty() const { return !position && !size; }
};

template <>
struct FieldCodec<RectPlacement> {
    static void Load(RectPlacement& v, const Json& j, LoadContext& ctx);
    static Json Dump(const RectPlacement& v);
};

// Moves its element for a phone. A layout made for a monitor, scaled down to a phone, leaves
// buttons too small for a thumb, and wide panels run past the sides of an upright screen. On a
// phone held sideways and on any upright screen (UiSystem::Shape) the element takes the
// placement given for that shape; on other screens it keeps the one the scene gave it. Applied
// when the shape changes, so turning the phone is followed at once and animations of the
// element in between are left alone.
class PhoneLayout : public Behaviour {
    CW_COMPONENT(PhoneLayout, Behaviour)
public:
    RectPlacement phoneLandscape;
    RectPlacement portrait;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    struct Authored {
        Vec2 position;
        Vec2 size;
    };
    std::optional<Authored> authored_;    // as the scene placed it, before any phone placement
    std::optional<ScreenShape> applied_;  // none before the first Apply
};

}  // namespace cw
