// HTTP over libcurl. HttpSession owns the one cookie store that every HttpRequest (and every
// transfer of a TransferEngine) made from it shares, so that the service's login cookies reach
// every client, and the one retry rule every exchange made from it goes by. HttpRequest is one
// reusable libcurl handle: a synchronous GET with the service's four headers that returns the
// decoded body.
#pragma once

#include "service/data_request.h"
#include "service/retry_rule.h"
#include "service/service_gate.h"
#include "service/service_refusal.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace brantolo::service {

class HttpSession final {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    struct Share;
    Share& share() const { return *share_; }

    // What is tried again, read by every exchange when it starts (retry_rule.h). No retries
    // until set: the window sets the [service] retries setting.
    const RetryRule& retryRule() const { return retryRule_; }
    void setRetryRule(const RetryRule& rule) { retryRule_ = rule; }

    // The one gate every exchange of the session passes before it is sent (service_gate.h).
    ServiceGate& gate() const { return *gate_; }

private:
    std::unique_ptr<Share> share_;
    RetryRule retryRule_;
    std::unique_ptr<ServiceGate> gate_ = std::make_unique<ServiceGate>();
};

// The limits every exchange runs under, the same for one request at a time and many in flight.
struct HttpLimits {
    // A connection that cannot be made within this time fails.
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    // An exchange that receives no byte for this long fails. Checked about once a second, so a
    // shorter timeout ends within about a second.
    std::chrono::milliseconds stallTimeout{std::chrono::seconds(30)};
    // An answer that comes slower than slowestRate bytes a second for slowTime (or not at all)
    // is a stall too: the attempt ends and is tried again like any stall.
    qint64 slowestRate = 256;
    std::chrono::milliseconds slowTime{std::chrono::seconds(15)};
    // An answer larger than this many bytes, before or after decompression, fails instead of
    // being handed back in part.
    qsizetype bodyLimit = qsizetype(64) * 1024 * 1024;
};

class HttpTransfer;

class HttpRequest final {
public:
    explicit HttpRequest(HttpSession& session);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Synchronous GET. Returns the decoded body whatever the HTTP status; throws ServiceError when
    // the URL is not http(s), the exchange fails or stalls, or a redirect leaves http(s). A
    // transient failure is tried again by the session's retry rule, the thread waiting between
    // attempts; the outcome is that of the last attempt.
    QString get(const QString& url);
    // The same with the request's own headers sent after the four of every exchange.
    QString get(const DataRequest& request);

    // HTTP status of the last exchange: 0 before any and after one that failed.
    long lastStatus() const { return lastStatus_; }
    // Of the last exchange: the wait its answer asked for, the service's error document it was,
    // how many attempts it took, and whether a wait asked for was too long to be waited.
    std::optional<std::chrono::seconds> lastRetryAfter() const { return lastRetryAfter_; }
    const std::optional<ServiceRefusal>& lastRefusal() const { return lastRefusal_; }
    int lastAttempts() const { return lastAttempts_; }
    bool lastWaitTooLong() const { return lastWaitTooLong_; }

    void setConnectTimeout(std::chrono::milliseconds timeout) { limits_.connectTimeout = timeout; }
    void setStallTimeout(std::chrono::milliseconds timeout) { limits_.stallTimeout = timeout; }
    void setBodyLimit(qsizetype bytes) { limits_.bodyLimit = bytes; }
    static constexpr qsizetype kDefaultBodyLimit = HttpLimits{}.bodyLimit;
    // What the setters above chose; requests sent by others on this client's behalf use them too.
    const HttpLimits& limits() const { return limits_; }

private:
    HttpSession& session_;
    std::unique_ptr<HttpTransfer> transfer_;
    long lastStatus_ = 0;
    std::optional<std::chrono::seconds> lastRetryAfter_;
    std::optional<ServiceRefusal> lastRefusal_;
    int lastAttempts_ = 0;
    bool lastWaitTooLong_ = false;
    HttpLimits limits_;
};

}  // namespace brantolo::service
