/*
 * Decides when each attempt to the service may go. A caller tries enter() first and queues with
 * wait() when that says no; an attempt let go holds a place in inFlight_ until left() or release()
 * gives it back. begin(), wait(), release() and left() end in schedule(), which sets the timer for
 * pump(), and pump() calls the waiters back. left() only marks a trip of the breaker as pending;
 * trip(), run from pump(), tells the waiters. Nothing here locks, so calls must stay on one
 * thread.
 */
#include "service/service_gate.h"

#include <QTimer>

#include <algorithm>

namespace brantolo::service {

namespace {

bool shutsTheGate(const AttemptOutcome& outcome) {
    return !outcome.failure && !outcome.refusal && (outcome.status == 429 || outcome.status == 503);
}

}  // namespace

ServiceGate::ServiceGate(Now now) : now_(std::move(now)) {}

ServiceGate::~ServiceGate() = default;

QTimer& ServiceGate::timer() {
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { pump(); });
    }
    return *timer_;
}

void ServiceGate::setWidest(int widest) {
    // A gate at full width follows the new bound; a narrowed one keeps its width, cut to the
    // bound: set to 4, a width of 8 out of 8 becomes 4, while 1 out of 8 stays 1.
    const bool full = width_ >= widest_;
    widest_ = std::clamp(widest, 1, kWidest);
    width_ = full ? widest_ : std::min(width_, widest_);
}

int ServiceGate::width() const {
    return width_;
}

void ServiceGate::begin() {
    // The silence clock restarts with the first request outstanding, or the idle time before it
    // would count as silence.
    if (outstanding_++ == 0) lastAccepted_ = now_();
    schedule();
}

void ServiceGate::end() {
    if (outstanding_ > 0) --outstanding_;
}

bool ServiceGate::enter() {
    const Clock::time_point at = now_();
    if (tripPending_ || shutAt(at) || inFlight_ >= width_) return false;
    const bool dueAhead =
        std::any_of(waiters_.begin(), waiters_.end(), [at](const Waiter& w) { return w.notBefore <= at; });
    if (dueAhead) {
        schedule();
        return false;
    }
    ++inFlight_;
    return true;
}

ServiceGate::Ticket ServiceGate::wait(const void* owner, Clock::time_point notBefore,
                                      Clock::time_point giveUpAt, int attempt, int attempts,
                                      std::function<void(Admission)> go) {
    const Ticket ticket = nextTicket_++;
    waiters_.push_back({ticket, owner, notBefore, giveUpAt, attempt, attempts, std::move(go)});
    schedule();
    return ticket;
}

void ServiceGate::withdraw(Ticket ticket) {
    std::erase_if(waiters_, [ticket](const Waiter& w) { return w.ticket == ticket; });
}

void ServiceGate::withdrawAll(const void* owner) {
    std::erase_if(waiters_, [owner](const Waiter& w) { return w.owner == owner; });
}

void ServiceGate::release() {
    if (inFlight_ > 0) --inFlight_;
    schedule();
}

bool ServiceGate::left(const AttemptOutcome& outcome, std::optional<std::chrono::milliseconds> retryWait,
                       std::optional<std::uint64_t> sentAtTrips) {
    const Clock::time_point at = now_();
    if (inFlight_ > 0) --inFlight_;
    bool tripped = false;
    if (IsTransient(outcome)) {
        // This attempt went out before the latest trip, so it belongs to that failure and adds
        // nothing to the new row.
        if (sentAtTrips && *sentAtTrips != trips_) {
            tripped = true;
        } else if (++failuresInARow_ >= kFailuresInARow) {
            failuresInARow_ = 0;
            tripPending_ = true;
            // Counted here already, so that an attempt still on the wire that fails before pump()
            // runs is matched to this trip.
            ++trips_;
            tripped = true;
        }
    } else {
        // Any outcome that is not transient lands here, so a 404 ends the row just as a good
        // answer does.
        failuresInARow_ = 0;
        lastAccepted_ = at;
        if (width_ < widest_ && ++goodSinceWider_ >= kAnswersPerWider) {
            ++width_;
            goodSinceWider_ = 0;
        }
    }
    if (shutsTheGate(outcome)) {
        using std::chrono::milliseconds;
        milliseconds wait{0};
        if (retryWait)
            wait = *retryWait;
        else if (outcome.retryAfter)
            wait = Jittered(std::chrono::duration_cast<milliseconds>(*outcome.retryAfter), RandomJitter());
        else
            wait = Jittered(RetryRule{}.firstWait, RandomJitter());
        // Never shorter than the service asked, whatever wait the caller chose.
        if (outcome.retryAfter && *outcome.retryAfter <= RetryRule::kLongestWait)
            wait = std::max(wait, std::chrono::duration_cast<milliseconds>(*outcome.retryAfter));
        const Clock::time_point until = at + wait;
        // The later end stands: with the gate shut for 30 s, a 503 five seconds on with a wait of
        // 1 s leaves it as it is.
        if (!shutUntil_ || *shutUntil_ < until) {
            shutUntil_ = until;
            why_ = outcome.status == 429 || outcome.retryAfter ? Why::AskedToWait : Why::NotAnswering;
            asked_ = outcome.retryAfter;
        }
        // Attempts already out still count: with 5 on the wire, the next one goes only when all 5
        // are back.
        width_ = 1;
        goodSinceWider_ = 0;
    }
    schedule();
    return tripped;
}

