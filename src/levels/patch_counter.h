#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"

namespace cw {
class AudioSource;
class Text;
}  // namespace cw

// Whether a gravel patch shows its poured cement (its first child), and whether it is finished
// (its own surface, shown once the roller has passed).
bool CementShows(const cw::GameObject& patch);
bool PatchFinished(const cw::GameObject& patch);

// The paving job's tally of gravel patches, shown as "Poured 1/3" on a text of the play panel
// while the level's group is active: a patch counts once its poured cement is shown or, with
// `rolled`, once its finished surface is. The level is won 2 s after the last one counts.
class PatchCounter : public cw::Behaviour {
    CW_COMPONENT(PatchCounter, cw::Behaviour)
public:
    static constexpr float kWinDelay = 2;

    std::vector<cw::GameObject*> patches;  // each tagged "BajriPatches"
    bool rolled = false;
    cw::Text* label = nullptr;
    std::string prefix = "Poured ";
    cw::Asset doneClip;  // played each time the count rises
    bool won = false;    // the win has been reported

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int done() const;

private:
    int counted_ = -1;  // the count last shown; -1 before the first frame
    cw::AudioSource* doneSound_ = nullptr;
};
