#include "levels/push_zone.h"

#include <algorithm>

#include "levels/level_report.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphics.h"

CW_REFLECT(PushZone, "PushZone") {
    r.field("loadTag", &PushZone::loadTag)
        .field("count", &PushZone::count)
        .field("loads", &PushZone::loads)
        .field("label", &PushZone::label)
        .field("prefix", &PushZone::prefix);
}

int PushZone::inside() const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                          [](const cw::GameObject* o) { return o != nullptr; }));
}

void PushZone::OnEnable() {
    if (label) label->gameObject()->SetActive(true);
    show();
}

void PushZone::OnDisable() {
    if (label) label->gameObject()->SetActive(false);
}

void PushZone::OnTriggerEnter(cw::Collider& other) {
    cw::GameObject* load = other.gameObject();
    if (!load || !load->CompareTag(loadTag)) return;
    if (std::find(loads.begin(), loads.end(), load) == loads.end()) loads.push_back(load);
    show();
    if (!won_ && inside() >= count) {
        won_ = true;
        StartCoroutine(level_report::CompleteAfter(2));
    }
}

void PushZone::OnTriggerExit(cw::Collider& other) {
    loads.erase(std::remove(loads.begin(), loads.end(), other.gameObject()), loads.end());
    show();
}

void PushZone::show() {
    if (label)
        label->SetFormatted(prefix + "{0}/{1}",
                            {std::to_string(std::min(inside(), count)), std::to_string(count)});
}
