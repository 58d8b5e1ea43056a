// The transfer engine against loopback servers: requests in flight together over kept
// connections, the session's cookies, the failures HttpRequest reports in its words, and
// dropping every transfer in flight.
#include "common/test_support.h"
#include "loopback_servers.h"

#include "common/blocking_request.h"
#include "service/http_session.h"
#include "service/service_error.h"
#include "service/transfer_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace brantolo {
namespace {

using namespace std::chrono_literals;
using namespace service;
using test::RawServer;

// Keeps connections alive; "/hold" answers only once `holdFor` requests are held together, or
// when released, and says whether the barrier was met.
class KeptAliveServer final {
public:
    KeptAliveServer() {
        server_.set_keep_alive_max_count(100);
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_.Get("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.set_content(request.get_param_value("n") + " " + request.get_header_value("Cookie"),
                                 "text/plain");
        });
        server_.Get("/set", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Set-Cookie", "session=abc123; Path=/");
            response.set_content("set", "text/plain");
        });
        server_.Get("/hold", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::unique_lock lock(mutex_);
            ++holding_;
            changed_.notify_all();
            const bool met =
                changed_.wait_for(lock, 10s, [this] { return released_ || holding_ >= holdFor_; });
            response.set_content(request.get_param_value("n") + (met ? " together" : " alone"), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~KeptAliveServer() {
        release();
        server_.stop();
        thread_.join();
    }
    QString url(const QString& pathAndQuery) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(port_) + pathAndQuery;
    }
    void holdFor(int n) {
        const std::lock_guard lock(mutex_);
        holdFor_ = n;
        holding_ = 0;
        released_ = false;
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::set<int> clientPorts() const {
        const std::lock_guard lock(mutex_);
        return ports_;
    }

private:
    void record(const httplib::Request& request) {
        const std::lock_guard lock(mutex_);
        ports_.insert(request.remote_port);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int holdFor_ = 1;
    int holding_ = 0;
    bool released_ = false;
    std::set<int> ports_;
};

class EngineTransfers : public ::testing::Test {
protected:
    // Starts the request and counts its answer in `answers`.
    void send(const QString& url) {
        EXPECT_FALSE(engine.start({url, {}}, HttpLimits{}, [this](TransferEngine::Result result) {
            answers.push_back(result.failure ? "failed: " + result.failure->text : result.text.toStdString());
        }));
    }
    bool waitForAnswers(std::size_t n) {
        return test::waitFor([&] { return answers.size() >= n; });
    }

    KeptAliveServer server;
    HttpSession session;
    TransferEngine engine{session};
    std::vector<std::string> answers;
};

TEST_F(EngineTransfers, RequestsRunTogetherAndReuseTheirConnections) {
    for (int wave = 0; wave < 3; ++wave) {
        server.holdFor(4);
        for (int n = 1; n <= 4; ++n) send(server.url(QStringLiteral("/hold?n=%1").arg(n)));
        EXPECT_EQ(engine.inFlight(), 4);
        ASSERT_TRUE(waitForAnswers(std::size_t(4 * (wave + 1))));
    }
    std::multiset<std::string> seen(answers.begin(), answers.end());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(seen.count(std::to_string(n) + " together"), 3U) << n;
    EXPECT_EQ(engine.inFlight(), 0);
    // Twelve requests, four at a time, over four connections.
    EXPECT_EQ(server.clientPorts().size(), 4U);
}

TEST_F(EngineTransfers, SendsTheCookiesOfTheSession) {
    HttpRequest login(session);
    EXPECT_EQ(login.get(server.url(QStringLiteral("/set"))), QStringLiteral("set"));
    send(server.url(QStringLiteral("/echo?n=1")));
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers.front(), "1 session=abc123");
}

// The same failure, in the same words, as one request at a time reports it.
TEST_F(EngineTransfers, FailuresReadAsTheSynchronousRequestReadsThem) {
    RawServer cut([](int socket, const std::string&, RawServer&) {
        RawServer::writeAll(socket,
                            "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nhalf");
    });
    RawServer large([](int socket, const std::string&, RawServer&) {
        const std::string body(4096, 'x');
        RawServer::writeAll(socket,
                            "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\nConnection: close\r\n\r\n" + body);
    });
    const test::RefusingPort refusing;
    const struct {
        const char* name;
        QString url;
        qsizetype bodyLimit;
    } cases[] = {
        {"refused", refusing.address() + QStringLiteral("/x?readonlypassword=secret"),
         HttpLimits{}.bodyLimit},
        {"cut short", cut.url(QStringLiteral("/x")), HttpLimits{}.bodyLimit},
        {"over the limit", large.url(QStringLiteral("/x")), 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpLimits limits;
        limits.bodyLimit = c.bodyLimit;
        std::string expected;
        HttpRequest request(session);
        request.setBodyLimit(c.bodyLimit);
        try {
            request.get(c.url);
            ADD_FAILURE() << "the request succeeded";
        } catch (const ServiceError& error) {
            expected = error.what();
        }
        std::optional<TransferEngine::Result> got;
        EXPECT_FALSE(engine.start({c.url, {}}, limits,
                                  [&got](TransferEngine::Result result) { got = std::move(result); }));
        ASSERT_TRUE(test::waitFor([&] { return got.has_value(); }));
        ASSERT_TRUE(got->failure.has_value());
        // libcurl tells how long a connection attempt took; the rest is word for word.
        const std::regex elapsed("[0-9]+ ms");
        EXPECT_EQ(std::regex_replace(got->failure->text, elapsed, "N ms"),
                  std::regex_replace(expected, elapsed, "N ms"));
        EXPECT_EQ(got->status, 0);
        EXPECT_EQ(got->failure->text.find("secret"), std::string::npos);
    }
    const std::optional<TransferFailure> refused =
        engine.start({QStringLiteral("file:///etc/passwd"), {}}, HttpLimits{},
                     [](TransferEngine::Result) { ADD_FAILURE() << "a refused request called back"; });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, FailureKind::NotHttp);
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.inFlight(), 0);
}

