#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace cw {

// An event with handlers keyed by their owner, so an owner can subscribe and
// unsubscribe the way a component does in OnEnable/OnDisable. Raising tolerates handlers
// that subscribe or unsubscribe while it runs.
template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) {
        Unsubscribe(owner);
        handlers_.emplace_back(owner, std::move(handler));
    }
    void Unsubscribe(const void* owner) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [owner](const auto& h) { return h.first == owner; }),
                        handlers_.end());
    }
    void Raise(Args... args) {
        const auto snapshot = handlers_;
        for (const auto& [owner, handler] : snapshot) {
            const bool still = std::any_of(handlers_.begin(), handlers_.end(),
                                           [o = owner](const auto& h) { return h.first == o; });
            if (still) handler(args...);
        }
    }
    int count() const { return static_cast<int>(handlers_.size()); }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace cw
