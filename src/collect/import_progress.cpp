/*
 * Puts a running import into words for the status line and estimates the time it still needs.
 * WithGate copies what holds the requests back into an ImportProgress, and ProgressLine writes
 * that value out: a hold takes over the whole line, otherwise the position, the waiting answers
 * and the time left are joined. ImportPace keeps samples of the finished count, which start and
 * record add and timeLeft only reads.
 */
#include "collect/import_progress.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace brantolo::collect {
namespace {

QString seconds(std::chrono::seconds s) {
    return QCoreApplication::translate("ImportProgress", "%1 s")
        .arg(GroupedCount(std::max<std::int64_t>(s.count(), 0)));
}

// "about 40 s left", "about 6 min left", "about 2 h 10 min left".
QString timeLeftWords(std::chrono::seconds left) {
    // Under a minute the time is rounded up to a multiple of 5, so 41 s reads as 45 and 57 s as
    // 60; zero or less counts as 1 s and reads as 5.
    const std::int64_t s = std::max<std::int64_t>(left.count(), 1);
    if (s < 60)
        return QCoreApplication::translate("ImportProgress", "about %1 s left")
            .arg(std::max<std::int64_t>(5, (s + 4) / 5 * 5));
    // Minutes are rounded to the nearest: 89 s gives 1, 90 s gives 2. 3570 s rounds to 60 and so
    // falls through to "about 1 h left".
    const std::int64_t minutes = (s + 30) / 60;
    if (minutes < 60) return QCoreApplication::translate("ImportProgress", "about %1 min left").arg(minutes);
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (rest == 0) return QCoreApplication::translate("ImportProgress", "about %1 h left").arg(hours);
    return QCoreApplication::translate("ImportProgress", "about %1 h %2 min left").arg(hours).arg(rest);
}

}  // namespace

QString GroupedCount(std::int64_t n) {
    QString digits = QString::number(n < 0 ? -n : n);
    // Working from the right keeps the positions still to come valid: 1234567 becomes "1234 567",
    // then "1 234 567". Stopping at 0 keeps a space from leading "123", and the sign is put on
    // only afterwards.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(' '));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString ProgressLine(const ImportProgress& p) {
    switch (p.hold) {
        case ImportProgress::Hold::AskedToWait:
            return QCoreApplication::translate("ImportProgress",
                                               "The service asked to wait %1; trying again at %2")
                .arg(seconds(p.asked), p.tryingAgainAt.toString(QStringLiteral("HH:mm:ss")));
        case ImportProgress::Hold::NotAnswering:
            return QCoreApplication::translate("ImportProgress", "Not answering: attempt %1 of %2 in %3")
                .arg(p.attempt)
                .arg(p.attempts)
                .arg(seconds(p.attemptIn));
        case ImportProgress::Hold::None:
            break;
    }
    // The one being worked on: the next after those done, never past the last.
    const std::int64_t current =
        std::clamp<std::int64_t>(p.done + 1, std::min<std::int64_t>(1, p.total), p.total);
    // With a total of 0 both bounds of the clamp are 0, which gives "Division 0 of 0".
    QStringList parts{p.unit == ImportProgress::Unit::Teams
                          ? QCoreApplication::translate("ImportProgress", "Team %1 of %2")
                                .arg(GroupedCount(current), GroupedCount(p.total))
                          : QCoreApplication::translate("ImportProgress", "Division %1 of %2")
                                .arg(GroupedCount(current), GroupedCount(p.total))};
    // The count is passed twice: as a number to choose the plural form, and grouped as the text
    // shown.
    if (p.waitingToRetry > 0)
        parts << QCoreApplication::translate("ImportProgress", "%1 answer(s) waiting to be tried again",
                                             nullptr, int(p.waitingToRetry))
                     .arg(GroupedCount(p.waitingToRetry));
    if (p.timeLeft) parts << timeLeftWords(*p.timeLeft);
    return parts.join(QStringLiteral(" \u00B7 "));
}

ImportProgress WithGate(ImportProgress progress, const service::ServiceGate::State& gate, QTime now) {
    using service::ServiceGate;
    // Rounded up, so that 3200 ms reads as 4 s and a wait still running never reads as 0 s.
    const auto wholeSeconds = [](std::chrono::milliseconds ms) {
        return std::chrono::ceil<std::chrono::seconds>(std::max(ms, std::chrono::milliseconds(0)));
    };
    progress.waitingToRetry = gate.waiting;
    // Cleared first, so that a hold in the progress handed in does not outlast the gate's.
    progress.hold = ImportProgress::Hold::None;
    if (gate.why == ServiceGate::Why::AskedToWait) {
        progress.hold = ImportProgress::Hold::AskedToWait;
        progress.asked = gate.asked.value_or(wholeSeconds(gate.opensIn));
        progress.tryingAgainAt = now.addMSecs(int(std::max<std::int64_t>(gate.opensIn.count(), 0)));
    } else if (gate.why == ServiceGate::Why::NotAnswering && gate.next) {
        // Without a next attempt to tell of, the hold stays None and the ordinary line is shown.
        progress.hold = ImportProgress::Hold::NotAnswering;
        progress.attempt = gate.next->number;
        progress.attempts = gate.next->of;
        progress.attemptIn = wholeSeconds(std::max(gate.next->in, gate.opensIn));
    }
    return progress;
}

void ImportPace::start(Clock::time_point now, std::int64_t done) {
    samples_.clear();
    samples_.emplace_back(now, done);
    done_ = done;
}

void ImportPace::record(Clock::time_point now, std::int64_t done) {
    if (samples_.empty()) return start(now, done);
    // Only a changed count adds a sample. A standstill still slows the pace, as timeLeft measures
    // up to its own now.
    if (done == done_) return;
    done_ = done;
    // Samples must come in time order: the trimming below and the early break in timeLeft rely on
    // it.
    samples_.emplace_back(now, done);
    // One sample older than the window stays: it is where the window's count began.
    while (samples_.size() > 2 && samples_[1].first <= now - kWindow) samples_.pop_front();
}

std::optional<std::chrono::seconds> ImportPace::timeLeft(Clock::time_point now, std::int64_t total) const {
    if (samples_.empty() || done_ >= total) return std::nullopt;
    // The count when the window began: the last sample at or before its start; a younger import
    // counts from its own start.
    const Clock::time_point from = now - kWindow;
    // Example: samples (0 s, 0), (30 s, 10), (70 s, 30), asked at 80 s with a total of 100. The
    // window begins at 20 s with a base of 0, so 30 in 60 s is 0.5 per second, and the 70 left
    // take 140 s.
    std::int64_t base = samples_.front().second;
    Clock::time_point since = samples_.front().first;
    if (since < from) {
        since = from;
        for (const auto& [at, done] : samples_) {
            if (at > from) break;
            base = done;
        }
    }
    const std::int64_t finished = done_ - base;
    const std::chrono::duration<double> span = now - since;
    // This also keeps the pace above zero for the division below.
    if (finished <= 0 || span < kLeast) return std::nullopt;
    const double perSecond = double(finished) / span.count();
    return std::chrono::seconds(std::llround(double(total - done_) / perSecond));
}

}  // namespace brantolo::collect
