#include "ads/mediation_initialization.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

MediationInitialization* MediationInitialization::Instance = nullptr;

CW_REFLECT(MediationInitialization, "MediationInitialization") {
    r.field("shouldInitializeMediation", &MediationInitialization::shouldInitializeMediation)
        .field("isMediationInitialized", &MediationInitialization::isMediationInitialized);
    r.op("InitializeAdmobMediation", &MediationInitialization::InitializeAdmobMediation)
        .op("initializeAdController", &MediationInitialization::initializeAdController);
}

MediationInitialization::MediationInitialization() { Instance = this; }

MediationInitialization::~MediationInitialization() {
    if (Instance == this) Instance = nullptr;
}

void MediationInitialization::Awake() {
    Instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void MediationInitialization::InitializeAdmobMediation() {
    cw::Log::Write("------Initializing Admob------");
}
