// Loopback peers for the service tests: an httplib server on an ephemeral port, and a raw TCP
// server that records each request byte for byte and answers from a script (for header order,
// stalls and connections cut mid-answer). Plus the compressors the answers need.
#pragma once

#include <httplib.h>

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brantolo::test {

class LoopbackServer final {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& http() { return server_; }
    // Binds 127.0.0.1 on an ephemeral port and serves until destruction; call after the routes.
    void start();
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString url(const QString& pathAndQuery) const { return base() + pathAndQuery; }
    int port() const { return port_; }

    // Every request target (path and query) in arrival order.
    std::vector<std::string> targets() const;
    void clearTargets();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

class RawServer final {
public:
    // Writes the answer to the connected socket; the request head is passed for reference.
    using Responder = std::function<void(int socket, const std::string& request, RawServer& server)>;

    explicit RawServer(Responder responder);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    QString url(const QString& pathAndQuery) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(port_) + pathAndQuery;
    }
    std::vector<std::string> requests() const;

    // For a responder that holds a connection open: returns when the server stops (or after a
    // generous deadline), never by a fixed sleep.
    void waitUntilStopped();
    static void writeAll(int socket, const std::string& bytes);
    // Whether the server is being stopped: a responder that trickles an answer ends then.
    bool stopping() const { return stopping_.load(); }

private:
    void serve();

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<std::string> requests_;
};

std::string gzipped(const std::string& data);
std::string zlibDeflated(const std::string& data);
std::string rawDeflated(const std::string& data);

}  // namespace brantolo::test
