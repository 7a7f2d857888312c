#include "ads/mediation_initialization.h"

#include <memory>

#include "ads/admob_ad_listener.h"
#include "platform/ads/ad_sdk.h"
#include "platform/core/context.h"
#include "platform/services/dispatcher.h"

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
    if (!shouldInitializeMediation) {
        Initialized();
        return;
    }
    cw::Context& context = gameObject()->world().context();
    // The dispatcher before the SDK: services go newest first, so the worker stops first.
    cw::MainThreadDispatcher& dispatcher = context.Get<cw::MainThreadDispatcher>();
    std::weak_ptr<MediationInitialization*> alive = alive_;
    // The completion arrives on the SDK's worker; it reads the listener and the ads manager,
    // which are main-thread state, so it is handed over whole.
    context.Get<cw::ads::AdSdk>().Initialize(
        [&dispatcher, alive](const cw::ads::InitializationStatus& status) {
            dispatcher.Enqueue([alive, status] {
                if (auto self = alive.lock()) (*self)->OnInitialized(status);
            });
        });
}

void MediationInitialization::OnInitialized(const cw::ads::InitializationStatus& status) {
    for (const auto& [name, adapter] : status) {
        if (adapter.state == cw::ads::AdapterState::Ready) {
            cw::Log::Write("Adapter: " + name + "  ready.");
            isMediationInitialized = true;
        } else {
            cw::Log::Write("Adapter: " + name + " not ready.");
        }
    }
    if (isMediationInitialized) Initialized();
}

void MediationInitialization::Initialized() {
    if (auto* listener = gameObject()->GetComponent<AdmobAdListener>()) listener->loadAds();
    cw::Log::Write("------Admob Initialized Successful------");
}
