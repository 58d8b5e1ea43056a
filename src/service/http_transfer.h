// HttpTransfer: one libcurl easy handle set up the way every exchange of this program runs (the
// four headers, the cookie share, the protocols, timeouts, size limit, decoding and the failure
// texts), the handle of every transfer.
#pragma once

#include "service/data_request.h"
#include "service/http_session.h"
#include "service/transfer_failure.h"

#include <QString>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>

namespace brantolo::service {

// The kind of a libcurl failure, for the retry rule; osErrno is the transfer's CURLINFO_OS_ERRNO.
FailureKind FailureKindOf(CURLcode code, long osErrno);

class HttpTransfer final {
public:
    // Throws ServiceError when libcurl cannot give a handle.
    explicit HttpTransfer(HttpSession& session);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* easy() const;
    // Makes the handle ready for one GET of the request under the limits, on a connection of its
    // own when fresh. Throws ServiceError when the URL is not http(s); the handle is then left as
    // it was.
    void prepare(const DataRequest& request, const HttpLimits& limits, bool fresh = false);
    // Ends the exchange that libcurl finished with this code and clears everything of the request
    // from the handle. Returns the decoded text and sets status, or throws ServiceError.
    QString finish(CURLcode code, long& status);
    // Of the exchange finish ended: the answer's Retry-After.
    std::optional<std::chrono::seconds> retryAfter() const;
    // Of the exchange finish ended: libcurl found the kept-alive connection closed before any
    // answer and would have sent the very same request (its nonce too) again by itself. It was
    // stopped; the caller sends the request again, signed anew, on a fresh connection.
    bool resendStopped() const;
    // Time in which the program could not read what arrived (its thread was busy elsewhere) does
    // not count towards the stall timeout.
    void discountBusyTime(std::chrono::steady_clock::duration away);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace brantolo::service
