#pragma once

#include "platform/services/http_client.h"

namespace cw {

// Cancels a request when the routine waiting for it is stopped before its answer came, so the
// answer's callback never reaches a routine that has gone.
class PendingRequest {
public:
    PendingRequest(HttpClient& client, int id) : client_(client), id_(id) {}
    ~PendingRequest() {
        if (id_) client_.Cancel(id_);
    }
    void answered() { id_ = 0; }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

private:
    HttpClient& client_;
    int id_;
};

}  // namespace cw
