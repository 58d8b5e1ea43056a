// Why one exchange with the service gave no answer: the kind of failure, which the retry rule
// (retry_rule.h) and the status line branch on, never on the words, and the words that tell it.
#pragma once

#include <string>

namespace brantolo::service {

enum class FailureKind {
    None,         // an answer came, whatever its HTTP status (an attempt's outcome only)
    Refused,      // the connection was refused
    Reset,        // the connection was reset or closed before an answer came
    Stalled,      // no byte came for the stall time
    TimedOut,     // no connection within the connect time
    CutShort,     // the body was cut short, or its compression cannot be undone
    TooLarge,     // the answer is over the size limit
    Certificate,  // the server's certificate was refused
    NotHttp,  // the address, or a redirect, is not http(s); too many redirects; a signed request redirected
    NameLookup,    // the service's name could not be looked up
    NotAnswering,  // the session's breaker stopped the request, or its retry budget ran out unsent
    Stopped,       // a stop was asked for before the answer came: the request was dropped
    Other,         // anything else (no memory, a protocol error, ...)
};

struct TransferFailure {
    FailureKind kind = FailureKind::Other;  // never None
    std::string text{};                     // never carries a URL's query

    bool stopped() const { return kind == FailureKind::Stopped; }
    // The one form of a request dropped by a stop.
    static TransferFailure Stop() { return {.kind = FailureKind::Stopped, .text = "HTTP request stopped"}; }
};

}  // namespace brantolo::service
