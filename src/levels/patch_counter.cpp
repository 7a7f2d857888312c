#include "levels/patch_counter.h"

#include "levels/level_report.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/graphics.h"

CW_REFLECT(PatchCounter, "PatchCounter") {
    r.field("patches", &PatchCounter::patches)
        .field("rolled", &PatchCounter::rolled)
        .field("label", &PatchCounter::label)
        .field("prefix", &PatchCounter::prefix)
        .field("doneClip", &PatchCounter::doneClip)
        .field("won", &PatchCounter::won);
}

bool CementShows(const cw::GameObject& patch) {
    return patch.transform()->childCount() > 0 &&
           patch.transform()->GetChild(0)->gameObject()->activeSelf();
}

bool PatchFinished(const cw::GameObject& patch) {
    const auto* surface = patch.GetComponent<cw::MeshRenderer>();
    return surface && surface->enabled();
}

int PatchCounter::done() const {
    int n = 0;
    for (const cw::GameObject* patch : patches)
        if (patch) n += rolled ? PatchFinished(*patch) : CementShows(*patch);
    return n;
}

void PatchCounter::OnEnable() {
    if (label) label->gameObject()->SetActive(true);
    Update();
}

void PatchCounter::OnDisable() {
    if (label) label->gameObject()->SetActive(false);
}

void PatchCounter::Update() {
    const int n = done();
    const int all = static_cast<int>(patches.size());
    if (label) label->SetFormatted(prefix + "{0}/{1}", {std::to_string(n), std::to_string(all)});
    if (counted_ >= 0 && n > counted_ && !doneClip.empty()) {
        if (!doneSound_) {
            doneSound_ = gameObject()->AddComponent<cw::AudioSource>();
            doneSound_->clip = doneClip;
        }
        doneSound_->Play();
    }
    counted_ = n;
    if (!won && all > 0 && n == all) {
        won = true;
        StartCoroutine(level_report::CompleteAfter(kWinDelay));
    }
}
