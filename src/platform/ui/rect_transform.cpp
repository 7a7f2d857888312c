#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(RectTransform, "RectTransform") {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
}

RectFrame RectTransform::Frame() const {
    // The parent's frame: another rect transform, or the canvas's screen rectangle.
    RectFrame parent;
    GameObject* o = gameObject();
    Transform* p = o->transform()->parent();
    if (const Canvas* ownCanvas = o->GetComponent<Canvas>()) {
        parent.layout = o->world().GetSystem<UiSystem>().LayoutRect(*ownCanvas);
        return parent;
    }
    if (p) {
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) {
            parent = prt->Frame();
        } else if (auto* pc = p->gameObject()->GetComponent<Canvas>()) {
            parent.layout = o->world().GetSystem<UiSystem>().LayoutRect(*pc);
        }
    }
    const Rect& pr = parent.layout;
    const float minX = pr.x + anchorMin.x * pr.width;
    const float maxX = pr.x + anchorMax.x * pr.width;
    const float minY = pr.y + anchorMin.y * pr.height;
    const float maxY = pr.y + anchorMax.y * pr.height;
    RectFrame f;
    Rect& r = f.layout;
    r.width = (maxX - minX) + sizeDelta.x;
    r.height = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus the anchored position.
    const Vec2 pivotAt(minX + (maxX - minX) * pivot.x + anchoredPosition.x,
                       minY + (maxY - minY) * pivot.y + anchoredPosition.y);
    r.x = pivotAt.x - pivot.x * r.width;
    r.y = pivotAt.y - pivot.y * r.height;
    // Own scale about the pivot (p -> pivot + s (p - pivot)), then the parent's map.
    const Vec3& ls = transform()->localScale();
    const Vec2 s(std::fabs(ls.x), std::fabs(ls.y));
    f.gain = parent.gain * s;
    f.offset = parent.gain * (pivotAt * (Vec2(1.0f) - s)) + parent.offset;
    return f;
}

Rect RectTransform::WorldRect() const {
    const RectFrame f = Frame();
    const Vec2 corner = f.Map({f.layout.x, f.layout.y});
    return Rect{corner.x, corner.y, f.layout.width * f.gain.x, f.layout.height * f.gain.y};
}

}  // namespace cw