TEST_F(EngineTransfers, CancelAllDropsEveryTransferAndItsCallback) {
    server.holdFor(100);  // held until released
    for (int n = 1; n <= 3; ++n) send(server.url(QStringLiteral("/hold?n=%1").arg(n)));
    EXPECT_EQ(engine.inFlight(), 3);
    ASSERT_TRUE(test::waitFor([&] { return server.clientPorts().size() == 3; }));
    engine.cancelAll();
    EXPECT_EQ(engine.inFlight(), 0);
    server.release();
    // A request after the drop is answered; none of the dropped ones ever is.
    send(server.url(QStringLiteral("/echo?n=after")));
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers, std::vector<std::string>{"after "});
    // An engine that goes with transfers in flight calls nobody back (and leaks nothing).
    {
        TransferEngine leaving(session);
        server.holdFor(100);
        for (int n = 1; n <= 2; ++n)
            EXPECT_FALSE(
                leaving.start({server.url(QStringLiteral("/hold?n=%1").arg(n)), {}}, HttpLimits{},
                              [](TransferEngine::Result) { ADD_FAILURE() << "called back after the end"; }));
        QCoreApplication::processEvents();
    }
    server.release();
    send(server.url(QStringLiteral("/echo?n=last")));
    ASSERT_TRUE(waitForAnswers(2));
}

