#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/graphics.h"

// The no-video dialog's button: closes the whole dialog.
class NoVideoAlertDialogManager : public cw::Behaviour {
    CW_COMPONENT(NoVideoAlertDialogManager, cw::Behaviour)
public:
    static inline std::string descriptionText;  // nothing sets it

    cw::Text* description = nullptr;

    // Destroys the root of this object's hierarchy.
    void okButtonClicked();
};
