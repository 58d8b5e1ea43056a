// Services that keep the program waiting, for the window tests and benchmarks of a stalled
// exchange: the stand-in with a gate that holds chosen requests unanswered until it opens, and the
// stand-in answering every request 503 with a Retry-After, so that the program waits for its next
// attempt.
#pragma once

#include "standin_server.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace brantolo::test {

// The stand-in service (either profile): every request whose target holds `part` is held
// unanswered until the gate opens, at the latest when the object dies, before the server stops.
class GatedStandin final {
public:
    GatedStandin(std::string part, bool oauth) : gate_(std::make_shared<Gate>()) {
        standin::StandinOptions options;
        options.oauth = oauth;
        options.extraLatencyMs = [gate = gate_, part = std::move(part)](const std::string& target) {
            if (target.find(part) != std::string::npos) gate->pass();
            return 0;
        };
        server_ = std::make_unique<standin::StandinServer>(options);
        if (server_->start(0) <= 0) throw std::runtime_error("stand-in service did not start");
    }
    ~GatedStandin() {
        open();
        server_.reset();
    }
    GatedStandin(const GatedStandin&) = delete;
    GatedStandin& operator=(const GatedStandin&) = delete;

    QString baseAddress() const { return QString::fromStdString(server_->baseAddress()); }
    // Requests held now.
    int held() const { return gate_->held(); }
    void open() { gate_->open(); }
    // Whether any request so far had this text in its target.
    bool asked(const std::string& part) const {
        for (const std::string& target : server_->requestTargets())
            if (target.find(part) != std::string::npos) return true;
        return false;
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool opened = false;
        int waiting = 0;
        void pass() {
            std::unique_lock lock(mutex);
            ++waiting;
            changed.wait(lock, [this] { return opened; });
            --waiting;
        }
        void open() {
            const std::lock_guard lock(mutex);
            opened = true;
            changed.notify_all();
        }
        int held() {
            const std::lock_guard lock(mutex);
            return waiting;
        }
    };
    std::shared_ptr<Gate> gate_;
    std::unique_ptr<standin::StandinServer> server_;
};

// The stand-in too busy to answer: every request gets 503 with "Retry-After: <seconds>" at once.
inline standin::StandinOptions BusyStandin(int retryAfterSeconds) {
    standin::StandinOptions options;
    options.misbehaviour.busyShare = 1.0;
    options.misbehaviour.busyRetryAfterSeconds = retryAfterSeconds;
    return options;
}

}  // namespace brantolo::test
