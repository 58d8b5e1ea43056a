#include "service/retry_rule.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brantolo::service {
namespace {

// The table: failures of the transfer, and answers, worth another attempt.
constexpr FailureKind kTransientFailures[] = {
    FailureKind::Refused,  FailureKind::Reset,    FailureKind::Stalled,
    FailureKind::TimedOut, FailureKind::CutShort, FailureKind::NameLookup,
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
        return {RetryStep::Verdict::Again,
                Jittered(std::chrono::duration_cast<milliseconds>(*outcome.retryAfter), jitter)};
    }
    const double base = double(rule.firstWait.count()) * std::ldexp(1.0, std::min(attempt - 1, 30));
    const double jittered = base * (1.0 + RetryRule::kJitter * std::clamp(jitter, -1.0, 1.0));
    const double longest = double(milliseconds(RetryRule::kLongestWait).count());
    return {RetryStep::Verdict::Again, milliseconds(std::llround(std::min(jittered, longest)))};
}

std::chrono::milliseconds Jittered(std::chrono::milliseconds wait, double jitter) {
    const double share = (std::clamp(jitter, -1.0, 1.0) + 1.0) / 2.0;  // 0 to 1
    if (wait.count() <= 0) {
        const double spread = double(RetryRule{}.firstWait.count()) * RetryRule::kJitter;
        return std::chrono::milliseconds(std::llround(spread * share));
    }
    return std::chrono::milliseconds(wait.count() +
                                     std::llround(double(wait.count()) * RetryRule::kJitter * share));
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
    // The three forms of an HTTP date: IMF-fixdate "Sun, 06 Nov 1994 08:49:37 GMT", the obsolete
    // RFC 850 "Sunday, 06-Nov-94 08:49:37 GMT" and asctime "Sun Nov  6 08:49:37 1994", always UTC.
    // The day's name is left out of the reading: the date itself says which day it is.
    const QString whole = QString::fromLatin1(text).simplified();
    const qsizetype comma = whole.indexOf(QLatin1String(", "));
    const qsizetype space = whole.indexOf(QLatin1Char(' '));
    const QString date = comma >= 0 ? whole.sliced(comma + 2) : space >= 0 ? whole.sliced(space + 1) : whole;
    QDateTime when;
    for (const char* format :
         {"dd MMM yyyy HH:mm:ss 'GMT'", "dd-MMM-yy HH:mm:ss 'GMT'", "MMM d HH:mm:ss yyyy"}) {
        when = QLocale::c().toDateTime(date, QLatin1String(format));
        if (when.isValid()) break;
    }
    if (!when.isValid()) return std::nullopt;
    QDate day = when.date();
    // A two-digit year is of the century that puts it at most 50 years ahead (RFC 9110, 5.6.7).
    if (date.contains(QLatin1Char('-'))) {
        const int thisYear = now.date().year();
        int full = (thisYear / 100) * 100 + day.year() % 100;
        if (full > thisYear + 50) full -= 100;
        day = QDate(full, day.month(), day.day());
    }
    when = QDateTime(day, when.time(), QTimeZone::utc());
    return std::chrono::seconds(std::max<qint64>(0, now.secsTo(when)));
}

}  // namespace brantolo::service
