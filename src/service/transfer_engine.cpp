#include "service/transfer_engine.h"

#include "service/http_transfer.h"
#include "service/retry_rule.h"
#include "service/service_error.h"
#include "service/service_gate.h"

#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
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
// A timer this late means the thread was busy, not waiting.
constexpr Clock::duration kLateAfter = std::chrono::milliseconds(200);

// A socket libcurl has closed already is no failure (libcurl's own examples let it pass).
bool succeeded(CURLMcode code) {
    return code == CURLM_OK || code == CURLM_BAD_SOCKET;
}

}  // namespace

struct TransferEngine::Impl {
    // The two notifiers of one socket libcurl asked us to watch.
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };
    // One request, from its start to its callback, across its attempts.
    struct Job {
        DataRequest request;  // the current attempt's
        HttpLimits limits;
        Finished finished;
        int attempt = 1;
        bool fresh = false;            // the attempt goes on a connection of its own
        Clock::time_point begun{};     // when the request was started: its retry budget runs from here
        std::optional<Result> last{};  // the outcome of the attempt before, while it waits
    };
    struct Running {
        std::unique_ptr<HttpTransfer> transfer;
        Job job;
    };
    using Outcomes = std::vector<std::pair<Finished, Result>>;

    explicit Impl(HttpSession& s) : session(s) {
        multi.reset(curl_multi_init());
        if (!multi) throw ServiceError("HTTP client could not be initialised");
        const bool set =
            curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &Impl::onSocket) == CURLM_OK &&
            curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, this) == CURLM_OK &&
            curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &Impl::onTimer) == CURLM_OK &&
            curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, this) == CURLM_OK;
        if (!set) throw ServiceError("HTTP client could not be initialised");
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { driveTransfers(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~Impl() {
        *alive = false;
        dropRunning();
        // Cleaning up closes the kept connections, and libcurl says so through onSocket.
        multi.reset();
        timer.stop();
    }

    void dropRunning() {
        // A handle dropped mid-exchange still holds that exchange's settings: it is not reused.
        for (auto& [easy, running] : transfers) {
            curl_multi_remove_handle(multi.get(), easy);
            gate().release();
        }
        transfers.clear();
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

    // libcurl wants a socket watched for reading, writing, both, or no more.
    static int onSocket(CURL*, curl_socket_t socket, int what, void* user, void* assigned) {
        auto* self = static_cast<Impl*>(user);
        auto* watch = static_cast<Watch*>(assigned);
        if (what == CURL_POLL_REMOVE) {
            if (watch) self->retire(watch);
            curl_multi_assign(self->multi.get(), socket, nullptr);  // BAD_SOCKET once closed: succeeded
            return 0;
        }
        if (!watch) {
            auto made = std::make_unique<Watch>();
            made->read = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
            made->write = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Write);
            QObject::connect(made->read.get(), &QSocketNotifier::activated, made->read.get(),
                             [self, socket] { self->driveTransfers(socket, CURL_CSELECT_IN); });
            QObject::connect(made->write.get(), &QSocketNotifier::activated, made->write.get(),
                             [self, socket] { self->driveTransfers(socket, CURL_CSELECT_OUT); });
            watch = made.get();
            self->watches.push_back(std::move(made));
            if (!succeeded(curl_multi_assign(self->multi.get(), socket, watch))) return -1;
        }
        watch->read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
        watch->write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
        return 0;
    }

    // libcurl wants to be called after this many milliseconds (-1: not at all). It must not be
    // called from within this callback, so a timeout of 0 waits for the next event pass.
    static int onTimer(CURLM*, long milliseconds, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (milliseconds < 0) {
            self->timer.stop();
            self->timerDue.reset();
        } else {
            const long bounded = std::min<long>(milliseconds, 24L * 3600 * 1000);
            self->timer.start(int(bounded));
            self->timerDue = Clock::now() + std::chrono::milliseconds(bounded);
        }
        return 0;
    }

    // libcurl's timer is due at least once a second while transfers run. When it comes late, the
    // thread was busy with other work (rows, a large answer) and could not read what arrived
    // meanwhile: that time is not the server's silence, so no transfer counts it as a stall.
    void discountLateTimer() {
        if (!timerDue) return;
        const Clock::time_point now = Clock::now();
        if (now - *timerDue < kLateAfter) return;
        const Clock::duration away = now - *timerDue;
        for (auto& [easy, running] : transfers) running.transfer->discountBusyTime(away);
        timerDue = now;
    }

    // A notifier may be the one whose signal is being delivered; it is switched off now and
    // deleted only when no call of ours is on the stack any more.
    void retire(Watch* watch) {
        watch->read->setEnabled(false);
        watch->write->setEnabled(false);
        const auto it = std::find_if(watches.begin(), watches.end(),
                                     [watch](const std::unique_ptr<Watch>& w) { return w.get() == watch; });
        if (it == watches.end()) return;
        retired.push_back(std::move(*it));
        watches.erase(it);
    }

    // Lets libcurl go on with what the socket (or its timer, CURL_SOCKET_TIMEOUT) is ready for,
    // then hands the outcomes of the transfers that ended.
    void driveTransfers(curl_socket_t socket, int events) {
        if (depth == 0) retired.clear();
        discountLateTimer();
        ++depth;
        int running = 0;
        const CURLMcode code = curl_multi_socket_action(multi.get(), socket, events, &running);
        const std::shared_ptr<bool> living = alive;
        Outcomes done;
        collect(done);
        // The multi handle cannot go on: every transfer fails now rather than wait for ever.
        if (!succeeded(code)) failAll(std::string("HTTP client failed: ") + curl_multi_strerror(code), done);
        deliver(done);
        if (*living) --depth;
    }

    // Sends an attempt; false when libcurl would not take it (result then holds the failure).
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
        } catch (const ServiceError& error) {
            if (transfer && idle.size() < kIdleKept) idle.push_back(std::move(transfer));
            result = failed(error.failure(), job.attempt);
            return false;
        }
        CURL* easy = transfer->easy();
        if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
            long status = 0;
            try {
                transfer->finish(CURLE_FAILED_INIT, status);
            } catch (const ServiceError&) {
            }
            result = failed({.kind = FailureKind::Other, .text = "HTTP request could not be started"},
                            job.attempt);
            return false;
        }
        transfers.emplace(easy, Running{std::move(transfer), std::move(job)});
        return true;
    }

    static Result failed(TransferFailure failure, int attempt) {
        return {.failure = std::move(failure), .attempts = attempt};
    }

    // Reads every finished transfer: its outcome goes to done, or it is sent again.
    void collect(Outcomes& done) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = transfers.find(message->easy_handle);
            if (found == transfers.end()) continue;
            const CURLcode code = message->data.result;
            Running running = std::move(found->second);
            transfers.erase(found);
            const bool removed = succeeded(curl_multi_remove_handle(multi.get(), running.transfer->easy()));
            Result result;
            result.attempts = running.job.attempt;
            AttemptOutcome outcome;
            bool resend = false;
            try {
                result.text = running.transfer->finish(code, result.status);
                result.retryAfter = running.transfer->retryAfter();
                result.refusal = ReadServiceRefusal(result.text);
                outcome = {FailureKind::None, result.status, result.retryAfter, result.refusal.has_value()};
            } catch (const ServiceError& error) {
                result.failure = error.failure();
                outcome.kind = error.kind();
                // A kept-alive connection found closed is not an attempt: the request never
                // reached the service. It goes again at once, on a new connection of its own.
                resend = running.transfer->resendStopped() && !running.job.fresh && !noMore;
            }
            if (removed && idle.size() < kIdleKept) idle.push_back(std::move(running.transfer));
            Job& job = running.job;
            if (resend) {
                job.fresh = true;
                job.request = job.request.again();
                Finished finished = job.finished;
                Result refused;
                if (!launch(std::move(job), refused)) {
                    gate().release();
                    done.emplace_back(std::move(finished), std::move(refused));
                }
                continue;
            }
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
            const bool broken = gate().left(outcome, shutFor);
            result.waitTooLong = step.verdict == RetryStep::Verdict::WaitTooLong;
            if (broken) {
                done.emplace_back(std::move(job.finished), notAnswering(std::move(result)));
                continue;
            }
            if (again) {
                ++job.attempt;
                job.request = job.request.again();
                job.last = std::move(result);
                wait(std::move(job), now + step.wait);
                continue;
            }
            done.emplace_back(std::move(job.finished), std::move(result));
        }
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
        deliver(done);
    }

    void failAll(const std::string& text, Outcomes& done) {
        for (auto& [easy, running] : transfers) {
            curl_multi_remove_handle(multi.get(), easy);
            gate().release();
            done.emplace_back(std::move(running.job.finished),
                              failed({.kind = FailureKind::Other, .text = text}, running.job.attempt));
        }
        transfers.clear();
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
            const Clock::time_point before = Clock::now();
            finished(std::move(result));
            if (!*living) return;
            // A callback that took long (reading a large answer) kept every other transfer from
            // being read: that time is not the servers' silence.
            const Clock::duration busy = Clock::now() - before;
            if (busy >= kLateAfter)
                for (auto& [easy, running] : transfers) running.transfer->discountBusyTime(busy);
        }
    }

    HttpSession& session;
    QTimer timer;
    std::vector<std::unique_ptr<Watch>> watches;
    std::vector<std::unique_ptr<Watch>> retired;
    std::unordered_map<CURL*, Running> transfers;
    std::map<ServiceGate::Ticket, Job> waitingJobs;  // held at the gate
    std::vector<std::unique_ptr<HttpTransfer>> idle;
    // Declared last, so that it is cleaned up while the notifiers above still exist.
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::optional<Clock::time_point> timerDue;  // when libcurl's timer should fire
    std::uint64_t generation = 0;               // counts cancelAll calls
    bool noMore = false;                        // sendNoMore was called
    int pending = 0;                            // results not yet handed over
    int depth = 0;                              // calls of driveTransfers on the stack
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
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
