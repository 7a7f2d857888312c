#include <emscripten.h>

#include "platform/ads/ad_worker.h"

namespace cw::ads {

AdWorker::AdWorker() : self_(std::make_shared<AdWorker*>(this)) {}

AdWorker::~AdWorker() {
    stopping_ = true;
    *self_ = nullptr;
}

void AdWorker::Post(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    emscripten_async_call(&AdWorker::RunOne, new std::shared_ptr<AdWorker*>(self_), 0);
}

void AdWorker::RunOne(void* token) {
    // The worker may have gone since the call was queued.
    std::unique_ptr<std::shared_ptr<AdWorker*>> owned(
        static_cast<std::shared_ptr<AdWorker*>*>(token));
    if (AdWorker* worker = **owned) worker->Work();
}

void AdWorker::Work() {
    if (stopping_ || jobs_.empty()) return;
    std::function<void()> next = std::move(jobs_.front());
    jobs_.pop_front();
    next();
}

}  // namespace cw::ads
