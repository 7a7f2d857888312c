#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/slider.h"

namespace cw {

Canvas* UiSystem::canvasOf(const GameObject& object) const {
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UiSystem::ScreenRect(const GameObject& object) const {
    const Canvas* canvas = canvasOf(object);
    const auto* rt = object.GetComponent<RectTransform>();
    if (!canvas || !rt) return {};
    const Rect r = rt->WorldRect();
    const float s = canvas->ScaleFactor(screen_);
    // Canvas units, y up → pixels, y down.
    return Rect{r.x * s, screen_.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

void UiSystem::SetSafeInsets(const ScreenInsets& insets) {
    // An infinite inset would leave no screen at all and put the layout's origin at infinity.
    const auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    insets_ = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

ScreenShape UiSystem::Shape() const {
    if (screen_.y > screen_.x) return ScreenShape::Portrait;
    return screen_.y / pixelsPerPoint_ < kPhoneShortSide ? ScreenShape::PhoneLandscape
                                                         : ScreenShape::Landscape;
}

Rect UiSystem::SafeRect() const {
    return Rect{insets_.left, insets_.top, std::max(screen_.x - insets_.left - insets_.right, 0.0f),
                std::max(screen_.y - insets_.top - insets_.bottom, 0.0f)};
}

float UiSystem::CanvasScale(const GameObject& object) const {
    const Canvas* canvas = canvasOf(object);
    if (!canvas) return 1.0f;
    const auto* rt = object.GetComponent<RectTransform>();
    const Vec2 gain = rt ? rt->WorldScale() : Vec2(1.0f);
    return canvas->ScaleFactor(screen_) * std::min(gain.x, gain.y);
}

float UiSystem::GroupAlpha(const GameObject& object) const {
    float a = 1;
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool UiSystem::raycastable(const Graphic& g) const {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    for (const Transform* t = g.transform(); t; t = t->parent()) {
        if (auto* grp = t->gameObject()->GetComponent<CanvasGroup>()) {
            if (!grp->blocksRaycasts || grp->alpha <= 0) return false;
        }
    }
    return true;
}

std::vector<Graphic*> UiSystem::DrawOrder() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : canvases) {
        for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>()) {
            if (!g->isActiveAndEnabled() || canvasOf(*g->gameObject()) != c) continue;
            out.push_back(g);
        }
    }
    return out;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
    const auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (raycastable(*g) && ScreenRect(*g->gameObject()).Contains(screen)) return g;
    }
    return nullptr;
}

GameObject* UiSystem::handlerFor(Graphic* hit) const {
    if (!hit) return nullptr;
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!c->isBehaviour()) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            if (b->handlesPointer() && b->isActiveAndEnabled()) {
                // A non-interactable canvas group swallows the press.
                for (Transform* g = t; g; g = g->parent())
                    if (auto* grp = g->gameObject()->GetComponent<CanvasGroup>();
                        grp && !grp->interactable)
                        return nullptr;
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

namespace {
template <class F>
void forPointerBehaviours(GameObject& o, F&& f) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto& c = o.components()[i];
        if (!c->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c.get());
        if (b->handlesPointer() && b->isActiveAndEnabled()) f(*b);
    }
}
}  // namespace

bool UiSystem::PointerDown(const PointerEvent& e) {
    GameObject* target = handlerFor(Raycast(e.screen));
    if (!target) return false;
    pressed_[e.pointerId] = target;
    forPointerBehaviours(*target, [&](Behaviour& b) { b.OnPointerDown(e); });
    return true;
}

void UiSystem::PointerMove(const PointerEvent& e) {
    auto it = pressed_.find(e.pointerId);
    if (it == pressed_.end()) return;
    forPointerBehaviours(*it->second, [&](Behaviour& b) { b.OnDrag(e); });
}

void UiSystem::PointerUp(const PointerEvent& e) {
    auto it = pressed_.find(e.pointerId);
    if (it == pressed_.end()) return;
    GameObject* target = it->second;
    pressed_.erase(it);
    forPointerBehaviours(*target, [&](Behaviour& b) { b.OnPointerUp(e); });
    // A click needs the release over the same control.
    if (handlerFor(Raycast(e.screen)) == target)
        if (auto* button = target->GetComponent<Button>()) button->Click();
}

bool UiSystem::PressObject(GameObject& object, int pointerId) {
    const Vec2 centre = ScreenRect(object).center();
    if (handlerFor(Raycast(centre)) != &object) return false;
    PointerDown({pointerId, centre});
    if (onObjectAction) onObjectAction(ObjectAction::Press, object, pointerId);
    return true;
}

bool UiSystem::ReleaseObject(GameObject& object, int pointerId) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end() || it->second != &object) return false;
    PointerUp({pointerId, ScreenRect(object).center()});
    if (onObjectAction) onObjectAction(ObjectAction::Release, object, pointerId);
    return true;
}

bool UiSystem::Reachable(const GameObject& object) const {
    return handlerFor(Raycast(ScreenRect(object).center())) == &object;
}

std::vector<GameObject*> UiSystem::reachableButtons() const {
    std::vector<GameObject*> out;
    const auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = (*it)->gameObject();
        auto* button = o->GetComponent<Button>();
        if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
        if (std::find(out.begin(), out.end(), o) == out.end() && Reachable(*o)) out.push_back(o);
    }
    return out;
}

GameObject* UiSystem::Focused() const {
    const auto buttons = reachableButtons();
    if (focused_ && std::find(buttons.begin(), buttons.end(), focused_) != buttons.end())
        return focused_;
    // The first one laid out in its panel wins, so a panel may mark a second choice for when the
    // first is hidden (the last level's complete panel has no Next).
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->GetComponent<Button>()->defaultFocus) return *it;
    return nullptr;
}

bool UiSystem::Command(const std::string& command) {
    if (command == "submit") {
        GameObject* o = Focused();
        return o && ClickObject(*o);
    }
    if (command == "next" || command == "previous") {
        // Only a screen that offers a focus (a menu, a dialog) is walked: in play the keys drive.
        GameObject* current = Focused();
        if (!current) return false;
        auto buttons = reachableButtons();
        std::sort(buttons.begin(), buttons.end(), [this](GameObject* a, GameObject* b) {
            const Vec2 pa = ScreenRect(*a).center(), pb = ScreenRect(*b).center();
            return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
        });
        const auto at = std::find(buttons.begin(), buttons.end(), current) - buttons.begin();
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        focused_ = buttons[static_cast<size_t>((at + (command == "next" ? 1 : n - 1)) % n)];
        return true;
    }
    for (GameObject* o : reachableButtons())
        if (o->GetComponent<Button>()->command == command) return ClickObject(*o);
    return false;
}

bool UiSystem::ClickObject(GameObject& object) {
    constexpr int kScriptPointer = 1000;
    if (!PressObject(object, kScriptPointer)) return false;
    return ReleaseObject(object, kScriptPointer);
}

void UiSystem::OnObjectDestroyed(GameObject& object) {
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        it = it->second == &object ? pressed_.erase(it) : std::next(it);
    }
    if (focused_ == &object) focused_ = nullptr;
}

}  // namespace cw
