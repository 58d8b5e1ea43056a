#include "service/transfer_engine.h"

#include "service/http_transfer.h"
#include "service/retry_rule.h"
#include "service/service_error.h"
#include "service/service_gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace brantolo::service {

namespace {

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Handles kept for reuse once their transfer is over: enough for every slot of a full pipeline.
constexpr std::size_t kIdleKept = 16;

using Clock = std::chrono::steady_clock;
// A pass of the transfer thread this long means it was busy (decoding a large answer), not
// waiting for the servers.
constexpr Clock::duration kLateAfter = std::chrono::milliseconds(200);
// The longest the transfer thread sleeps when libcurl names no sooner time, with transfers on
// the wire and with none (a hand-off wakes it at once).
constexpr int kLongestPollMs = 1000;
constexpr int kIdlePollMs = 60000;

// A socket libcurl has closed already is no failure (libcurl's own examples let it pass).
bool succeeded(CURLMcode code) {
    return code == CURLM_OK || code == CURLM_BAD_SOCKET;
}

using AttemptId = std::uint64_t;

// One attempt handed to the transfer thread: the handle, made ready on the engine's thread.
struct Launch {
    AttemptId id = 0;
    std::unique_ptr<HttpTransfer> transfer;
};

// What the transfer thread made of one attempt.
struct Ended {
    AttemptId id = 0;
    // The handle, clean again and free for another attempt; empty when it is not to be reused.
    std::unique_ptr<HttpTransfer> transfer;
    TransferEngine::Result result;
    std::optional<FailureKind> failure;  // the kind of the failure, when no answer came
    bool resendStopped = false;          // see HttpTransfer::resendStopped
    // The attempt never went out (libcurl would not take it) or the multi handle broke under it:
    // its place at the gate is given back, no outcome is counted, and it is not tried again.
    bool unsent = false;
};

// The transfer thread: libcurl's multi interface, its sockets and timers, and the reading and
// decoding of every answer, away from the thread that started the transfers. It waits in
// curl_multi_poll; the engine's thread hands it attempts and drops through a mutex and wakes it
// with curl_multi_wakeup, and it hands back what ended in batches, queued to a context object
// living on the engine's thread.
class Wire final {
public:
    using Deliver = std::function<void()>;

    // Throws ServiceError when libcurl cannot give a multi handle.
    explicit Wire(Deliver wake) : wake_(std::move(wake)) {
        multi_.reset(curl_multi_init());
        if (!multi_) throw ServiceError("HTTP client could not be initialised");
        thread_ = std::thread([this] { run(); });
    }

    // Ends the thread; every transfer still on the wire is dropped with it.
    ~Wire() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        curl_multi_wakeup(multi_.get());
        thread_.join();
    }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    void send(std::vector<Launch> launches) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            wake = launches_.empty() && dropUpTo_ == dropTaken_;
            for (Launch& launch : launches) launches_.push_back(std::move(launch));
        }
        if (wake) curl_multi_wakeup(multi_.get());
    }

    // Drops every attempt numbered up to last: those not ended yet end with no outcome.
    void dropUpTo(AttemptId last) {
        {
            const std::lock_guard lock(mutex_);
            dropUpTo_ = std::max(dropUpTo_, last);
        }
        curl_multi_wakeup(multi_.get());
    }

    // What ended since the last call.
    std::vector<Ended> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(ended_, {});
    }

