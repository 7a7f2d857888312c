#include "platform/core/context.h"

#include <algorithm>

namespace cw {
namespace {

thread_local Context* tScoped = nullptr;  // innermost Scope on this thread
thread_local Context* tRecent = nullptr;  // made or entered last on this thread, still alive

// For code that runs with no context at all (a bare unit test of a service, a stray thread).
Context& spare() {
    thread_local Context context;
    return context;
}

}  // namespace

Context::Context() { tRecent = this; }

Context::~Context() {
    Scope scope(*this);  // services that log while they go write to this context's log
    while (!order_.empty()) remove(order_.back());
    if (tRecent == this) tRecent = nullptr;
}

Context& Context::Current() {
    if (tScoped) return *tScoped;
    if (tRecent) return *tRecent;
    return spare();
}

void Context::add(std::type_index type, std::unique_ptr<HolderBase> holder) {
    services_.emplace(type, std::move(holder));
    order_.push_back(type);
}

void Context::remove(std::type_index type) {
    auto it = services_.find(type);
    if (it == services_.end()) return;
    Scope scope(*this);
    // Out of the table before it is destroyed, so a destructor that asks for it again gets a
    // fresh one instead of a half-destroyed one.
    std::unique_ptr<HolderBase> dying = std::move(it->second);
    services_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), type));
    dying.reset();
}

Context::Scope::Scope(Context& context) : previous_(tScoped) {
    tScoped = &context;
    tRecent = &context;
}

Context::Scope::~Scope() { tScoped = previous_; }

}  // namespace cw
