// HTTP over libcurl. HttpSession owns the one cookie store that every transfer made from it
// shares, so that the service's login cookies reach every client, the one retry rule every
// exchange made from it goes by, and the one gate they all pass.
#pragma once

#include "service/retry_rule.h"
#include "service/service_gate.h"

#include <QtGlobal>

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

}  // namespace brantolo::service
