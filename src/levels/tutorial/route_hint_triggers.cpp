#include "levels/tutorial/route_hint_triggers.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/show.h"

using cw::Show;

bool RouteHintTrigger::isTruck(const cw::Collider& other) const {
    return other.gameObject() && other.gameObject()->CompareTag(otherTag);
}

void RouteHintTrigger::OnTriggerEnter(cw::Collider& other) {
    if (!isTruck(other)) return;
    reached = true;
    truckEntered();
}

void RouteHintTrigger::OnTriggerExit(cw::Collider& other) {
    if (isTruck(other)) truckLeft();
}

void BrakeTutorialScript::hintStart() { Show(Brak_tut, false); }
void BrakeTutorialScript::truckEntered() { Show(Brak_tut, true); }

void LeftTutorialTrigger::hintStart() { Show(left_tut, false); }
void LeftTutorialTrigger::truckEntered() { Show(left_tut, true); }

void MoveRightTriggerScript::hintStart() { Show(Rigt_tut, false); }
void MoveRightTriggerScript::truckEntered() { Show(Rigt_tut, true); }
void MoveRightTriggerScript::truckLeft() { Show(Arrow1, false); }

void ReverseTutorialtrigger::hintStart() { Show(Revers_tut, false); }
void ReverseTutorialtrigger::truckEntered() { Show(Revers_tut, true); }

void OffPointingArrow::truckLeft() { Show(Arrow, false); }

CW_REFLECT(RouteHintTrigger, "RouteHintTrigger") {
    r.field("otherTag", &RouteHintTrigger::otherTag).field("reached", &RouteHintTrigger::reached);
}
CW_REFLECT(BrakeTutorialScript, "BrakeTutorialScript") {
    r.field("Brak_tut", &BrakeTutorialScript::Brak_tut);
}
CW_REFLECT(LeftTutorialTrigger, "LeftTutorialTrigger") {
    r.field("left_tut", &LeftTutorialTrigger::left_tut);
}
CW_REFLECT(MoveRightTriggerScript, "MoveRightTriggerScript") {
    r.field("Rigt_tut", &MoveRightTriggerScript::Rigt_tut)
        .field("Arrow1", &MoveRightTriggerScript::Arrow1);
}
CW_REFLECT(ReverseTutorialtrigger, "ReverseTutorialtrigger") {
    r.field("Revers_tut", &ReverseTutorialtrigger::Revers_tut);
}
CW_REFLECT(OffPointingArrow, "OffPointingArrow") { r.field("Arrow", &OffPointingArrow::Arrow); }
