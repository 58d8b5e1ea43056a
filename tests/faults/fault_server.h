// A loopback HTTP server for fault injection: it answers the server list itself, pointing the
// program back at itself, passes every other request to an upstream stand-in service, and
// replaces the answer with a scripted fault for the requests a test chooses. It speaks raw TCP,
// so that it can also reset a connection, stall, or cut a body short.
#pragma once

#include "common/test_support.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brantolo::faults {

enum class Fault {
    None,
    ResetBeforeAnswer,  // the connection is reset before a byte of the answer
    ResetMidBody,       // half the body, then a reset
    ShortBody,          // half the body, then an orderly close, Content-Length still promising all
    StallBeforeAnswer,  // nothing is sent until the client gives up
    StallMidBody,       // headers and half the body, then nothing
    Http500Html,        // status 500 with an HTML error page
    Http503,            // status 503 with Retry-After: 0
    Http503DateGoneBy,  // status 503 with Retry-After: a date in the past
    Http429,            // status 429 with Retry-After: 0
    Http429NoWait,      // status 429 without Retry-After
    Html200,            // an HTML page with status 200, as a proxy's or a portal's
    RedirectToLogin,    // 302 to a login page (an HTML page with status 200)
    Trickle,            // headers, then the body a byte every 200 ms until the client gives up
    Http404,            // status 404 with an HTML page
    ServiceError,       // the service's error document with status 200
    TruncatedGzip,      // the upstream answer gzipped, the last third of the stream cut off
    CorruptGzip,        // the upstream answer gzipped, bytes in the middle of the stream damaged
    GzipBadChecksum,    // the upstream answer gzipped whole, but the CRC in the trailer is wrong
    DeflateBomb,        // 200 MB of zeros in a small deflate stream
    NotXml,             // a plain-text body
    BillionLaughs,      // nested entity definitions that expand exponentially
    HugeBody,           // 50 MB: an answer that opens HattrickData and never closes it
    OverLimitBody,      // 80 MB, more than the program accepts
    RedirectLoop,       // 302 to the very same address, for ever
    RedirectToFile,     // 302 to file:///etc/passwd
    RecommendFile,      // server list only: RecommendedURL file:///etc/passwd
    RecommendFtp,       // server list only: RecommendedURL ftp://127.0.0.1:<port>
    RecommendNoScheme,  // server list only: RecommendedURL 127.0.0.1:<port>
    RecommendRefused,   // server list only: RecommendedURL http://127.0.0.1:<port nobody listens on>
    RefusedForAWhile,   // the connection is reset, then every connection refused for kRefusedFor
};

// How long the port stays refused after a RefusedForAWhile: longer than the first backoff wait of
// the fault tables' retry rule (20 ms, a fifth more at most), shorter than the first two together
// (48 ms at the least), so that a second attempt meets the refusal and a third goes through.
inline constexpr std::chrono::milliseconds kRefusedFor{40};

const char* FaultName(Fault fault);

// Gzip and deflate (zlib) streams, built without linking zlib directly.
QByteArray Gzip(const QByteArray& data);
QByteArray ZlibDeflate(const QByteArray& data);

class FaultServer final {
public:
    // upstream: "http://127.0.0.1:<port>" of the stand-in service.
    explicit FaultServer(std::string upstream);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string baseAddress() const { return base_; }

    // Answers requests for this file ("servers", "login", "team", "leaguedetails", "players")
    // with the fault; with an id, only requests whose teamId or leagueLevelUnitID equals it; with
    // times, only the first that many of them (0: all).
    void inject(const std::string& file, Fault fault, const std::string& id = {}, int times = 0);
    // Answers requests for this file with the body the function gives for the n-th of them
    // (counted from 1), as a 200 XML answer.
    void script(const std::string& file, std::function<std::string(int n)> body);
    void clearFaults();

    // Closes the listening socket: every later connection is refused.
    void stopListening();
    // Holds the answers to the requests for this file (but the one for exceptId) until
    // release(): requests in flight together can be seen and then let go.
    void hold(const std::string& file, const std::string& exceptId = {});
    int held() const { return held_.load(); }
    void release();
    // The network goes away: no connection is accepted any more, and every answer not sent yet,
    // held ones included, is a reset connection.
    void dropNetwork();

    // Requests received for a file so far, and "file id" of every request in order.
    int count(const std::string& file) const;
    std::vector<std::string> log() const;

private:
    // The server it recommends for a refused connection.
    test::RefusingPort refusing_;
    struct Rule {
        std::string file;
        std::string id;
        Fault fault = Fault::None;
        int times = 0;  // 0: every matching request
        int used = 0;
        std::function<std::string(int)> body;
        // The body of a fault that does not depend on the request, built when the fault is
        // injected, so that a large one is not still being built while the client waits.
        std::shared_ptr<const std::string> payload;
    };
    struct Request {
        std::string target;
        std::string file;
        std::string id;
        std::string cookie;
    };
    struct Upstream {
        int status = 0;
        std::vector<std::string> setCookies;
        std::string contentType;
        std::string body;
        bool ok = false;
    };

    void acceptLoop();
    void holdPort();
    void serve(int fd);
    void answer(int fd, const Request& request);
    Upstream fetch(const Request& request) const;
    void waitForPeer(int fd) const;

    std::string upstreamHost_;
    int upstreamPort_ = 0;
    std::atomic<int> listenFd_{-1};
    std::atomic<int> holdFd_{-1};  // keeps the port while the listening socket is shut
    int port_ = 0;
    // While set: the listening socket is shut (connections are refused) until this time, in
    // steady-clock nanoseconds; then the accept loop listens on the same port again.
    std::atomic<std::int64_t> refusedUntil_{0};
    std::string base_;
    std::atomic<bool> stopAccepting_{false};
    std::atomic<bool> stopAll_{false};
    std::atomic<bool> dropped_{false};
    std::atomic<bool> released_{false};
    std::atomic<int> held_{0};
    std::string holdFile_;  // guarded by mutex_
    std::string holdExcept_;
    std::thread acceptThread_;

    mutable std::mutex mutex_;  // guards everything below
    std::vector<Rule> rules_;
    std::map<std::string, int> counts_;
    std::vector<std::string> log_;
    std::vector<std::thread> connections_;
};

}  // namespace brantolo::faults
