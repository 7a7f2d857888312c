#include "shell/machine_recovery.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/level_manager.h"

CW_REFLECT(MachineRecovery, "MachineRecovery") {
    r.field("machine", &MachineRecovery::machine)
        .field("areaMin", &MachineRecovery::areaMin)
        .field("areaMax", &MachineRecovery::areaMax)
        .field("home", &MachineRecovery::home)
        .field("message", &MachineRecovery::message)
        .field("messageSeconds", &MachineRecovery::messageSeconds)
        .field("warning", &MachineRecovery::warning)
        .field("warnDistance", &MachineRecovery::warnDistance)
        .field("levelManager", &MachineRecovery::levelManager)
        .field("recoveries", &MachineRecovery::recoveries)
        .field("warnings", &MachineRecovery::warnings)
        .field("messageLeft", &MachineRecovery::messageLeft)
        .field("warned", &MachineRecovery::warned);
    r.op("Recover", &MachineRecovery::Recover);
}

void MachineRecovery::Start() {
    if (!levelManager) levelManager = gameObject()->world().FindObjectOfType<LevelManager>();
    if (message) message->SetActive(false);
    if (warning) warning->SetActive(false);
}

void MachineRecovery::OnDisable() {
    // The warning and message are shared by every level's guard: one leaving play takes its own
    // down.
    if (warned) ShowWarning(false);
    if (messageLeft > 0 && message) message->SetActive(false);
    messageLeft = 0;
}

bool MachineRecovery::Outside(const cw::Vec3& p) const {
    return p.x < areaMin.x || p.x > areaMax.x || p.y < areaMin.y || p.y > areaMax.y ||
           p.z < areaMin.z || p.z > areaMax.z;
}

bool MachineRecovery::NearEdge(const cw::Vec3& p) const {
    if (Outside(p)) return false;
    return p.x < areaMin.x + warnDistance || p.x > areaMax.x - warnDistance ||
           p.z < areaMin.z + warnDistance || p.z > areaMax.z - warnDistance ||
           p.y > areaMax.y - warnDistance;
}

bool MachineRecovery::InPlay() const { return machine && machine->activeInHierarchy(); }

void MachineRecovery::ShowWarning(bool show) {
    if (show && !warned) {
        ++warnings;
        cw::Log::Write("Machine near the edge");
    }
    warned = show;
    if (warning) warning->SetActive(show);
}

void MachineRecovery::FixedUpdate() {
    // Checked every physics step, so a fast machine is caught within one step of leaving.
    if (!InPlay()) {
        if (warned) ShowWarning(false);
        return;
    }
    const cw::Vec3 p = machine->transform()->position();
    if (Outside(p)) {
        Recover();
        return;
    }
    const bool near = NearEdge(p);
    if (near != warned) ShowWarning(near);
}

void MachineRecovery::Update() {
    if (messageLeft <= 0) return;
    messageLeft -= cw::Time::deltaTime();
    if (messageLeft <= 0 && message) message->SetActive(false);
}

void MachineRecovery::Recover() {
    if (!machine) return;
    if (home) {
        LevelManager::PutAtRest(*machine, *home->transform());
    } else if (!levelManager || !levelManager->PutOnSpawn(*machine)) {
        return;
    }
    ++recoveries;
    cw::Log::Write("Machine recovered");
    if (warned) ShowWarning(false);
    if (message) message->SetActive(true);
    messageLeft = messageSeconds;
}
