#include "platform/services/analytics.h"

#include "platform/core/context.h"

namespace cw {

void Analytics::CustomEvent(const std::string& name,
                            std::map<std::string, std::string> parameters) {
    sent_.push_back({name, std::move(parameters)});
}

Analytics& Analytics::Shared() { return Context::Current().Get<Analytics>(); }

}  // namespace cw
