// The kinds of failure of one exchange with the service. The retry rule (retry_rule.h) and the
// status line branch on the kind, never on the words of a failure.
#pragma once

namespace brantolo::service {

enum class FailureKind {
    None,         // an answer came, whatever its HTTP status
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
    Other,         // anything else (no memory, a protocol error, ...)
};

}  // namespace brantolo::service
