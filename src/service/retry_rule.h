// The one rule of what is tried again, and after how long: a refused or reset connection, a
// stall or timeout, HTTP 408, 429, 500, 502, 503 and 504, and a body cut short or that cannot be
// decoded are transient; the wait is what Retry-After asks (at most a minute) and up to a fifth
// more, never less, else one second, doubling, a fifth more or less. Every exchange of the program goes by
// it, in the transfer engine and in the synchronous request alike.
#pragma once

#include "service/transfer_failure.h"

#include <QByteArrayView>
#include <QDateTime>

#include <chrono>
#include <optional>

namespace brantolo::service {

struct RetryRule {
    // Attempts after the first one that failed transiently (the [service] retries setting).
    int retries = 0;
    // The wait before the second attempt; each later one waits twice as long as the one before.
    std::chrono::milliseconds firstWait{std::chrono::seconds(1)};

    static constexpr int kDefaultRetries = 2;
    static constexpr int kMostRetries = 5;
    // A Retry-After longer than this is not waited for: the request fails and says so.
    static constexpr std::chrono::seconds kLongestWait{60};
    // Each backoff wait is off by up to this share either way, and each wait the service asked
    // for is longer by up to this share (never shorter: no request goes before the service said
    // it may), so that requests that failed together do not come back together.
    static constexpr double kJitter = 0.2;
};

// How one attempt ended, as far as the rule cares.
struct AttemptOutcome {
    FailureKind kind = FailureKind::None;
    long status = 0;  // of an answer that came
    std::optional<std::chrono::seconds> retryAfter{};
    bool refusal = false;  // the answer is the service's error document: never tried again
};

bool IsTransient(const AttemptOutcome& outcome);

struct RetryStep {
    enum class Verdict {
        Done,         // the outcome stands
        Again,        // send again after wait
        WaitTooLong,  // transient, but the service asks for a wait longer than kLongestWait
    };
    Verdict verdict = Verdict::Done;
    std::chrono::milliseconds wait{0};
};

// What follows the attempt numbered attempt (1 for the first) that ended so. jitter is in
// [-1, 1]: the share of kJitter the backoff wait is off by; a Retry-After wait takes it as
// Jittered does.
RetryStep NextStep(const RetryRule& rule, const AttemptOutcome& outcome, int attempt, double jitter);

// A uniformly random jitter in [-1, 1].
double RandomJitter();

// A wait the service asked for, made longer by 0 to kJitter of itself as jitter goes from -1 to
// 1, never shorter; a wait of 0 becomes one between 0 and kJitter of the first backoff wait, so
// that requests told to come back at once do not all come back together either.
std::chrono::milliseconds Jittered(std::chrono::milliseconds wait, double jitter);

// A Retry-After value: whole seconds, or an HTTP date in any of its three forms (IMF-fixdate,
// RFC 850, asctime); a date in the past asks for no wait. No value for anything else.
std::optional<std::chrono::seconds> ParseRetryAfter(QByteArrayView value, const QDateTime& now);

}  // namespace brantolo::service
