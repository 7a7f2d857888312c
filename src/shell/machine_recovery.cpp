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
        .field("message", &MachineRecovery::message)
        .field("messageSeconds", &MachineRecovery::messageSeconds)
        .field("levelManager", &MachineRecovery::levelManager)
        .field("recoveries", &MachineRecovery::recoveries)
        .field("messageLeft", &MachineRecovery::messageLeft);
    r.op("Recover", &MachineRecovery::Recover);
}

void MachineRecovery::Start() {
    if (!levelManager) levelManager = gameObject()->world().FindObjectOfType<LevelManager>();
    if (message) message->SetActive(false);
}

bool MachineRecovery::Outside(const cw::Vec3& p) const {
    return p.x < areaMin.x || p.x > areaMax.x || p.y < areaMin.y || p.y > areaMax.y ||
           p.z < areaMin.z || p.z > areaMax.z;
}

void MachineRecovery::FixedUpdate() {
    // Checked every physics step, so a fast machine is caught within one step of leaving.
    if (machine && Outside(machine->transform()->position())) Recover();
}

void MachineRecovery::Update() {
    if (messageLeft <= 0) return;
    messageLeft -= cw::Time::deltaTime();
    if (messageLeft <= 0 && message) message->SetActive(false);
}

void MachineRecovery::Recover() {
    if (!machine || !levelManager || !levelManager->PutOnSpawn(*machine)) return;
    ++recoveries;
    cw::Log::Write("Machine recovered");
    if (message) message->SetActive(true);
    messageLeft = messageSeconds;
}
