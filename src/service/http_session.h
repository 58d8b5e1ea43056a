// HTTP over libcurl. HttpSession owns the one cookie store that every HttpRequest made from it
// shares, so that the service's login cookies reach both clients. HttpRequest is one reusable
// libcurl handle: a synchronous GET with the service's four headers that returns the decoded body.
#pragma once

#include "service/data_request.h"

#include <QString>

#include <chrono>
#include <memory>

namespace brantolo::service {

class HttpSession final {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    struct Share;
    Share& share() const { return *share_; }

private:
    std::unique_ptr<Share> share_;
};

class HttpRequest final {
public:
    explicit HttpRequest(HttpSession& session);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Synchronous GET. Returns the decoded body whatever the HTTP status; throws ServiceError when
    // the URL is not http(s), the exchange fails or stalls, or a redirect leaves http(s).
    QString get(const QString& url);
    // The same with the request's own headers sent after the four of every exchange.
    QString get(const DataRequest& request);

    // HTTP status of the last exchange: 0 before any and after one that failed.
    long lastStatus() const { return lastStatus_; }

    // A connection that cannot be made within this time fails.
    void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    // An exchange that receives no byte for this long fails.
    // Checked about once a second, so a shorter timeout ends within about a second.
    void setStallTimeout(std::chrono::milliseconds timeout) { stallTimeout_ = timeout; }
    // An answer larger than this many bytes, before or after decompression, fails instead of
    // being handed back in part.
    void setBodyLimit(qsizetype bytes) { bodyLimit_ = bytes; }
    static constexpr qsizetype kDefaultBodyLimit = qsizetype(64) * 1024 * 1024;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    long lastStatus_ = 0;
    std::chrono::milliseconds connectTimeout_{std::chrono::seconds(15)};
    std::chrono::milliseconds stallTimeout_{std::chrono::seconds(30)};
    qsizetype bodyLimit_ = kDefaultBodyLimit;
};

}  // namespace brantolo::service
