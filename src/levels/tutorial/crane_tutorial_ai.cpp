#include "levels/tutorial/crane_tutorial_ai.h"

#include "platform/ui/show.h"

using cw::Show;

void CraneTutorialAI::Start() {
    Show(BodyRight_tut, true);
    for (cw::GameObject* hint :
         {PulyForward_tut, PulyBackward_tut, BodyLeft_tut, RopeUp_tut, RopeDown_tut})
        Show(hint, false);
}

CW_REFLECT(CraneTutorialAI, "CraneTutorialAI") {
    r.field("BodyLeft_tut", &CraneTutorialAI::BodyLeft_tut)
        .field("BodyRight_tut", &CraneTutorialAI::BodyRight_tut)
        .field("PulyForward_tut", &CraneTutorialAI::PulyForward_tut)
        .field("PulyBackward_tut", &CraneTutorialAI::PulyBackward_tut)
        .field("RopeDown_tut", &CraneTutorialAI::RopeDown_tut)
        .field("RopeUp_tut", &CraneTutorialAI::RopeUp_tut);
}
