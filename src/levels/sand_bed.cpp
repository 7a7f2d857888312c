#include "levels/sand_bed.h"

#include <algorithm>
#include <cmath>

#include "levels/level_report.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphics.h"

CW_REFLECT(SandBed, "SandBed") {
    r.field("needed", &SandBed::needed)
        .field("landed", &SandBed::landed)
        .field("pile", &SandBed::pile)
        .field("load", &SandBed::load)
        .field("label", &SandBed::label)
        .field("prefix", &SandBed::prefix);
}

float SandBed::filled() const {
    return needed > 0 ? std::min(1.0f, static_cast<float>(landed) / static_cast<float>(needed))
                      : 1.0f;
}

void SandBed::Start() {
    if (pile) pileScale_ = pile->transform()->localScale();
    if (load) loadScale_ = load->transform()->localScale();
    show();
}

void SandBed::OnEnable() {
    if (label) label->gameObject()->SetActive(true);
}

void SandBed::OnDisable() {
    if (label) label->gameObject()->SetActive(false);
}

void SandBed::OnParticleCollision(cw::GameObject& /*other*/) {
    if (landed >= needed) return;
    ++landed;
    show();
    if (landed == needed) StartCoroutine(level_report::CompleteAfter(2));
}

void SandBed::show() {
    const float f = filled();
    if (pile) {
        pile->SetActive(f > 0);
        // A heap spreads as it grows: height and width both follow the volume's cube root.
        const float s = std::cbrt(f);
        pile->transform()->setLocalScale(pileScale_ * std::max(s, 0.01f));
    }
    if (load) {
        load->SetActive(f < 1);
        load->transform()->setLocalScale(
            {loadScale_.x, loadScale_.y * std::max(1 - f, 0.01f), loadScale_.z});
    }
    if (label) label->SetFormatted(prefix + "{0}%", {std::to_string(static_cast<int>(f * 100))});
}