bool ServiceGate::silentTooLong(Clock::time_point at) const {
    return outstanding_ > 0 && at - lastAccepted_ >= kSilence;
}

void ServiceGate::trip() {
    if (!tripPending_) ++trips_;  // tripped by silence
    tripPending_ = false;
    failuresInARow_ = 0;
    // Without a new start here the next pump() would find the same silence and trip again.
    lastAccepted_ = now_();
    // Emptied before the calls, since a callback may queue anew through wait().
    std::vector<Waiter> failing = std::exchange(waiters_, {});
    for (Waiter& waiter : failing) waiter.go(Admission::Broken);
}

void ServiceGate::pump() {
    // A callback may come back into the gate; the loop below looks everything up afresh each
    // round, and schedule() runs once at the end.
    if (pumping_) return;
    pumping_ = true;
    if (tripPending_ || silentTooLong(now_())) trip();
    for (;;) {
        const Clock::time_point at = now_();
        // A request whose budget is spent is given up, whatever else waits.
        auto spent = std::find_if(waiters_.begin(), waiters_.end(),
                                  [at](const Waiter& w) { return w.giveUpAt <= at; });
        if (spent != waiters_.end()) {
            Waiter waiter = std::move(*spent);
            waiters_.erase(spent);
            waiter.go(Admission::OutOfTime);
            continue;
        }
        if (shutAt(at) || inFlight_ >= width_ || tripPending_) break;
        auto due = std::find_if(waiters_.begin(), waiters_.end(),
                                [at](const Waiter& w) { return w.notBefore <= at; });
        if (due == waiters_.end()) break;
        Waiter waiter = std::move(*due);
        waiters_.erase(due);
        // The place is taken before the call, so that go may give it back through left() or
        // release() at once.
        ++inFlight_;
        waiter.go(Admission::Send);
        if (tripPending_) trip();
    }
    pumping_ = false;
    schedule();
}

void ServiceGate::schedule() {
    if (pumping_) return;
    const Clock::time_point at = now_();
    std::optional<Clock::time_point> wake;
    const auto sooner = [&wake](Clock::time_point t) {
        if (!wake || t < *wake) wake = t;
    };
    if (tripPending_) sooner(at);
    if (outstanding_ > 0) sooner(lastAccepted_ + kSilence);
    for (const Waiter& w : waiters_) {
        sooner(w.giveUpAt);
        // A full gate sets no wake for a due waiter; left() and release() schedule again when a
        // place comes free.
        if (inFlight_ < width_) sooner(std::max(w.notBefore, shutUntil_.value_or(w.notBefore)));
    }
    if (!wake) {
        if (timer_) timer_->stop();
        return;
    }
    // Rounded up: woken a fraction of a millisecond early, pump() would find nothing due and set
    // the timer to 0 ms again and again.
    const auto in = std::chrono::ceil<std::chrono::milliseconds>(*wake - at);
    timer().start(int(std::clamp<std::int64_t>(in.count(), 0, 24LL * 3600 * 1000)));
}

ServiceGate::State ServiceGate::state() const {
    using std::chrono::milliseconds;
    const Clock::time_point at = now_();
    State s;
    // shutUntil_ is not cleared when the wait is over, so why_ and asked_ hold only while it lies
    // ahead.
    if (shutAt(at)) {
        s.why = why_;
        s.opensIn = std::chrono::ceil<milliseconds>(*shutUntil_ - at);
        s.asked = asked_;
    }
    s.inFlight = inFlight_;
    s.width = width_;
    s.failuresInARow = failuresInARow_;
    const Waiter* earliest = nullptr;
    for (const Waiter& w : waiters_) {
        if (w.attempt == 1) {
            ++s.held;
            continue;
        }
        ++s.waiting;
        if (!earliest || w.notBefore < earliest->notBefore) earliest = &w;
    }
    if (earliest) {
        const Clock::time_point goes =
            std::max(earliest->notBefore, shutUntil_.value_or(earliest->notBefore));
        s.next = State::Attempt{earliest->attempt, earliest->attempts,
                                std::max(milliseconds(0), std::chrono::ceil<milliseconds>(goes - at))};
    }
    return s;
}

}  // namespace brantolo::service
