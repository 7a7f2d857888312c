#include "platform/ui/rect_transform.h"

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

Rect RectTransform::WorldRect() const {
    // The parent's rectangle: another rect transform, or the canvas's screen rectangle.
    Rect parentRect;
    GameObject* o = gameObject();
    Transform* p = o->transform()->parent();
    const Canvas* ownCanvas = o->GetComponent<Canvas>();
    if (ownCanvas) {
        return ownCanvas->CanvasRect(o->world().GetSystem<UiSystem>().screenSize());
    }
    if (p) {
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) {
            parentRect = prt->WorldRect();
        } else if (auto* pc = p->gameObject()->GetComponent<Canvas>()) {
            parentRect = pc->CanvasRect(o->world().GetSystem<UiSystem>().screenSize());
        }
    }
    const float minX = parentRect.x + anchorMin.x * parentRect.width;
    const float maxX = parentRect.x + anchorMax.x * parentRect.width;
    const float minY = parentRect.y + anchorMin.y * parentRect.height;
    const float maxY = parentRect.y + anchorMax.y * parentRect.height;
    Rect r;
    r.width = (maxX - minX) + sizeDelta.x;
    r.height = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus the anchored position.
    const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    r.x = refX - pivot.x * r.width;
    r.y = refY - pivot.y * r.height;
    return r;
}

}  // namespace cw
