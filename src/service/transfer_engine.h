// TransferEngine: many GETs in flight together on libcurl's multi interface, driven by the Qt
// event loop of the thread that made it (libcurl's sockets watched by QSocketNotifier, its timer
// a single-shot QTimer). Every transfer runs on the session's one cookie store, under the same
// options, limits, decoding and failure texts as HttpRequest; connections are kept and reused.
#pragma once

#include "service/data_request.h"
#include "service/http_session.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantolo::service {

class TransferEngine final {
public:
    struct Result {
        QString text;                        // the decoded answer, whatever the HTTP status
        long status = 0;                     // 0 when the exchange failed
        std::optional<std::string> failure;  // the ServiceError text of a failed exchange
    };
    using Finished = std::function<void(Result)>;

    explicit TransferEngine(HttpSession& session);
    // Drops every transfer in flight; no callback is called.
    ~TransferEngine();
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    // Sends the request. finished is called once, from the event loop, never from within start().
    // Throws ServiceError when the request cannot be sent (an address that is not http(s)).
    void start(const DataRequest& request, const HttpLimits& limits, Finished finished);
    // Drops every transfer in flight: their callbacks are never called, not even those of
    // transfers that finished in the same event pass.
    void cancelAll();
    // Transfers started whose callback has not been called or dropped yet.
    int inFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brantolo::service
