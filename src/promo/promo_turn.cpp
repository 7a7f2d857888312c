#include "promo/promo_turn.h"

#include "platform/core/context.h"

double& PromoTurn::Of(cw::Context& context, const std::string& widgetClass) {
    return context.Get<PromoTurn>().byClass_[widgetClass];
}
