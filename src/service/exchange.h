// Exchange: one request at a time of a client (a login, an OAuth step, the own team) sent through
// a TransferEngine of its own, its answer awaited the way the import pipeline awaits its answers:
// the thread goes on handling its events (paints, input, a close) while the answer is on its way,
// so no exchange ever blocks the window. A stop asked for meanwhile drops the exchange at once.
#pragma once

#include "service/data_request.h"
#include "service/http_session.h"
#include "service/transfer_engine.h"

#include <functional>

namespace brantolo::service {

// Sends the request on the engine and lets the calling thread's events run until its outcome
// comes. The failure TransferFailure::Stop() when stopped() holds first (the transfer is then
// still the engine's: the caller drops it or lets it end), or when the engine drops it meanwhile
// (cancelAll). A request that cannot be sent comes back at once as a failure.
TransferEngine::Result AwaitTransfer(TransferEngine& engine, const DataRequest& request,
                                     const HttpLimits& limits, const std::function<bool()>& stopped = {});

class Exchange final {
public:
    explicit Exchange(HttpSession& session);
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Builds the request for each attempt (a signed request carries a fresh signature each time),
    // sends it and waits for its end. A stop asked for, before or meanwhile, ends it with the
    // failure TransferFailure::Stop(): nothing is then in flight any more and nothing of it comes
    // later.
    TransferEngine::Result send(const std::function<DataRequest()>& build);
    // The answer's text whatever the HTTP status; a failure, a stop among them, throws ServiceError.
    QString get(const std::function<DataRequest()>& build);

    // Asked before the request goes out and after every event pass while it is awaited; true
    // ends the exchange. None: never stopped.
    void setStopRequested(std::function<bool()> stop) { stop_ = std::move(stop); }
    bool stopRequested() const { return stop_ && stop_(); }

    HttpLimits& limits() { return limits_; }
    const HttpLimits& limits() const { return limits_; }
    // Whether the exchange in flight waits for its next attempt (the retry rule's wait).
    bool waitingToRetry() const { return engine_.waiting() > 0; }
    // HTTP status of the last exchange: 0 before any and after one that failed or stopped.
    long lastStatus() const { return lastStatus_; }

private:
    TransferEngine engine_;
    HttpLimits limits_;
    std::function<bool()> stop_;
    long lastStatus_ = 0;
};

}  // namespace brantolo::service
