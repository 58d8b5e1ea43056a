// HttpRequest: one GET at a time on a libcurl handle of its own, the calling thread blocked until
// the answer is in. The tests, the benchmarks and the screenshot tool play the user's browser and
// read the service directly with it; the program itself sends every request through a
// TransferEngine. It runs under the same options, limits, decoding, failure texts and retry rule
// as every transfer of the session.
#pragma once

#include "service/data_request.h"
#include "service/http_session.h"
#include "service/service_refusal.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace brantolo::service {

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
