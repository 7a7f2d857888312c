#include "platform/ui/fit_in_parent.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(FitInParent, "FitInParent") {
    r.field("margin", &FitInParent::margin).field("rewrap", &FitInParent::rewrap);
    r.op("Fit", &FitInParent::Fit);
}

namespace {

// The largest factor (at most 1) by which the span [pivot - below, pivot + above] can be scaled
// about `pivot` and stay within [lo, hi].
float Room(float pivot, float below, float above, float lo, float hi) {
    float k = 1;
    if (below > 0) k = std::min(k, (pivot - lo) / below);
    if (above > 0) k = std::min(k, (hi - pivot) / above);
    return k;
}

}  // namespace

void FitInParent::Fit() {
    auto* rect = GetComponent<RectTransform>();
    Transform* parent = transform()->parent();
    if (!rect || !parent) return;
    // The parent's rectangle in its layout units: the fit must not depend on scales above.
    Rect room;
    if (auto* parentRect = parent->gameObject()->GetComponent<RectTransform>()) {
        room = parentRect->Frame().layout;
    } else if (auto* canvas = parent->gameObject()->GetComponent<Canvas>()) {
        room = gameObject()->world().GetSystem<UiSystem>().LayoutRect(*canvas);
    } else {
        return;
    }
    if (!authoredSize_) authoredSize_ = rect->sizeDelta;
    if (rewrap) rect->sizeDelta = *authoredSize_;
    else transform()->setLocalScale(Vec3(1, 1, transform()->localScale().z));

    const Rect own = rect->Frame().layout;
    const float lo_x = room.x + margin, hi_x = room.x + room.width - margin;
    const float lo_y = room.y + margin, hi_y = room.y + room.height - margin;
    const float px = own.x + rect->pivot.x * own.width;
    const float py = own.y + rect->pivot.y * own.height;
    const float kx = Room(px, px - own.x, own.x + own.width - px, lo_x, hi_x);
    if (rewrap) {
        // Narrower by what does not fit; the height stays (text may grow downwards).
        if (kx < 1) rect->sizeDelta.x -= own.width * (1 - std::max(kx, 0.0f));
        return;
    }
    const float ky = Room(py, py - own.y, own.y + own.height - py, lo_y, hi_y);
    const float k = std::clamp(std::min(kx, ky), 0.1f, 1.0f);
    transform()->setLocalScale(Vec3(k, k, transform()->localScale().z));
}

}  // namespace cw
