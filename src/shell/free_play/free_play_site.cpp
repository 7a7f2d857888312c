#include "shell/free_play/free_play_site.h"

#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/ui/show.h"
#include "platform/vehicles/tracked_vehicle.h"
#include "platform/vehicles/wheeled_vehicle.h"
#include "shell/machine_recovery.h"

namespace {

std::vector<std::string> SplitTypes(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

cw::GameObject* At(const std::vector<cw::GameObject*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void LoadScene(const std::string& name) {
    if (cw::World* w = cw::World::Current()) w->LoadScene(name);
}

}  // namespace

void FreePlaySite::Start() {
    // Every machine starts parked; the first one driven is the one the data names.
    for (int i = 0; i < machineCount(); ++i) listen(i, false);
    const int first = current >= 1 && current <= machineCount() ? current : 1;
    current = 0;
    Pick(first);
}

void FreePlaySite::listen(int index, bool driven) {
    cw::GameObject* machine = At(machines, index);
    if (!machine) return;
    const std::vector<std::string> types =
        SplitTypes(index < static_cast<int>(controllers.size()) ? controllers[index] : "");
    for (cw::Component* c : machine->GetComponentsInChildren<cw::Component>(true)) {
        bool listed = false;
        for (const std::string& t : types) listed = listed || c->typeInfo().name == t;
        if (!listed) continue;
        if (auto* car = dynamic_cast<cw::WheeledVehicle*>(c)) {
            car->canControl = driven;
        } else if (auto* tank = dynamic_cast<cw::TrackedVehicle*>(c)) {
            tank->canControl = driven;
        } else {
            c->setEnabled(driven);
        }
    }
    if (!driven) cw::Show(At(views, index), false);
}

void FreePlaySite::Pick(int number) {
    if (number < 1 || number > machineCount()) return;
    const int was = current - 1;
    if (was >= 0 && was != number - 1) listen(was, false);
    // The panel of the machine left goes first: two machines may share one.
    for (int i = 0; i < machineCount(); ++i)
        if (i != number - 1) cw::Show(At(panels, i), false);
    current = number;
    listen(number - 1, true);
    cw::Show(At(panels, number - 1), true);
    cw::Show(At(views, number - 1), true);
    cw::Show(pnPicker, false);
    cw::Show(overview, false);
    // A machine the data gives no label is named by its number in the log only.
    const bool labelled = current - 1 < static_cast<int>(labels.size());
    if (machineText)
        if (auto* t = machineText->GetComponent<cw::Text>())
            t->text = labelled ? labels[current - 1] : "";
    cw::Log::Write("Free play: driving " +
                   (labelled ? labels[current - 1] : std::to_string(current)));
}

void FreePlaySite::btn_machines() {
    const bool open = !(pnPicker && pnPicker->activeSelf());
    cw::Show(pnPicker, open);
    // The site from above while the picker is up: the driven machine's camera makes way.
    cw::Show(overview, open);
    cw::Show(At(views, current - 1), !open);
    cw::Show(At(panels, current - 1), !open);
}

void FreePlaySite::btn_pause() {
    cw::Show(pnGamePlay, false);
    cw::Show(pnPicker, false);
    cw::Show(pnPause, true);
    cw::Time::setTimeScale(0);
}

void FreePlaySite::btn_resume() {
    cw::Time::setTimeScale(1);
    cw::Show(pnPause, false);
    cw::Show(pnGamePlay, true);
    if (overview && overview->activeSelf()) btn_machines();
}

void FreePlaySite::btn_reset() {
    cw::Time::setTimeScale(1);
    LoadScene("FreePlay");
}

void FreePlaySite::btn_MainMenu() {
    cw::Time::setTimeScale(1);
    LoadScene("MainMenu");
}

void FreePlaySite::RecoverPlayer() {
    cw::GameObject* machine = At(machines, current - 1);
    if (!machine || !machine->transform()->parent()) return;
    cw::GameObject* pad = machine->transform()->parent()->gameObject();
    for (MachineRecovery* recovery : pad->GetComponentsInChildren<MachineRecovery>()) {
        if (recovery->machine != machine) continue;
        recovery->Recover();
        return;
    }
}

CW_REFLECT(FreePlaySite, "FreePlaySite") {
    r.field("labels", &FreePlaySite::labels)
        .field("machines", &FreePlaySite::machines)
        .field("panels", &FreePlaySite::panels)
        .field("views", &FreePlaySite::views)
        .field("controllers", &FreePlaySite::controllers)
        .field("pnGamePlay", &FreePlaySite::pnGamePlay)
        .field("pnPause", &FreePlaySite::pnPause)
        .field("pnPicker", &FreePlaySite::pnPicker)
        .field("overview", &FreePlaySite::overview)
        .field("machineText", &FreePlaySite::machineText)
        .field("current", &FreePlaySite::current);
    r.op("Pick", &FreePlaySite::Pick)
        .op("btn_machines", &FreePlaySite::btn_machines)
        .op("btn_pause", &FreePlaySite::btn_pause)
        .op("btn_resume", &FreePlaySite::btn_resume)
        .op("btn_reset", &FreePlaySite::btn_reset)
        .op("btn_MainMenu", &FreePlaySite::btn_MainMenu)
        .op("RecoverPlayer", &FreePlaySite::RecoverPlayer);
}