private:
    struct OnWire {
        AttemptId id = 0;
        std::unique_ptr<HttpTransfer> transfer;
    };

    void run() {
        std::vector<Launch> launches;
        std::vector<Ended> ended;
        for (;;) {
            AttemptId dropUpTo = 0;
            {
                const std::lock_guard lock(mutex_);
                if (quit_) break;
                launches.swap(launches_);
                dropUpTo = dropUpTo_;
                dropTaken_ = dropUpTo_;
            }
            const Clock::time_point began = Clock::now();
            drop(dropUpTo);
            for (Launch& launch : launches)
                if (launch.id > dropUpTo) add(std::move(launch), ended);
            launches.clear();
            int running = 0;
            const CURLMcode code = curl_multi_perform(multi_.get(), &running);
            collect(ended);
            // The multi handle cannot go on: every transfer fails now rather than wait for ever.
            if (!succeeded(code))
                failAll(std::string("HTTP client failed: ") + curl_multi_strerror(code), ended);
            // Time this thread spent on anything but waiting (a large answer decoded) is not
            // the servers' silence.
            const Clock::duration busy = Clock::now() - began;
            if (busy >= kLateAfter)
                for (auto& [easy, onWire] : wire_) onWire.transfer->discountBusyTime(busy);
            if (!ended.empty()) handBack(ended);
            curl_multi_poll(multi_.get(), nullptr, 0, wire_.empty() ? kIdlePollMs : kLongestPollMs, nullptr);
        }
        // A handle dropped mid-exchange still holds that exchange's settings: it is not reused.
        for (auto& [easy, onWire] : wire_) curl_multi_remove_handle(multi_.get(), easy);
        wire_.clear();
        // The multi handle itself goes with the Wire, once this thread has ended: the wakeup
        // that ended it may still be using it.
    }

    void drop(AttemptId upTo) {
        for (auto it = wire_.begin(); it != wire_.end();) {
            if (it->second.id > upTo) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi_.get(), it->first);
            it = wire_.erase(it);
        }
    }

    void add(Launch launch, std::vector<Ended>& ended) {
        CURL* easy = launch.transfer->easy();
        if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
            long status = 0;
            try {
                launch.transfer->finish(CURLE_FAILED_INIT, status);
            } catch (const ServiceError&) {
            }
            Ended refused;
            refused.id = launch.id;
            refused.unsent = true;
            refused.result.failure = {.kind = FailureKind::Other,
                                      .text = "HTTP request could not be started"};
            ended.push_back(std::move(refused));
            return;
        }
        wire_.emplace(easy, OnWire{launch.id, std::move(launch.transfer)});
    }

    // Reads every finished transfer: its answer decoded, or its failure.
    void collect(std::vector<Ended>& ended) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = wire_.find(message->easy_handle);
            if (found == wire_.end()) continue;
            const CURLcode code = message->data.result;
            OnWire onWire = std::move(found->second);
            wire_.erase(found);
            const bool removed = succeeded(curl_multi_remove_handle(multi_.get(), onWire.transfer->easy()));
            Ended outcome;
            outcome.id = onWire.id;
            TransferEngine::Result& result = outcome.result;
            try {
                result.text = onWire.transfer->finish(code, result.status);
                result.retryAfter = onWire.transfer->retryAfter();
                result.refusal = ReadServiceRefusal(result.text);
            } catch (const ServiceError& error) {
                result.failure = error.failure();
                outcome.failure = error.kind();
                outcome.resendStopped = onWire.transfer->resendStopped();
            }
            if (removed) outcome.transfer = std::move(onWire.transfer);
            ended.push_back(std::move(outcome));
        }
    }

    void failAll(const std::string& text, std::vector<Ended>& ended) {
        for (auto& [easy, onWire] : wire_) {
            curl_multi_remove_handle(multi_.get(), easy);
            Ended failed;
            failed.id = onWire.id;
            failed.unsent = true;
            failed.result.failure = {.kind = FailureKind::Other, .text = text};
            ended.push_back(std::move(failed));
        }
        wire_.clear();
    }

    // One queued call for whatever ended while the engine's thread had not taken the last batch.
    void handBack(std::vector<Ended>& ended) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            wake = ended_.empty();
            for (Ended& one : ended) ended_.push_back(std::move(one));
        }
        ended.clear();
        if (wake) wake_();
    }

    Deliver wake_;
    std::unique_ptr<CURLM, MultiDeleter> multi_;
    std::unordered_map<CURL*, OnWire> wire_;  // the transfer thread's own

    std::mutex mutex_;  // guards what follows
    std::vector<Launch> launches_;
    std::vector<Ended> ended_;
    AttemptId dropUpTo_ = 0;
    AttemptId dropTaken_ = 0;
    bool quit_ = false;

    std::thread thread_;  // last: it starts once everything above is made
};

