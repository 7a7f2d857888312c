#include "levels/delivery_counter.h"

#include "levels/rope_delivery_zones.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"

CW_REFLECT(DeliveryCounter, "DeliveryCounter") {
    r.field("zones", &DeliveryCounter::zones)
        .field("label", &DeliveryCounter::label)
        .field("prefix", &DeliveryCounter::prefix)
        .field("deliveredClip", &DeliveryCounter::deliveredClip);
}

int DeliveryCounter::delivered() const {
    int n = 0;
    for (const cw::GameObject* zone : zones)
        if (const auto* z = zone ? zone->GetComponent<RopeDeliveryZone>() : nullptr)
            n += z->deliveries > 0;
    return n;
}

void DeliveryCounter::OnEnable() {
    if (label) label->gameObject()->SetActive(true);
    Update();
}

void DeliveryCounter::OnDisable() {
    if (label) label->gameObject()->SetActive(false);
}

void DeliveryCounter::Update() {
    const int n = delivered();
    if (label)
        label->SetFormatted(prefix + "{0}/{1}", {std::to_string(n), std::to_string(zones.size())});
    // Only a rise chimes: the count a level opens with (or returns to) is no delivery.
    if (counted_ >= 0 && n > counted_ && !deliveredClip.empty()) {
        if (!deliveredSound_) {
            deliveredSound_ = gameObject()->AddComponent<cw::AudioSource>();
            deliveredSound_->clip = deliveredClip;
        }
        deliveredSound_->Play();
    }
    counted_ = n;
}
