#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"

// References the ads test panel reads.
class PluginReferencesScript : public cw::Behaviour {
    CW_COMPONENT(PluginReferencesScript, cw::Behaviour)
public:
    static PluginReferencesScript* Instance;

    cw::PrefabRef AdControllerPrefab;    // kept for the panel; nothing instantiates it
    cw::PrefabRef MainDispatcherPrefab;  // kept for the panel; nothing instantiates it
    bool threshholdTime = false;         // set once the ads test panel has been enabled

    PluginReferencesScript();
    ~PluginReferencesScript() override;
    void Awake() override;
};
