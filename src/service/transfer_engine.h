// TransferEngine: many GETs in flight together on libcurl's multi interface. The engine belongs to
// the thread that made it (it needs that thread's event loop); libcurl's sockets and timers, and
// the reading and decoding of every answer, run on a thread of the engine's own, started with its
// first transfer, so that a busy window does not hold up reading and reading does not hold up the
// window. Every transfer runs on the session's one cookie store, under the options, limits,
// decoding and failure texts of HttpTransfer and the session's retry rule; connections are kept
// and reused. The gate, the retry rule and every callback stay on the engine's thread.
#pragma once

#include "service/data_request.h"
#include "service/http_session.h"
#include "service/service_refusal.h"
#include "service/transfer_failure.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantolo::service {

class TransferEngine final {
public:
    struct Result {
        QString text{};                                    // the decoded answer, whatever the HTTP status
        long status = 0;                                   // 0 when the exchange failed
        std::optional<TransferFailure> failure{};          // why no answer came; none when one came
        std::optional<std::chrono::seconds> retryAfter{};  // what the answer asked to wait
        std::optional<ServiceRefusal> refusal{};           // the service's error document it is
        int attempts = 1;                                  // attempts it took, the last one counted
        bool waitTooLong = false;  // transient, but the wait asked for was longer than the rule allows
    };
    using Finished = std::function<void(Result)>;

    explicit TransferEngine(HttpSession& session);
    // Drops every transfer in flight and ends the transfer thread; no callback is called.
    ~TransferEngine();
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    // Sends the request. finished is called once, on the engine's thread from its event loop (the
    // outcomes of a pass of the transfer thread come in one queued call), never from within start().
    // A request that cannot be sent (an address that is not http(s)) is refused with its failure
    // at once, and finished is never called. A transient failure is sent again by the session's retry rule
    // (retry_rule.h), as request.again() (a signed request signs itself anew), after the rule's wait, while
    // the other transfers go on; finished sees the last attempt's outcome.
    [[nodiscard]] std::optional<TransferFailure> start(const DataRequest& request, const HttpLimits& limits,
                                                       Finished finished);
    // Drops every transfer in flight or waiting for its next attempt: their callbacks are never
    // called, not even those of transfers that finished in the same event pass.
    void cancelAll();
    // Sends nothing more of what was started: drops every transfer waiting for its next attempt
    // (its callback is never called) and lets those in flight end without another attempt, with
    // their callbacks as usual. Holds until cancelAll.
    void sendNoMore();
    // Transfers started whose callback has not been called or dropped yet, those waiting for
    // their next attempt included.
    int inFlight() const;
    // Of those, the ones waiting for their next attempt.
    int waiting() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brantolo::service
