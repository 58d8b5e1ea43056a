#include "service/retry_rule.h"

#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brantolo::service {
namespace {

// The table: failures of the transfer, and answers, worth another attempt.
constexpr FailureKind kTransientFailures[] = {
    FailureKind::Refused,  FailureKind::Reset,    FailureKind::Stalled,
    FailureKind::TimedOut, FailureKind::CutShort,
};
constexpr long kTransientStatuses[] = {408, 429, 500, 502, 503, 504};

}  // namespace

bool IsTransient(const AttemptOutcome& outcome) {
    if (outcome.kind != FailureKind::None)
        return std::find(std::begin(kTransientFailures), std::end(kTransientFailures), outcome.kind) !=
               std::end(kTransientFailures);
    if (outcome.refusal) return false;
    return std::find(std::begin(kTransientStatuses), std::end(kTransientStatuses), outcome.status) !=
           std::end(kTransientStatuses);
}

RetryStep NextStep(const RetryRule& rule, const AttemptOutcome& outcome, int attempt, double jitter) {
    using std::chrono::milliseconds;
    if (attempt > rule.retries || !IsTransient(outcome)) return {};
    if (outcome.kind == FailureKind::None && outcome.retryAfter) {
        if (*outcome.retryAfter > RetryRule::kLongestWait) return {RetryStep::Verdict::WaitTooLong, {}};
        return {RetryStep::Verdict::Again, std::chrono::duration_cast<milliseconds>(*outcome.retryAfter)};
    }
    const double base = double(rule.firstWait.count()) * std::ldexp(1.0, std::min(attempt - 1, 30));
    const double jittered = base * (1.0 + RetryRule::kJitter * std::clamp(jitter, -1.0, 1.0));
    const double longest = double(milliseconds(RetryRule::kLongestWait).count());
    return {RetryStep::Verdict::Again, milliseconds(std::llround(std::min(jittered, longest)))};
}

double RandomJitter() {
    return QRandomGenerator::global()->generateDouble() * 2.0 - 1.0;
}

std::optional<std::chrono::seconds> ParseRetryAfter(QByteArrayView value, const QDateTime& now) {
    const QByteArrayView text = value.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // A number too large to hold is a wait far too long.
        if (error == std::errc::result_out_of_range) return std::chrono::seconds::max();
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return std::chrono::seconds(seconds);
    }
    // IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), read as RFC 2822 with its zone as an
    // offset, which is all Qt reads; the two obsolete forms HTTP still allows are not sent by any
    // service worth waiting for.
    QString date822 = QString::fromLatin1(text);
    if (date822.endsWith(QLatin1String(" GMT"))) date822 = date822.chopped(3) + QLatin1String("+0000");
    const QDateTime date = QDateTime::fromString(date822, Qt::RFC2822Date);
    if (!date.isValid()) return std::nullopt;
    return std::chrono::seconds(std::max<qint64>(0, now.secsTo(date)));
}

}  // namespace brantolo::service
