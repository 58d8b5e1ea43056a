#include "service/transfer_engine.h"

#include "service/http_transfer.h"
#include "service/service_error.h"

#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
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

}  // namespace

struct TransferEngine::Impl {
    // The two notifiers of one socket libcurl asked us to watch.
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };
    struct Running {
        std::unique_ptr<HttpTransfer> transfer;
        Finished finished;
    };

    explicit Impl(HttpSession& s) : session(s) {
        multi.reset(curl_multi_init());
        if (!multi) throw ServiceError("HTTP client could not be initialised");
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, this);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~Impl() {
        *alive = false;
        dropRunning();
        // Cleaning up closes the kept connections, and libcurl says so through onSocket.
        multi.reset();
        timer.stop();
    }

    void dropRunning() {
        for (auto& [easy, running] : transfers) curl_multi_remove_handle(multi.get(), easy);
        transfers.clear();
        ++generation;
    }

    // libcurl wants a socket watched for reading, writing, both, or no more.
    static int onSocket(CURL*, curl_socket_t socket, int what, void* user, void* assigned) {
        auto* self = static_cast<Impl*>(user);
        auto* watch = static_cast<Watch*>(assigned);
        if (what == CURL_POLL_REMOVE) {
            if (watch) self->retire(watch);
            curl_multi_assign(self->multi.get(), socket, nullptr);
            return 0;
        }
        if (!watch) {
            auto made = std::make_unique<Watch>();
            made->read = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
            made->write = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Write);
            QObject::connect(made->read.get(), &QSocketNotifier::activated, made->read.get(),
                             [self, socket] { self->act(socket, CURL_CSELECT_IN); });
            QObject::connect(made->write.get(), &QSocketNotifier::activated, made->write.get(),
                             [self, socket] { self->act(socket, CURL_CSELECT_OUT); });
            watch = made.get();
            self->watches.push_back(std::move(made));
            curl_multi_assign(self->multi.get(), socket, watch);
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
    void excuseLateness() {
        if (!timerDue) return;
        const Clock::time_point now = Clock::now();
        if (now - *timerDue < kLateAfter) return;
        const Clock::duration away = now - *timerDue;
        for (auto& [easy, running] : transfers) running.transfer->excuse(away);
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

    void act(curl_socket_t socket, int events) {
        if (depth == 0) retired.clear();
        excuseLateness();
        ++depth;
        int running = 0;
        curl_multi_socket_action(multi.get(), socket, events, &running);
        const std::shared_ptr<bool> living = alive;
        deliver();
        if (*living) --depth;
    }

    // Hands every finished transfer's result to its callback. A callback may start transfers,
    // drop them all, or end the engine.
    void deliver() {
        std::vector<std::pair<Finished, Result>> done;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = transfers.find(message->easy_handle);
            if (found == transfers.end()) continue;
            const CURLcode code = message->data.result;
            Running running = std::move(found->second);
            transfers.erase(found);
            curl_multi_remove_handle(multi.get(), running.transfer->easy());
            Result result;
            try {
                result.text = running.transfer->finish(code, result.status);
            } catch (const ServiceError& error) {
                result.failure = error.what();
            }
            if (idle.size() < kIdleKept) idle.push_back(std::move(running.transfer));
            done.emplace_back(std::move(running.finished), std::move(result));
        }
        const std::uint64_t started = generation;
        const std::shared_ptr<bool> living = alive;
        for (auto& [finished, result] : done) {
            if (!*living || generation != started) return;
            --pending;
            const Clock::time_point before = Clock::now();
            finished(std::move(result));
            if (!*living) return;
            // A callback that took long (reading a large answer) kept every other transfer from
            // being read: that time is not the servers' silence.
            const Clock::duration busy = Clock::now() - before;
            if (busy >= kLateAfter)
                for (auto& [easy, running] : transfers) running.transfer->excuse(busy);
        }
    }

    HttpSession& session;
    QTimer timer;
    std::vector<std::unique_ptr<Watch>> watches;
    std::vector<std::unique_ptr<Watch>> retired;
    std::unordered_map<CURL*, Running> transfers;
    std::vector<std::unique_ptr<HttpTransfer>> idle;
    // Declared last, so that it is cleaned up while the notifiers above still exist.
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::optional<Clock::time_point> timerDue;  // when libcurl's timer should fire
    std::uint64_t generation = 0;               // counts cancelAll calls
    int pending = 0;                            // results not yet handed over
    int depth = 0;                              // calls of act on the stack
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TransferEngine::TransferEngine(HttpSession& session) : impl_(std::make_unique<Impl>(session)) {}

TransferEngine::~TransferEngine() = default;

void TransferEngine::start(const DataRequest& request, const HttpLimits& limits, Finished finished) {
    Impl& m = *impl_;
    std::unique_ptr<HttpTransfer> transfer;
    if (m.idle.empty()) {
        transfer = std::make_unique<HttpTransfer>(m.session);
    } else {
        transfer = std::move(m.idle.back());
        m.idle.pop_back();
    }
    try {
        transfer->prepare(request, limits);
    } catch (const ServiceError&) {
        m.idle.push_back(std::move(transfer));
        throw;
    }
    CURL* easy = transfer->easy();
    if (curl_multi_add_handle(m.multi.get(), easy) != CURLM_OK) {
        long status = 0;
        try {
            transfer->finish(CURLE_FAILED_INIT, status);
        } catch (const ServiceError&) {
        }
        throw ServiceError("HTTP request could not be started");
    }
    m.transfers.emplace(easy, Impl::Running{std::move(transfer), std::move(finished)});
    ++m.pending;
}

void TransferEngine::cancelAll() {
    impl_->dropRunning();
    impl_->pending = 0;
}

int TransferEngine::inFlight() const {
    return impl_->pending;
}

}  // namespace brantolo::service