// Lives on the engine's thread and calls `arrived` there for each event posted to it: the
// transfer thread's word that something ended. The event carries nothing; what ended is taken
// under the Wire's mutex.
class Inbox final : public QObject {
public:
    static QEvent::Type type() {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    // Posts the word from the transfer thread. The event is made and posted under the hand-off
    // lock, which event() takes before reading it: the order is plain to the thread sanitizer
    // too, which does not see into Qt's own locks.
    void post() {
        const std::lock_guard lock(handoff_);
        QCoreApplication::postEvent(this, new QEvent(type()));
    }
    // The call may end the engine, and this object with it.
    void (*arrived)(void* owner) = nullptr;
    void* owner = nullptr;

    bool event(QEvent* event) override {
        { const std::lock_guard lock(handoff_); }
        if (event->type() != type()) return QObject::event(event);
        arrived(owner);
        return true;
    }

private:
    std::mutex handoff_;
};

}  // namespace

struct TransferEngine::Impl {
    // One request, from its start to its callback, across its attempts.
    struct Job {
        DataRequest request;  // the current attempt's
        HttpLimits limits;
        Finished finished;
        int attempt = 1;
        bool fresh = false;             // the attempt goes on a connection of its own
        std::uint64_t sentAtTrips = 0;  // the gate's trips() when the attempt went out
        Clock::time_point begun{};      // when the request was started: its retry budget runs from here
        std::optional<Result> last{};   // the outcome of the attempt before, while it waits
    };
    using Outcomes = std::vector<std::pair<Finished, Result>>;

    explicit Impl(HttpSession& s) : session(s), context(std::make_unique<Inbox>()) {
        context->arrived = [](void* owner) { static_cast<Impl*>(owner)->takeEnded(); };
        context->owner = this;
    }

    ~Impl() {
        *alive = false;
        dropRunning();
        // The thread ends with the transfers it still had; nothing it handed back is called,
        // and the queued calls to the context go with it (also when this runs within one).
        wire.reset();
    }

    void dropRunning() {
        for (std::size_t n = running.size(); n > 0; --n) gate().release();
        running.clear();
        outgoing.clear();
        if (wire) wire->dropUpTo(lastId);
        dropWaiting();
        for (; pending > 0; --pending) gate().end();
        noMore = false;
        ++generation;
    }

    void dropWaiting() {
        gate().withdrawAll(this);
        for (std::size_t n = waitingJobs.size(); n > 0; --n) gate().end();
        pending -= int(waitingJobs.size());
        waitingJobs.clear();
    }

    ServiceGate& gate() { return session.gate(); }

    Wire& theWire() {
        if (!wire) {
            Inbox* target = context.get();
            wire = std::make_unique<Wire>([target] { target->post(); });
        }
        return *wire;
    }

    // Hands the attempts made ready since the last call to the transfer thread, in one go.
    void flush() {
        flushDue = false;
        if (!outgoing.empty()) wire->send(std::exchange(outgoing, {}));
    }

    // Attempts started outside a hand-back (a caller's start, a callback waiting in an event
    // loop of its own) go with the next event pass, all of that pass together.
    void flushSoon() {
        if (flushDue) return;
        flushDue = true;
        const std::shared_ptr<bool> living = alive;
        QMetaObject::invokeMethod(
            context.get(),
            [this, living] {
                if (*living) flush();
            },
            Qt::QueuedConnection);
    }

    // Sends an attempt; false when it cannot go (result then holds the failure).
    bool launch(Job job, Result& result) {
        std::unique_ptr<HttpTransfer> transfer;
        try {
            if (idle.empty()) {
                transfer = std::make_unique<HttpTransfer>(session);
            } else {
                transfer = std::move(idle.back());
                idle.pop_back();
            }
            transfer->prepare(job.request, job.limits, job.fresh);
            theWire();
        } catch (const ServiceError& error) {
            if (transfer && idle.size() < kIdleKept) idle.push_back(std::move(transfer));
            result = failed(error.failure(), job.attempt);
            return false;
        }
        job.sentAtTrips = gate().trips();
        const AttemptId id = ++lastId;
        running.emplace(id, std::move(job));
        outgoing.push_back({id, std::move(transfer)});
        flushSoon();
        return true;
    }

    static Result failed(TransferFailure failure, int attempt) {
        return {.failure = std::move(failure), .attempts = attempt};
    }

