#pragma once

#include <functional>
#include <utility>

namespace cw {

// Where the game asks for the run being played to be kept (the best so far of some numbered
// slot, a level), and for a kept run to be watched. The runner, which records and plays runs,
// installs the handlers on its session's context; without them (tests, a replay being watched)
// keeping and watching do nothing and nothing is kept.
class KeptRuns {
public:
    // The caller's context's.
    static KeptRuns& Current();

    struct Handlers {
        std::function<void(int slot)> keep;
        std::function<bool(int slot)> has;
        std::function<void(int slot)> watch;
    };
    void Install(Handlers handlers) { handlers_ = std::move(handlers); }

    // Keeps the run in progress, up to the end of this frame, in `slot`.
    void KeepCurrentRun(int slot) const {
        if (handlers_.keep) handlers_.keep(slot);
    }
    bool Has(int slot) const { return handlers_.has && handlers_.has(slot); }
    // Asks for the run kept in `slot` to be played, once this frame has ended.
    void Watch(int slot) const {
        if (handlers_.watch) handlers_.watch(slot);
    }

private:
    Handlers handlers_;
};

}  // namespace cw
