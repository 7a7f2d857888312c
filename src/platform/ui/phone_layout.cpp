#include "platform/ui/phone_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(PhoneLayout, "PhoneLayout") {
    r.field("phoneLandscape", &PhoneLayout::phoneLandscape)
        .field("portrait", &PhoneLayout::portrait);
    r.op("Apply", &PhoneLayout::Apply);
}

void FieldCodec<RectPlacement>::Load(RectPlacement& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"position\": [x, y], \"size\": [w, h]}");
    v = {};
    for (auto& [key, value] : j.items()) {
        ScopedJsonPath at(ctx, key);
        if (key != "position" && key != "size") ctx.Fail("unknown key '" + key + "'");
        Vec2 p;
        FieldCodec<Vec2>::Load(p, value, ctx);
        (key == "position" ? v.position : v.size) = p;
    }
}

Json FieldCodec<RectPlacement>::Dump(const RectPlacement& v) {
    Json out = Json::object();
    if (v.position) out["position"] = FieldCodec<Vec2>::Dump(*v.position);
    if (v.size) out["size"] = FieldCodec<Vec2>::Dump(*v.size);
    return out;
}

void PhoneLayout::Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const ScreenShape shape = gameObject()->world().GetSystem<UiSystem>().Shape();
    if (shape == applied_) return;
    applied_ = shape;
    if (!authored_) authored_ = Authored{rect->anchoredPosition, rect->sizeDelta};
    const RectPlacement* placement = shape == ScreenShape::PhoneLandscape ? &phoneLandscape
                                     : shape == ScreenShape::Portrait     ? &portrait
                                                                          : nullptr;
    // Only what some placement moves is put back: the rest may belong to a layout above (a
    // stack that sets the element's height on its screen).
    if (phoneLandscape.position || portrait.position)
        rect->anchoredPosition =
            placement && placement->position ? *placement->position : authored_->position;
    if (phoneLandscape.size || portrait.size)
        rect->sizeDelta = placement && placement->size ? *placement->size : authored_->size;
}

}  // namespace cw
