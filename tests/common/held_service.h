// Services that keep the program waiting, for the window tests and benchmarks of a stalled
// exchange: the stand-in with a gate that holds chosen requests unanswered until it opens, and a
// busy service that answers every request 503 with a Retry-After, so that the program waits for
// its next attempt.
#pragma once

#include "standin_server.h"

#include <httplib.h>

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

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

// A service too busy to answer: every request gets 503 with "Retry-After: <seconds>" at once.
class BusyService final {
public:
    explicit BusyService(int retryAfterSeconds) {
        server_.Get(".*", [this, retryAfterSeconds](const httplib::Request&, httplib::Response& response) {
            ++requests_;
            response.status = 503;
            response.set_header("Retry-After", std::to_string(retryAfterSeconds));
            response.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("busy service did not start");
        // Bound and listening already: a connection made before the loop runs waits for it.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~BusyService() {
        server_.stop();
        thread_.join();
    }
    BusyService(const BusyService&) = delete;
    BusyService& operator=(const BusyService&) = delete;

    QString baseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    int requests() const { return requests_.load(); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> requests_{0};
};

}  // namespace brantolo::test