    // The transfer thread handed back what ended: each outcome goes to its callback, or its
    // request is sent again.
    void takeEnded() {
        if (!wire) return;
        std::vector<Ended> batch = wire->take();
        Outcomes done;
        for (Ended& ended : batch) {
            if (ended.transfer && idle.size() < kIdleKept) idle.push_back(std::move(ended.transfer));
            const auto found = running.find(ended.id);
            // Dropped by cancelAll after it ended on the wire.
            if (found == running.end()) continue;
            Job job = std::move(found->second);
            running.erase(found);
            settle(std::move(job), ended, done);
        }
        const std::shared_ptr<bool> living = alive;
        deliver(done);
        // What the callbacks started goes now rather than an event pass later.
        if (*living) flush();
    }

    void settle(Job job, Ended& ended, Outcomes& done) {
        Result& result = ended.result;
        result.attempts = job.attempt;
        if (ended.unsent) {
            gate().release();
            done.emplace_back(std::move(job.finished), std::move(result));
            return;
        }
        // A kept-alive connection found closed is not an attempt: the request never reached the
        // service. It goes again at once, on a new connection of its own.
        if (ended.resendStopped && !job.fresh && !noMore) {
            job.fresh = true;
            job.request = job.request.again();
            Finished finished = job.finished;
            Result refused;
            if (!launch(std::move(job), refused)) {
                gate().release();
                done.emplace_back(std::move(finished), std::move(refused));
            }
            return;
        }
        AttemptOutcome outcome;
        if (ended.failure)
            outcome.failure = ended.failure;
        else
            outcome = {.status = result.status,
                       .retryAfter = result.retryAfter,
                       .refusal = result.refusal.has_value()};
        job.fresh = false;
        RetryStep step =
            noMore ? RetryStep{} : NextStep(session.retryRule(), outcome, job.attempt, RandomJitter());
        // No request spends more than the budget on its attempts and waits.
        const ServiceGate::Clock::time_point now = gate().now();
        if (step.verdict == RetryStep::Verdict::Again &&
            now + step.wait - job.begun > ServiceGate::kRetryBudget)
            step = {};
        const bool again = step.verdict == RetryStep::Verdict::Again;
        // The wait the gate stays shut for, when the outcome shuts it: this request's own,
        // or, when it is not tried again, what the first retry of it would have waited.
        std::optional<std::chrono::milliseconds> shutFor;
        if (again) {
            shutFor = step.wait;
        } else {
            const RetryStep first =
                NextStep(RetryRule{1, session.retryRule().firstWait}, outcome, 1, RandomJitter());
            if (first.verdict == RetryStep::Verdict::Again) shutFor = first.wait;
        }
        const bool broken = gate().left(outcome, shutFor, job.sentAtTrips);
        result.waitTooLong = step.verdict == RetryStep::Verdict::WaitTooLong;
        if (broken) {
            done.emplace_back(std::move(job.finished), notAnswering(std::move(result)));
            return;
        }
        if (again) {
            ++job.attempt;
            job.request = job.request.again();
            job.last = std::move(result);
            wait(std::move(job), now + step.wait);
            return;
        }
        done.emplace_back(std::move(job.finished), std::move(result));
    }

    // The outcome of a request the breaker stopped: the service is not answering.
    static Result notAnswering(Result last) {
        last.failure = {.kind = FailureKind::NotAnswering,
                        .text = "HTTP request failed: the service is not answering"};
        return last;
    }

    // Queues the job at the gate until notBefore, the gate open and room on the wire.
    void wait(Job job, ServiceGate::Clock::time_point notBefore) {
        const int attempts = session.retryRule().retries + 1;
        const ServiceGate::Clock::time_point giveUpAt = job.begun + ServiceGate::kRetryBudget;
        const int attempt = job.attempt;
        const std::shared_ptr<bool> living = alive;
        // The ticket is known only once the gate has it; the gate never calls back from within.
        auto ticket = std::make_shared<ServiceGate::Ticket>(0);
        *ticket = gate().wait(this, notBefore, giveUpAt, attempt, std::max(attempts, attempt),
                              [this, living, ticket](ServiceGate::Admission admission) {
                                  if (*living) resume(*ticket, admission);
                              });
        waitingJobs.emplace(*ticket, std::move(job));
    }

