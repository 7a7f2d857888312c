#include "ads/no_video_alert_dialog_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

CW_REFLECT(NoVideoAlertDialogManager, "NoVideoAlertDialogManager") {
    r.field("description", &NoVideoAlertDialogManager::description);
    r.op("okButtonClicked", &NoVideoAlertDialogManager::okButtonClicked);
}

void NoVideoAlertDialogManager::okButtonClicked() {
    gameObject()->world().Destroy(gameObject()->transform()->root()->gameObject());
}
