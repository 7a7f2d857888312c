#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace cw {

// The end of every HttpClient::Pump(), on the desktop and in the browser alike: hands each
// finished request's result to its callback, in the order they finished. A callback may start or
// cancel requests, so each request is looked up again just before its callback runs and is taken
// out of the table first; a cancelled one is no longer there. `Request` is the platform's
// request, with a `done` callback and its `result`.
template <class Request>
void DeliverFinished(std::vector<int>& finished,
                     std::map<int, std::unique_ptr<Request>>& requests) {
    std::vector<int> done;
    done.swap(finished);
    for (int id : done) {
        auto it = requests.find(id);
        if (it == requests.end()) continue;
        std::unique_ptr<Request> request = std::move(it->second);
        requests.erase(it);
        if (request->done) request->done(request->result);
    }
}

}  // namespace cw