    // The gate lets a waiting job go: sent, or ended with the outcome it came to.
    void resume(ServiceGate::Ticket ticket, ServiceGate::Admission admission) {
        const auto found = waitingJobs.find(ticket);
        if (found == waitingJobs.end()) {
            if (admission == ServiceGate::Admission::Send) gate().release();
            return;
        }
        Job job = std::move(found->second);
        waitingJobs.erase(found);
        Outcomes done;
        Finished finished = job.finished;
        Result last =
            job.last
                ? std::move(*job.last)
                : failed({.kind = FailureKind::NotAnswering,
                          .text = "HTTP request failed: the service asked to wait longer than a request may"},
                         job.attempt);
        switch (admission) {
            case ServiceGate::Admission::Send: {
                Result refused;
                if (!launch(std::move(job), refused)) {
                    gate().release();
                    done.emplace_back(std::move(finished), std::move(refused));
                }
                break;
            }
            case ServiceGate::Admission::Broken:
                done.emplace_back(std::move(finished), notAnswering(std::move(last)));
                break;
            case ServiceGate::Admission::OutOfTime:
                done.emplace_back(std::move(finished), std::move(last));
                break;
        }
        const std::shared_ptr<bool> living = alive;
        deliver(done);
        if (*living) flush();
    }

    // Hands the outcomes to their callbacks. A callback may start transfers, drop them all, or
    // end the engine.
    void deliver(Outcomes& done) {
        const std::uint64_t started = generation;
        const std::shared_ptr<bool> living = alive;
        for (auto& [finished, result] : done) {
            if (!*living || generation != started) return;
            --pending;
            gate().end();
            finished(std::move(result));
        }
    }

    HttpSession& session;
    // Lives on the engine's thread: the transfer thread's hand-backs are queued to it, and go
    // with it.
    std::unique_ptr<Inbox> context;
    std::unordered_map<AttemptId, Job> running;      // attempts on the wire
    std::map<ServiceGate::Ticket, Job> waitingJobs;  // held at the gate
    std::vector<std::unique_ptr<HttpTransfer>> idle;
    std::vector<Launch> outgoing;  // made ready, not yet handed to the transfer thread
    bool flushDue = false;         // a flush is queued
    AttemptId lastId = 0;
    std::uint64_t generation = 0;  // counts cancelAll calls
    bool noMore = false;           // sendNoMore was called
    int pending = 0;               // results not yet handed over
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Last, so that the thread has ended before anything above it is gone.
    std::unique_ptr<Wire> wire;
};

TransferEngine::TransferEngine(HttpSession& session) : impl_(std::make_unique<Impl>(session)) {}

TransferEngine::~TransferEngine() = default;

std::optional<TransferFailure> TransferEngine::start(const DataRequest& request, const HttpLimits& limits,
                                                     Finished finished) {
    const bool http = request.url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                      request.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!http)
        return TransferFailure{.kind = FailureKind::NotHttp,
                               .text = "HTTP request failed: the address is not http or https"};
    ServiceGate& gate = impl_->gate();
    const ServiceGate::Clock::time_point begun = gate.now();
    Impl::Job job{.request = request, .limits = limits, .finished = std::move(finished), .begun = begun};
    if (gate.enter()) {
        Result refused;
        if (!impl_->launch(std::move(job), refused)) {
            gate.release();
            return std::move(refused.failure);
        }
    } else {
        impl_->wait(std::move(job), begun);
    }
    gate.begin();
    ++impl_->pending;
    return std::nullopt;
}

void TransferEngine::cancelAll() {
    impl_->dropRunning();
}

void TransferEngine::sendNoMore() {
    impl_->noMore = true;
    impl_->dropWaiting();
}

int TransferEngine::inFlight() const {
    return impl_->pending;
}

int TransferEngine::waiting() const {
    return int(std::count_if(impl_->waitingJobs.begin(), impl_->waitingJobs.end(),
                             [](const auto& entry) { return entry.second.attempt > 1; }));
}

}  // namespace brantolo::service
