// ServiceGate: the one place every attempt to one service passes before it is sent, shared by
// every TransferEngine of the session (imports, login and logout, the own team, each OAuth step,
// the level and world lists). A request asks the gate; when the gate is open and has room it goes
// at once, otherwise it waits in the gate's queue (first come, first sent) until:
//   - the gate is open: a 429 or 503 answer shuts it for everyone until the wait the answer asked
//     for (Retry-After, jittered) or the retry rule's backoff is over; then it opens one request
//     at a time and widens by one for every kAnswersPerWider answers not refused, up to the widest
//     allowed (max_parallel_requests);
//   - its own wait is over (a request waiting for its next attempt after any transient failure);
//   - there is room: no more attempts on the wire at once than the gate's width.
// The bounds live here too: the breaker (kFailuresInARow transient failures in a row across the
// session's requests, or no answer accepted for kSilence while requests are outstanding) fails
// every waiting request at once; a request that would spend more than kRetryBudget on attempts
// and waits is given up.
//
// Every rule takes its time from the injected clock, so it is tested as a table of events and
// times. Waiting requests are called back from a single-shot timer of the gate (never from within
// a call to the gate), on the thread that made it.
//
// State for the status line: state() is a plain snapshot, read as often as the line is redrawn:
//   shut / shutWhy / opensIn / asked   "The service asked to wait 30 s; trying again at 14:02:31"
//   waiting                            "3 503 answers waiting to be tried again"
//   next (number, of, in)              "Not answering: attempt 2 of 3 in 4 s"
#pragma once

#include "service/retry_rule.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace brantolo::service {

class ServiceGate final {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kAnswersPerWider = 10;
    static constexpr int kFailuresInARow = 10;
    static constexpr std::chrono::seconds kSilence{120};
    static constexpr std::chrono::seconds kRetryBudget{300};
    static constexpr int kWidest = 8;

    enum class Why {
        Open,          // requests go as room allows
        AskedToWait,   // a 429, or a 503 with Retry-After
        NotAnswering,  // a 503 without Retry-After: the retry rule's backoff
    };

    // What the status line shows. Times are from the moment state() was asked.
    struct State {
        Why why = Why::Open;
        std::chrono::milliseconds opensIn{0};       // while shut: until it opens again
        std::optional<std::chrono::seconds> asked;  // the wait the service asked for, when it named one
        int waiting = 0;                            // requests waiting for their next attempt
        int held = 0;                               // first attempts held at the gate
        int inFlight = 0;                           // attempts on the wire
        int width = 0;                              // attempts allowed on the wire at once now
        int failuresInARow = 0;                     // transient failures since the last accepted answer
        struct Attempt {
            int number = 0;  // 2 for the first retry
            int of = 0;      // 1 + retries
            std::chrono::milliseconds in{0};
        };
        std::optional<Attempt> next;  // the earliest request waiting for its next attempt
    };

    // How a waiting request is let go.
    enum class Admission {
        Send,       // the attempt goes now; it holds a place on the wire until left()
        Broken,     // the breaker tripped: the service is not answering
        OutOfTime,  // its retry budget is spent
    };
    using Ticket = std::uint64_t;

    explicit ServiceGate(Now now = &Clock::now);
    ~ServiceGate();
    ServiceGate(const ServiceGate&) = delete;
    ServiceGate& operator=(const ServiceGate&) = delete;

    Clock::time_point now() const { return now_(); }

    // The widest the gate opens (max_parallel_requests), 1 to kWidest; kWidest until set.
    void setWidest(int widest);
    int width() const;

    // A request begins and ends (answered, failed, given up or dropped): requests outstanding are
    // what the breaker's silence rule watches.
    void begin();
    void end();

    // An attempt that may go at once: the gate is open, there is room and no waiting request is
    // due before it. True takes a place on the wire.
    bool enter();
    // Queues an attempt of a request that may not go before notBefore, numbered attempt of
    // attempts, given up when it could not go before giveUpAt. go is called once, from the gate's
    // timer, unless the ticket is withdrawn first. owner names whose ticket it is (withdrawAll).
    Ticket wait(const void* owner, Clock::time_point notBefore, Clock::time_point giveUpAt, int attempt,
                int attempts, std::function<void(Admission)> go);
    void withdraw(Ticket ticket);
    void withdrawAll(const void* owner);
    // Gives back the place of an attempt that entered but never went out (libcurl refused it),
    // or was dropped on the wire: no outcome is counted.
    void release();

    // What an attempt that held a place on the wire came to, and, when it is tried again, the
    // wait the retry rule chose. A 429 or 503 shuts the gate for that wait (or, when the rule
    // tries nothing again, for the wait the answer asked or the first backoff). True when this
    // failure trips the breaker: the request is then not tried again. sentAtTrips, trips() when
    // the attempt went out: a transient failure of an attempt that was on the wire when the
    // breaker tripped is stopped with the rest (true) and starts no new row.
    bool left(const AttemptOutcome& outcome, std::optional<std::chrono::milliseconds> retryWait,
              std::optional<std::uint64_t> sentAtTrips = std::nullopt);
    // How often the breaker has tripped.
    std::uint64_t trips() const { return trips_; }

    State state() const;
    // Lets go every waiting request that may go now (the gate's timer calls it; tests too).
    void pump();

private:
    struct Waiter {
        Ticket ticket = 0;
        const void* owner = nullptr;
        Clock::time_point notBefore;
        Clock::time_point giveUpAt;
        int attempt = 1;
        int attempts = 1;
        std::function<void(Admission)> go;
    };

    bool shutAt(Clock::time_point at) const { return shutUntil_ && at < *shutUntil_; }
    bool silentTooLong(Clock::time_point at) const;
    void trip();
    void schedule();
    QTimer& timer();

    Now now_;
    std::unique_ptr<QTimer> timer_;
    std::vector<Waiter> waiters_;  // in the order they came
    Ticket nextTicket_ = 1;
    int widest_ = kWidest;
    int width_ = kWidest;
    int goodSinceWider_ = 0;
    int inFlight_ = 0;
    int outstanding_ = 0;
    int failuresInARow_ = 0;
    Clock::time_point lastAccepted_{};
    std::optional<Clock::time_point> shutUntil_;
    Why why_ = Why::Open;
    std::optional<std::chrono::seconds> asked_;
    bool pumping_ = false;
    bool tripPending_ = false;
    std::uint64_t trips_ = 0;
};

}  // namespace brantolo::service
