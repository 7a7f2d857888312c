#include "ads/plugin_references_script.h"

PluginReferencesScript* PluginReferencesScript::Instance = nullptr;

CW_REFLECT(PluginReferencesScript, "PluginReferencesScript") {
    r.field("AdControllerPrefab", &PluginReferencesScript::AdControllerPrefab)
        .field("MainDispatcherPrefab", &PluginReferencesScript::MainDispatcherPrefab)
        .field("threshholdTime", &PluginReferencesScript::threshholdTime);
}

PluginReferencesScript::PluginReferencesScript() { Instance = this; }

PluginReferencesScript::~PluginReferencesScript() {
    if (Instance == this) Instance = nullptr;
}

void PluginReferencesScript::Awake() { Instance = this; }