// A callback that drops every transfer: another transfer that finished in the same event pass
// is not called back. Addresses whose port libcurl refuses end both transfers in the first pass
// that runs them, without a connection.
TEST_F(EngineTransfers, CancelAllFromACallbackDropsTransfersFinishedInTheSamePass) {
    std::vector<std::string> calls;
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(engine.start({QStringLiteral("http://127.0.0.1:99999/%1").arg(n), {}}, HttpLimits{},
                                  [this, &calls, n](TransferEngine::Result result) {
                                      calls.push_back(std::to_string(n) + " " +
                                                      (result.failure ? result.failure->text : "answered"));
                                      engine.cancelAll();
                                  }));
    ASSERT_TRUE(test::waitFor([&] { return !calls.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 1U) << calls.back();
    EXPECT_EQ(engine.inFlight(), 0);
    // The engine goes on: a request after the drop is answered.
    send(server.url(QStringLiteral("/echo?n=after")));
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers, std::vector<std::string>{"after "});
}

// An engine ended by one of its callbacks, with another outcome of the same pass still to hand
// and a transfer on the wire: nobody else is called back, and the session serves the next engine.
TEST_F(EngineTransfers, AnEngineEndedFromItsCallbackCallsNobodyElseBack) {
    auto leaving = std::make_unique<TransferEngine>(session);
    server.holdFor(100);  // held until released
    int calls = 0;
    EXPECT_FALSE(leaving->start({server.url(QStringLiteral("/hold?n=1")), {}}, HttpLimits{},
                                [&calls](TransferEngine::Result) { ++calls; }));
    ASSERT_TRUE(test::waitFor([&] { return server.clientPorts().size() == 1; }));
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(leaving->start({QStringLiteral("http://127.0.0.1:99999/%1").arg(n), {}}, HttpLimits{},
                                    [&calls, &leaving](TransferEngine::Result) {
                                        ++calls;
                                        leaving.reset();
                                    }));
    ASSERT_TRUE(test::waitFor([&] { return calls > 0; }));
    EXPECT_EQ(leaving, nullptr);
    server.release();
    send(server.url(QStringLiteral("/echo?n=after")));
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers, std::vector<std::string>{"after "});
    EXPECT_EQ(calls, 1);
}

// Each callback starts the next request, so each hand-over meets the transfer thread just as it
// ends its pass and heads for its poll, with nothing else on the wire to wake it: a hand-over it
// missed would sit there until the idle poll ran out.
TEST_F(EngineTransfers, ARequestStartedAsTheTransferThreadGoesToPollIsSent) {
    constexpr int kChain = 100;
    int started = 0;
    std::function<void()> next = [&] {
        const int n = ++started;
        EXPECT_FALSE(engine.start({server.url(QStringLiteral("/echo?n=%1").arg(n)), {}}, HttpLimits{},
                                  [&](TransferEngine::Result result) {
                                      answers.push_back(result.text.toStdString());
                                      if (started < kChain) next();
                                  }));
    };
    next();
    ASSERT_TRUE(test::waitFor([&] { return answers.size() >= std::size_t(kChain); }, 30s))
        << answers.size() << " of " << kChain << " answered";
    EXPECT_EQ(answers.back(), std::to_string(kChain) + " ");
    EXPECT_EQ(engine.inFlight(), 0);
}

// The answer is read on the engine's own thread while the thread that started it handles no
// event at all (an answer larger than the sockets' buffers is written out whole meanwhile), and
// it is handed back on the starting thread.
TEST(EngineThread, ReadsWhileTheStartingThreadIsBusyAndCallsBackOnIt) {
    constexpr std::size_t kBody = std::size_t(32) << 20;
    std::mutex mutex;
    std::condition_variable changed;
    bool written = false;
    RawServer server([&](int socket, const std::string&, RawServer&) {
        RawServer::writeAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) +
                                        "\r\nConnection: close\r\n\r\n" + std::string(kBody, 'x'));
        const std::lock_guard lock(mutex);
        written = true;
        changed.notify_all();
    });
    HttpSession session;
    TransferEngine engine(session);
    std::optional<TransferEngine::Result> got;
    std::thread::id calledOn;
    EXPECT_FALSE(engine.start({server.url(QStringLiteral("/large")), {}}, HttpLimits{},
                              [&](TransferEngine::Result result) {
                                  calledOn = std::this_thread::get_id();
                                  got = std::move(result);
                              }));
    ASSERT_TRUE(test::waitFor([&] { return server.requests().size() == 1; }));
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 10s, [&] { return written; })) << "nobody read the answer";
    }
    ASSERT_TRUE(test::waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_FALSE(got->failure) << got->failure->text;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(std::size_t(got->text.size()), kBody);
    EXPECT_EQ(engine.inFlight(), 0);
}

}  // namespace
}  // namespace brantolo
