// The retry rule: its table of transient failures and waits, and how the transfer engine and the
// synchronous request apply it against loopback peers: statuses tried again, Retry-After obeyed
// or refused, a signed request signed anew per attempt, the others going on while one waits, and
// libcurl's own resend over a closed kept-alive connection never carrying a nonce twice.
#include "common/test_support.h"
#include "loopback_servers.h"

#include "common/blocking_request.h"
#include "service/http_session.h"
#include "service/http_transfer.h"
#include "service/oauth_client.h"
#include "service/oauth_signing.h"
#include "service/retry_rule.h"
#include "service/service_error.h"
#include "service/service_refusal.h"
#include "service/transfer_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <sys/socket.h>

#include <deque>
#include <future>
#include <mutex>

namespace brantolo {
namespace {

using namespace std::chrono_literals;
using namespace service;
using test::RawServer;
using Verdict = RetryStep::Verdict;

// An outcome is the kind of failure, then the status, the wait asked for, and whether the body was
// an error document. Being a 5xx is not enough: 501 and 505 are final, and so is a 503 that
// carries the service's own error document, since the service has then given its answer.
TEST(RetryRuleTable, KnowsWhatIsTransient) {
    const struct {
        const char* name;
        AttemptOutcome outcome;
        bool transient;
    } cases[] = {
        {"refused", {FailureKind::Refused}, true},
        {"reset", {FailureKind::Reset}, true},
        {"stalled", {FailureKind::Stalled}, true},
        {"timed out", {FailureKind::TimedOut}, true},
        {"cut short", {FailureKind::CutShort}, true},
        {"over the size limit", {FailureKind::TooLarge}, false},
        {"certificate", {FailureKind::Certificate}, false},
        {"not http", {FailureKind::NotHttp}, false},
        {"other failure", {FailureKind::Other}, false},
        {"200", {FailureKind::None, 200}, false},
        {"408", {FailureKind::None, 408}, true},
        {"429", {FailureKind::None, 429}, true},
        {"500", {FailureKind::None, 500}, true},
        {"502", {FailureKind::None, 502}, true},
        {"503", {FailureKind::None, 503}, true},
        {"504", {FailureKind::None, 504}, true},
        {"501", {FailureKind::None, 501}, false},
        {"505", {FailureKind::None, 505}, false},
        {"401", {FailureKind::None, 401}, false},
        {"404", {FailureKind::None, 404}, false},
        {"503 with an error document", {FailureKind::None, 503, std::nullopt, true}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTransient(c.outcome), c.transient) << c.name;
}

// Checks the waits as pure arithmetic: attempt number and jitter are passed in, so no clock or
// random source takes part and exact values can be expected.
TEST(RetryRuleTable, WaitsDoubleWithJitterAndObeyRetryAfterUpToAMinute) {
    // Three retries after the first attempt, with a first wait of one second.
    const RetryRule rule{3, 1000ms};
    const AttemptOutcome reset{FailureKind::Reset};
    const struct {
        // The number of the attempt that has just failed, counted from 1. The wait is 1000 ms
        // doubled for each earlier attempt and then moved by up to a fifth either way: attempt 3
        // with jitter -1.0 gives 4000 ms less 800 ms, which is 3200 ms.
        int attempt;
        double jitter;
        Verdict verdict;
        std::chrono::milliseconds wait;
    } backoff[] = {
        {1, 0.0, Verdict::Again, 1000ms}, {2, 0.0, Verdict::Again, 2000ms}, {3, 0.0, Verdict::Again, 4000ms},
        {1, 1.0, Verdict::Again, 1200ms}, {1, -1.0, Verdict::Again, 800ms}, {3, -1.0, Verdict::Again, 3200ms},
        {4, 0.0, Verdict::Done, 0ms},  // the three retries are spent
    };
    for (const auto& b : backoff) {
        const RetryStep step = NextStep(rule, reset, b.attempt, b.jitter);
        EXPECT_EQ(step.verdict, b.verdict) << b.attempt << " " << b.jitter;
        EXPECT_EQ(step.wait, b.wait) << b.attempt << " " << b.jitter;
    }
    // Builds a 503 that asks for the given wait, or for none.
    const auto busy = [](std::optional<std::chrono::seconds> after) {
        return AttemptOutcome{FailureKind::None, 503, after};
    };
    // Retry-After is obeyed, spread upward only (up to a fifth more, never less), so that requests
    // told alike do not come back together nor before the service said they may; a wait of 0 (a
    // date gone by) is spread over a fifth of the first backoff.
    EXPECT_EQ(NextStep(rule, busy(7s), 1, 1.0).wait, 8400ms);
    // Jitter runs from -1 to 1 but may only add here, so it is mapped onto 0 to a fifth: the
    // middle value 0.0 adds a tenth, 7000 + 700 = 7700 ms.
    EXPECT_EQ(NextStep(rule, busy(7s), 1, 0.0).wait, 7700ms);
    EXPECT_EQ(NextStep(rule, busy(7s), 1, -1.0).wait, 7000ms);
    for (const auto asked : {1s, 2s, 7s, 59s})
        for (int i = -20; i <= 20; ++i) {
            // Steps through the whole range from -1 to 1 in twentieths, so that a rounding slip
            // below the wait asked for would show at some point and not just at the ends.
            const double jitter = i / 20.0;
            const auto wait = NextStep(rule, busy(asked), 1, jitter).wait;
            EXPECT_GE(wait, asked) << asked.count() << " s asked, jitter " << jitter;
            EXPECT_LE(wait, std::chrono::milliseconds(asked) * 6 / 5)
                << asked.count() << " s asked, jitter " << jitter;
            // Jittered() is also checked by itself, because the lower bound has to hold in the
            // function that does the spreading.
            EXPECT_GE(Jittered(asked, jitter), asked) << asked.count() << " s asked, jitter " << jitter;
        }
    EXPECT_EQ(NextStep(rule, busy(0s), 1, -1.0).wait, 0ms);
    // A fifth of the first backoff of 1000 ms is 200 ms, the upper end; jitter 0.0 gives half of
    // it.
    EXPECT_EQ(NextStep(rule, busy(0s), 1, 1.0).wait, 200ms);
    EXPECT_EQ(NextStep(rule, busy(0s), 1, 0.0).wait, 100ms);
    // Exactly a minute is still accepted, and the wait asked for replaces the backoff: after
    // attempt 2 it is 60 s, with no doubling on top.
    EXPECT_EQ(NextStep(rule, busy(60s), 2, -1.0).wait, 60000ms);
    // One second over the limit gives a verdict of its own, so the caller can tell a wait refused
    // from attempts used up.
    EXPECT_EQ(NextStep(rule, busy(61s), 1, 0.0).verdict, Verdict::WaitTooLong);
    // Attempts are counted before the wait is judged: after the fourth attempt there is nothing
    // left to wait for, so the long wait is not reported.
    EXPECT_EQ(NextStep(rule, busy(61s), 4, 0.0).verdict, Verdict::Done) << "no attempt left to wait for";
    EXPECT_EQ(NextStep(RetryRule{0}, reset, 1, 0.0).verdict, Verdict::Done) << "retries=0: as one attempt";
    EXPECT_EQ(NextStep(rule, {FailureKind::None, 404}, 1, 0.0).verdict, Verdict::Done);
    // A long run of doublings stops at the minute.
    EXPECT_EQ(NextStep(RetryRule{40, 1000ms}, reset, 30, 1.0).wait, 60000ms);
}

TEST(RetryRuleTable, ReadsRetryAfterAsSecondsOrAnHttpDateInEachOfItsThreeForms) {
    // A fixed present moment makes the dates below yield exact waits: 18:00:30 is 30 s ahead,
    // 17:59:00 is past and gives 0.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-25T18:00:00Z"), Qt::ISODate);
    const struct {
        const char* value;
        std::optional<std::chrono::seconds> wait;
    } cases[] = {
        {"1", 1s},
        {" 120 ", 120s},
        {"0", 0s},
        {"Fri, 25 Dec 2026 18:00:30 GMT", 30s},
        {"Fri, 25 Dec 2026 17:59:00 GMT", 0s},    // a date gone by: no wait
        {"Friday, 25-Dec-26 18:01:00 GMT", 60s},  // RFC 850
        {"Fri Dec 25 18:02:00 2026", 120s},       // asctime
        {"Sat Dec  5 18:00:00 2026", 0s},         // asctime, a day of one digit, gone by
        {"Thursday, 24-Dec-26 18:00:00 GMT", 0s},
        {"99999999999999999999999", std::chrono::seconds::max()},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    // A number too big to hold becomes the longest possible wait, so it still counts as too long.
    // Values that are neither whole seconds nor a date give no wait at all, which differs from a
    // wait of 0.
    for (const auto& c : cases) EXPECT_EQ(ParseRetryAfter(c.value, now), c.wait) << c.value;
}

TEST(ServiceRefusalReading, ReadsTheCodeAndTextOfEitherProfilesDocument) {
    const auto read = [](const char* text) { return ReadServiceRefusal(QString::fromUtf8(text)); };
    const auto current = read(
        "<?xml version=\"1.0\"?><HattrickData><FileName>chpperror.xml</FileName><Error>Down for "
        "maintenance</Error><ErrorCode>90</ErrorCode></HattrickData>");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->code, 90);
    EXPECT_EQ(current->text, QStringLiteral("Down for maintenance"));
    // A document with a text but no code is still a refusal; the code is then left unset and not
    // put at 0.
    const auto textOnly = read("<HattrickData><Error>Wrong password</Error></HattrickData>");
    ASSERT_TRUE(textOnly);
    EXPECT_EQ(textOnly->code, std::nullopt);
    // Neither ordinary data, nor an Error element under another root, nor the escaped text
    // "<Error>" inside a name counts as a refusal. Only a real element in the service's own
    // document does.
    EXPECT_FALSE(read("<HattrickData><Team><TeamID>1</TeamID></Team></HattrickData>"));
    EXPECT_FALSE(read("<html><Error>not the service</Error></html>"));
    EXPECT_FALSE(read("<HattrickData><PlayerName>&lt;Error&gt;</PlayerName></HattrickData>"));
}

// An httplib peer that answers each path from a script, one entry per request in turn (the last
// one for ever after), and keeps what every request carried.
class ScriptedPeer final {
public:
    // The defaults make a plain 200 with the body "fine", which is also what a path without a
    // script gets.
    struct Answer {
        int status = 200;
        std::string retryAfter{};
        std::string body = "fine";
    };
    ScriptedPeer() {
        server_.http().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                // Requests may be handled on the server's threads while the test reads or replaces
                // a script, so script and record are changed under one lock. The answer is copied
                // out and sent after the lock is released.
                const std::lock_guard lock(mutex_);
                // The space is written even when there is no Authorization header, because count()
                // and noncesOf() look for the path followed by a space.
                seen_.push_back(request.path + " " + request.get_header_value("Authorization"));
                std::deque<Answer>& script = scripts_[request.path];
                if (!script.empty()) {
                    answer = script.front();
                    // The last entry stays in the queue, which is why the script {{503}} answers
                    // 503 however often it is asked.
                    if (script.size() > 1) script.pop_front();
                }
            }
            response.status = answer.status;
            if (!answer.retryAfter.empty()) response.set_header("Retry-After", answer.retryAfter);
            response.set_content(answer.body, "text/plain");
        });
        // Comes after the route has been registered, as start() begins serving at once.
        server_.start();
    }
    void script(const std::string& path, std::deque<Answer> answers) {
        const std::lock_guard lock(mutex_);
        // Replaces whatever is left of an earlier script for the path, so one path can be scripted
        // anew for each case.
        scripts_[path] = std::move(answers);
    }
    std::vector<std::string> seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    int count(const std::string& path) const {
        int n = 0;
        // Matching the path with its space from the start of the line keeps "/busy" from also
        // counting "/busy-again".
        for (const std::string& line : seen()) n += line.rfind(path + " ", 0) == 0;
        return n;
    }
    QString url(const QString& path) const { return server_.url(path); }

private:
    test::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<Answer>> scripts_;
    std::vector<std::string> seen_;
};

// One engine on one session against a scripted peer, with each result filed under the path it was
// sent for. The session is declared before the engine that is built on it, so it also outlives the
// engine.
class EngineRetries : public ::testing::Test {
protected:
    // Two retries make three attempts at most, and the short first wait of 20 ms keeps the tests
    // quick.
    void SetUp() override { session.setRetryRule(RetryRule{2, 20ms}); }
    void send(const QString& path, DataRequest request = {}) {
        // A request that brings its own address, signed or meant for another server, keeps it; the
        // path then serves only as the name of its result.
        if (request.url.isEmpty()) request.url = peer.url(path);
        EXPECT_FALSE(engine.start(request, HttpLimits{}, [this, path](TransferEngine::Result result) {
            results.emplace(path, std::move(result));
            // Records the order in which requests end, which the map, sorted by path, cannot show.
            order.push_back(path);
        }));
    }
    const TransferEngine::Result& waitFor(const QString& path) {
        EXPECT_TRUE(test::waitFor([&] { return results.count(path) > 0; })) << path.toStdString();
        // After a timeout the caller gets this empty result, so the test goes on to report its
        // failed expectations instead of reading past the end of the map.
        static const TransferEngine::Result none;
        const auto found = results.find(path);
        return found == results.end() ? none : found->second;
    }

    ScriptedPeer peer;
    HttpSession session;
    TransferEngine engine{session};
    std::map<QString, TransferEngine::Result> results;
    std::vector<QString> order;
};

// All the requests are started before any is waited for, so their attempts overlap. Together the
// scripts cause seven transient failures (1 + 2 + 3 + 1), fewer than the ten in a row that would
// make the engine give up on the service.
TEST_F(EngineRetries, TransientAnswersAreTriedAgainAndOthersAreNot) {
    const struct {
        const char* path;
        std::deque<ScriptedPeer::Answer> script;
        long status;
        int attempts;
    } cases[] = {
        {"/busy-once", {{503}, {200}}, 200, 2},
        {"/bad-gateway-twice", {{502}, {502}, {200}}, 200, 3},
        {"/always-busy", {{503}}, 503, 3},
        {"/timeout-then-fine", {{504}, {200}}, 200, 2},
        {"/missing", {{404}}, 404, 1},
        {"/unauthorized", {{401}}, 401, 1},
        {"/error-document",
         {{503, {}, "<HattrickData><Error>Down</Error><ErrorCode>90</ErrorCode></HattrickData>"}},
         503,
         1},
    };
    for (const auto& c : cases) {
        peer.script(c.path, c.script);
        send(QString::fromLatin1(c.path));
    }
    for (const auto& c : cases) {
        const TransferEngine::Result& result = waitFor(QString::fromLatin1(c.path));
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.attempts, c.attempts) << c.path;
        // The engine's own count is compared with what the peer saw, so an attempt sent but not
        // counted, or counted but not sent, would show.
        EXPECT_EQ(peer.count(c.path), c.attempts) << c.path;
    }
    // The refusal is read from the body of the 503, and that is what turned a status normally
    // tried again into a final answer.
    const TransferEngine::Result& document = waitFor(QStringLiteral("/error-document"));
    ASSERT_TRUE(document.refusal);
    EXPECT_EQ(document.refusal->code, ServiceRefusal::kMaintenance);
    EXPECT_EQ(engine.inFlight(), 0);
}

TEST_F(EngineRetries, ResetAndRefusedConnectionsAreTriedAgain) {
    RawServer flaky([](int socket, const std::string&, RawServer& server) {
        // The first connection is closed without a word; the next one is answered.
        if (server.requests().size() == 1) return;
        RawServer::writeAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });
    const test::RefusingPort refusing;
    EXPECT_FALSE(
        engine.start({flaky.url(QStringLiteral("/x"))}, HttpLimits{}, [this](TransferEngine::Result result) {
            results.emplace(QStringLiteral("reset"), std::move(result));
        }));
    EXPECT_FALSE(engine.start({refusing.address() + QStringLiteral("/x")}, HttpLimits{},
                              [this](TransferEngine::Result result) {
                                  results.emplace(QStringLiteral("refused"), std::move(result));
                              }));
    const TransferEngine::Result& reset = waitFor(QStringLiteral("reset"));
    EXPECT_EQ(reset.text, QStringLiteral("ok"));
    EXPECT_EQ(reset.attempts, 2);
    // With no listener on the port all three attempts fail, and the kind of the last failure is
    // what the caller gets.
    const TransferEngine::Result& refused = waitFor(QStringLiteral("refused"));
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, FailureKind::Refused);
    EXPECT_EQ(refused.attempts, 3);
}

TEST_F(EngineRetries, OneWaitingForRetryAfterHoldsBackEveryRequestToTheService) {
    peer.script("/later", {{503, "1"}, {200}});
    send(QStringLiteral("/later"));
    // The rest of the test needs the gate shut, so it waits until the 503 has arrived and its one
    // second wait has begun.
    ASSERT_TRUE(test::waitFor([&] { return engine.waiting() == 1; }));
    EXPECT_EQ(engine.inFlight(), 1) << "a waiting request still counts as in flight";
    EXPECT_EQ(session.gate().state().why, ServiceGate::Why::AskedToWait);
    // Sent after the first one went waiting: held at the shut gate, sent after it, in order.
    for (int n = 0; n < 3; ++n) send(QStringLiteral("/quick%1").arg(n));
    EXPECT_EQ(session.gate().state().held, 3);
    // The last request sent is the one waited for; since they go out in order, the others should
    // have ended by then and the order can be compared.
    EXPECT_EQ(waitFor(QStringLiteral("/quick2")).status, 200);
    const std::vector<QString> expected{QStringLiteral("/later"), QStringLiteral("/quick0"),
                                        QStringLiteral("/quick1"), QStringLiteral("/quick2")};
    EXPECT_EQ(order, expected);
    std::vector<std::string> paths;
    for (const std::string& line : peer.seen()) paths.push_back(line.substr(0, line.find(' ')));
    // The second "/later" is its retry, and it goes out before the three requests that were held
    // meanwhile.
    const std::vector<std::string> sent{"/later", "/later", "/quick0", "/quick1", "/quick2"};
    EXPECT_EQ(paths, sent) << "nothing went out before the wait was over";
}

TEST_F(EngineRetries, AWaitLongerThanAMinuteFailsAtOnceAndSaysSo) {
    // 86400 seconds are a day, far over the limit of a minute. The 200 that follows in the script
    // would come back as the status if another attempt were made.
    peer.script("/come-back-tomorrow", {{503, "86400"}, {200}});
    send(QStringLiteral("/come-back-tomorrow"));
    const TransferEngine::Result& result = waitFor(QStringLiteral("/come-back-tomorrow"));
    EXPECT_EQ(result.status, 503);
    EXPECT_TRUE(result.waitTooLong);
    // The wait asked for is handed on with the result, so the caller can say when to come back.
    EXPECT_EQ(result.retryAfter, 86400s);
    EXPECT_EQ(peer.count("/come-back-tomorrow"), 1);
}

TEST_F(EngineRetries, CancelAllDropsTheWaitingToo) {
    peer.script("/later", {{503, "1"}, {200}});
    send(QStringLiteral("/later"));
    ASSERT_TRUE(test::waitFor([&] { return engine.waiting() == 1; }));
    // Called while the retry is still pending, so there is a waiting request to drop and no
    // transfer under way.
    engine.cancelAll();
    EXPECT_EQ(engine.inFlight(), 0);
    EXPECT_EQ(engine.waiting(), 0);
    send(QStringLiteral("/after"));
    // A new request must still be answered after cancelAll(), which shows that the engine stays
    // usable and that the dropped wait does not shut the gate for good.
    waitFor(QStringLiteral("/after"));
    EXPECT_EQ(peer.count("/later"), 1);
    // A cancelled request ends silently: its callback is not run.
    EXPECT_EQ(results.count(QStringLiteral("/later")), 0U);
}

// Sets up one request of each sort before sendNoMore(): one in flight at a slow server, one
// waiting for its Retry-After, and one held at the gate. Only the first may end with a result.
TEST_F(EngineRetries, SendNoMoreDropsTheWaitingAndLetsTheRestEndWithoutAnotherAttempt) {
    peer.script("/later", {{503, "1"}, {200}});
    peer.script("/busy", {{503}, {200}});
    // A request in flight while /later waits: answered once the test lets it.
    std::promise<void> letGo;
    std::shared_future<void> letGoFuture = letGo.get_future().share();
    RawServer slow([letGoFuture](int socket, const std::string&, RawServer&) {
        // The time limit keeps the server thread from blocking for ever, and with it the join in
        // the destructor, should the test fail before it lets go.
        letGoFuture.wait_for(30s);
        RawServer::writeAll(socket, "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    send(QStringLiteral("/busy"), {slow.url(QStringLiteral("/busy"))});
    // The request must have reached the slow server before "/later" shuts the gate, or it would be
    // held there instead of being in flight.
    ASSERT_TRUE(test::waitFor([&] { return slow.requests().size() == 1; }));
    send(QStringLiteral("/later"));
    ASSERT_TRUE(test::waitFor([&] { return engine.waiting() == 1; }));
    send(QStringLiteral("/held"));
    engine.sendNoMore();
    EXPECT_EQ(engine.waiting(), 0);
    // The waiting and the held request are both gone from the count; the one at the slow server
    // remains.
    EXPECT_EQ(engine.inFlight(), 1);
    letGo.set_value();
    EXPECT_EQ(waitFor(QStringLiteral("/busy")).status, 503) << "in flight, it ends, but is not tried again";
    EXPECT_EQ(slow.requests().size(), 1U);
    EXPECT_EQ(peer.count("/later"), 1);
    EXPECT_EQ(peer.count("/held"), 0) << "held at the gate, never sent";
    EXPECT_EQ(results.count(QStringLiteral("/later")), 0U);
    EXPECT_EQ(engine.inFlight(), 0);
    // Until everything is dropped: then the rule holds again.
    engine.cancelAll();
    peer.script("/busy-again", {{503}, {200}});
    send(QStringLiteral("/busy-again"));
    EXPECT_EQ(waitFor(QStringLiteral("/busy-again")).status, 200);
}

TEST_F(EngineRetries, NoRetriesMeansOneAttempt) {
    // Replaces the rule from SetUp(); the script holds a 200 as its second answer, so a retry
    // would change the status.
    session.setRetryRule(RetryRule{0});
    peer.script("/busy", {{503}, {200}});
    send(QStringLiteral("/busy"));
    EXPECT_EQ(waitFor(QStringLiteral("/busy")).status, 503);
    EXPECT_EQ(peer.count("/busy"), 1);
}

// The nonce of every attempt that reached the peer.
std::vector<QString> noncesOf(const std::vector<std::string>& seen, const std::string& path) {
    static const QRegularExpression nonce(QStringLiteral("oauth_nonce=\"([0-9a-f]+)\""));
    std::vector<QString> nonces;
    for (const std::string& line : seen)
        if (line.rfind(path + " ", 0) == 0)
            nonces.push_back(nonce.match(QString::fromStdString(line)).captured(1));
    return nonces;
}

// A nonce may be used once only, so repeating the first attempt's header would be wrong. The
// script forces three attempts, and the set of their nonces must have three members.
TEST_F(EngineRetries, ASignedRequestIsSignedAnewForEachAttempt) {
    peer.script("/signed", {{503}, {500}, {200}});
    const OAuthConsumer consumer{QStringLiteral("key"), QStringLiteral("secret")};
    send(QStringLiteral("/signed"), SignedRequest(QUrl(peer.url(QStringLiteral("/signed"))), consumer, {}));
    EXPECT_EQ(waitFor(QStringLiteral("/signed")).status, 200);
    const std::vector<QString> nonces = noncesOf(peer.seen(), "/signed");
    ASSERT_EQ(nonces.size(), 3U);
    EXPECT_FALSE(nonces[0].isEmpty());
    EXPECT_EQ(std::set<QString>(nonces.begin(), nonces.end()).size(), 3U);
}

// A peer that keeps the first connection alive for one answer and then closes it when the next
// request on it arrives, unanswered: libcurl would send that request again by itself, word for
// word. Every request head that reached the peer is kept.
class ClosingKeptConnection final {
public:
    ClosingKeptConnection()
        : server_([this](int socket, const std::string& head, RawServer&) {
              keep(head);
              // There is no "Connection: close" here, so under HTTP/1.1 the client keeps the
              // connection for its next request.
              const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
              RawServer::writeAll(socket, ok);
              // Only the first connection goes on to read another request; a later one returns at
              // once, and serve() closes it after its single answer.
              if (++connections_ > 1) return;
              std::string next;
              char buffer[4096];
              // RawServer reads one head per connection, so the second head on this socket has to
              // be read here, by the same loop to the blank line.
              while (next.find("\r\n\r\n") == std::string::npos) {
                  const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
                  if (got <= 0) return;
                  next.append(buffer, std::size_t(got));
              }
              keep(next);  // and closed without an answer
          }) {}
    QString url(const QString& path) const { return server_.url(path); }
    std::vector<std::string> heads() const {
        const std::lock_guard lock(mutex_);
        return heads_;
    }

private:
    // "path authorization" of a head ("GET /path HTTP/1.1 ...").
    void keep(const std::string& head) {
        if (head.size() < 4) return;
        const std::lock_guard lock(mutex_);
        const std::size_t at = head.find("Authorization: ");
        // Cuts the path out from behind "GET ", four characters, and the header's value from
        // behind "Authorization: ", fifteen characters. The outcome has the form that noncesOf()
        // expects.
        heads_.push_back(
            head.substr(4, head.find(' ', 4) - 4) + " " +
            (at == std::string::npos ? "" : head.substr(at + 15, head.find("\r\n", at) - at - 15)));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> heads_;
    int connections_ = 0;
    // Declared last because its thread starts in its constructor and uses the members above. It is
    // also destroyed first, which joins the thread while they still exist.
    RawServer server_;
};

TEST(KeptConnectionClosed, TheRequestGoesAgainOnceWithANonceOfItsOwnAndCostsNoAttempt) {
    ClosingKeptConnection peer;
    HttpSession session;  // retries=0: the resend is not a retry
    const OAuthConsumer consumer{QStringLiteral("key"), QStringLiteral("secret")};
    TransferEngine engine(session);
    std::vector<TransferEngine::Result> results;
    // The second request starts only when the first has ended; otherwise there would be no idle
    // connection to reuse, and the case would not arise.
    for (const char* path : {"/first", "/second"}) {
        EXPECT_FALSE(engine.start(
            SignedRequest(QUrl(peer.url(QString::fromLatin1(path))), consumer, {}), HttpLimits{},
            [&results](TransferEngine::Result result) { results.push_back(std::move(result)); }));
        // Taken after start(), so this counts on the callback running during waitFor() and not
        // inside start() itself.
        const std::size_t before = results.size();
        ASSERT_TRUE(test::waitFor([&] { return results.size() > before; }));
    }
    EXPECT_EQ(results[1].text, QStringLiteral("ok"));
    // The peer saw "/second" twice, yet it counts as one attempt, so the resend uses up nothing of
    // the retry rule.
    EXPECT_EQ(results[1].attempts, 1);
    const std::vector<QString> nonces = noncesOf(peer.heads(), "/second");
    ASSERT_EQ(nonces.size(), 2U) << "the request on the closed connection, and once more";
    EXPECT_NE(nonces[0], nonces[1]);

    // The synchronous request does the same.
    ClosingKeptConnection again;
    HttpRequest request(session);
    EXPECT_EQ(request.get(SignedRequest(QUrl(again.url(QStringLiteral("/first"))), consumer, {})),
              QStringLiteral("ok"));
    EXPECT_EQ(request.get(SignedRequest(QUrl(again.url(QStringLiteral("/second"))), consumer, {})),
              QStringLiteral("ok"));
    const std::vector<QString> syncNonces = noncesOf(again.heads(), "/second");
    ASSERT_EQ(syncNonces.size(), 2U);
    EXPECT_NE(syncNonces[0], syncNonces[1]);
}

// Each OAuth step goes by the rule: a busy answer tried again with a nonce of its own, a refusal
// (401, or the game's error document) asked once.
TEST(OAuthStepRetries, EachStepIsTriedAgainWhenTransientAndOnceWhenRefused) {
    ScriptedPeer peer;
    HttpSession session;
    session.setRetryRule(RetryRule{2, 10ms});
    // The client adds the name of each step to the first address, which gives paths such as
    // /oauth/request_token.ashx that the scripts are filed under.
    OAuthClient client(session,
                       OAuthSettings{QStringLiteral("key"), QStringLiteral("secret"),
                                     peer.url(QStringLiteral("/oauth")), peer.url(QStringLiteral("/data"))});
    const OAuthToken token{QStringLiteral("t"), QStringLiteral("s")};
    const struct {
        const char* name;
        // Kept as a function because each step is run once for each of the four kinds of answer,
        // sixteen calls in all.
        std::function<OAuthReply()> step;
        std::string path;
    } steps[] = {
        {"request token", [&] { return client.RequestToken(); }, "/oauth/request_token.ashx"},
        {"access token", [&] { return client.AccessToken(token, QStringLiteral("v")); },
         "/oauth/access_token.ashx"},
        {"check", [&] { return client.CheckToken(token); }, "/oauth/check_token.ashx"},
        {"invalidate", [&] { return client.InvalidateToken(token); }, "/oauth/invalidate_token.ashx"},
    };
    const std::string document = "<HattrickData><Error>No</Error><ErrorCode>1</ErrorCode></HattrickData>";
    const struct {
        const char* name;
        // The refused kinds have a 200 as their second answer, which must stay unused. The error
        // document itself arrives with status 200, so only the number of requests shows whether it
        // was asked again.
        std::deque<ScriptedPeer::Answer> script;
        long status;
        int attempts;
    } kinds[] = {
        {"busy once", {{503, "0"}, {200, {}, "oauth_token=a&oauth_token_secret=b"}}, 200, 2},
        {"bad gateway twice", {{502}, {502}, {200}}, 200, 3},
        {"refused", {{401}, {200}}, 401, 1},
        {"error document", {{200, {}, document}, {200}}, 200, 1},
    };
    for (const auto& step : steps)
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(step.name) + ", " + kind.name);
            peer.script(step.path, kind.script);
            // The peer's record grows over the whole test, so attempts are taken as the difference
            // from the count before the step.
            const int before = peer.count(step.path);
            const OAuthReply reply = step.step();
            // Reached means that an answer came back, whatever it says; a 401 counts as well.
            EXPECT_TRUE(reply.reached);
            EXPECT_EQ(reply.status, kind.status);
            EXPECT_EQ(peer.count(step.path) - before, kind.attempts);
            // Covers all requests to this path so far, the earlier kinds included, so a nonce must
            // not return in a later call either.
            const std::vector<QString> nonces = noncesOf(peer.seen(), step.path);
            EXPECT_EQ(std::set<QString>(nonces.begin(), nonces.end()).size(), nonces.size())
                << "a nonce twice";
        }
}

// The blocking request has no result object: its status, attempts and refused wait are read from
// the request after each call and describe the latest one.
TEST(SynchronousRetries, GoByTheSameRule) {
    ScriptedPeer peer;
    peer.script("/busy-once", {{503}, {200, {}, "fine"}});
    peer.script("/missing", {{404}});
    peer.script("/tomorrow", {{429, "86400"}});
    HttpSession session;
    session.setRetryRule(RetryRule{2, 10ms});
    HttpRequest request(session);
    EXPECT_EQ(request.get(peer.url(QStringLiteral("/busy-once"))), QStringLiteral("fine"));
    EXPECT_EQ(request.lastStatus(), 200);
    EXPECT_EQ(request.lastAttempts(), 2);
    // A 404 is returned like any other answer. An exception comes only further down, where the
    // connection fails and there is no answer to return.
    request.get(peer.url(QStringLiteral("/missing")));
    EXPECT_EQ(request.lastAttempts(), 1);
    request.get(peer.url(QStringLiteral("/tomorrow")));
    EXPECT_EQ(request.lastStatus(), 429);
    EXPECT_TRUE(request.lastWaitTooLong());
    const test::RefusingPort refusing;
    try {
        request.get(refusing.address() + QStringLiteral("/x"));
        ADD_FAILURE() << "a refused connection succeeded";
    } catch (const ServiceError& error) {
        EXPECT_EQ(error.kind(), FailureKind::Refused);
    }
    // The count can still be read after the exception: one attempt and two retries, all refused.
    EXPECT_EQ(request.lastAttempts(), 3);
}

}  // namespace
}  // namespace brantolo

namespace brantolo {
namespace {

// One libcurl code can stand for different faults, so the system's error number decides as well: a
// TLS connect error with ECONNRESET is a reset and worth another try, while the same code with 0
// is final.
TEST(FailureKinds, ATlsResetANameNotFoundAndHttp2StreamErrorsAreTransient) {
    const struct {
        CURLcode code;
        long osErrno;
        FailureKind kind;
        bool transient;
    } cases[] = {
        {CURLE_SSL_CONNECT_ERROR, ECONNRESET, FailureKind::Reset, true},  // reset in the handshake
        {CURLE_SSL_CONNECT_ERROR, 0, FailureKind::Other, false},          // no common protocol
        {CURLE_COULDNT_RESOLVE_HOST, 0, FailureKind::NameLookup, true},
        {CURLE_HTTP2, 0, FailureKind::Reset, true},
        {CURLE_HTTP2_STREAM, 0, FailureKind::Reset, true},
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, FailureKind::Refused, true},
        {CURLE_PEER_FAILED_VERIFICATION, 0, FailureKind::Certificate, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureKindOf(c.code, c.osErrno), c.kind) << c.code;
        // The kind found is passed on to the retry rule, so a change to the mapping or to the rule
        // that alters what is retried is caught here.
        EXPECT_EQ(IsTransient({FailureKindOf(c.code, c.osErrno)}), c.transient) << c.code;
    }
}

class EngineBounds : public ::testing::Test {
protected:
    // Runs one request to its end and returns its result; if the longer limit of 20 seconds passes
    // first, the expectation fails and an empty result is returned.
    TransferEngine::Result run(const DataRequest& request, const HttpLimits& limits = {}) {
        std::optional<TransferEngine::Result> result;
        EXPECT_FALSE(
            engine.start(request, limits, [&result](TransferEngine::Result r) { result = std::move(r); }));
        EXPECT_TRUE(test::waitFor([&] { return result.has_value(); }, 20s));
        return result.value_or(TransferEngine::Result{});
    }
    HttpSession session;
    TransferEngine engine{session};
};

// Failures are counted across all requests of the session and not per request: four requests, each
// allowed six attempts, are ended together once ten failures have come in a row.
TEST_F(EngineBounds, TenTransientFailuresInARowStopEveryRequestAsNotAnswering) {
    session.setRetryRule(RetryRule{5, 10ms});
    const test::RefusingPort refusing;
    std::vector<TransferEngine::Result> results;
    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE(engine.start({refusing.address() + QStringLiteral("/x%1").arg(n)}, HttpLimits{},
                                  [&results](TransferEngine::Result r) { results.push_back(std::move(r)); }));
    ASSERT_TRUE(test::waitFor([&] { return results.size() == 4; }, 20s));
    int attempts = 0;
    for (const TransferEngine::Result& result : results) {
        ASSERT_TRUE(result.failure);
        // The reported kind is NotAnswering and not Refused, so the caller learns that the service
        // as a whole was given up.
        EXPECT_EQ(result.failure->kind, FailureKind::NotAnswering) << result.failure->text;
        attempts += result.attempts;
    }
    // Six attempts each would be 24; the breaker ends them at the tenth failure in a row.
    EXPECT_LE(attempts, 10 + 4);
    // The count starts again from 0 after the stop, so a later request is not ended by old
    // failures.
    EXPECT_EQ(session.gate().state().failuresInARow, 0);
}

TEST_F(EngineBounds, AnAnswerTricklingInSlowerThanThePaceIsAStallAndTriedAgain) {
    session.setRetryRule(RetryRule{1, 10ms});
    std::atomic<int> connections{0};
    RawServer trickle([&connections](int socket, const std::string&, RawServer& server) {
        const int n = ++connections;
        const std::string body(400, 'x');
        RawServer::writeAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n");
        if (n > 1) {
            RawServer::writeAll(socket, body);
            return;
        }
        // 20 bytes a second, as a server choking on its answer, until the client hangs up.
        for (const char c : body) {
            // At one byte each 50 ms the body would take 20 seconds. A failed send means the
            // client hung up, and the check of stopping() keeps the server's destructor from
            // waiting for the rest.
            if (server.stopping() || ::send(socket, &c, 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(50ms);
        }
    });
    HttpLimits limits;
    // In 600 ms only about a dozen bytes arrive, so data does keep coming; it is the low pace, and
    // not silence, that has to be noticed.
    limits.slowTime = 600ms;
    const TransferEngine::Result result = run({trickle.url(QStringLiteral("/slow"))}, limits);
    // Exactly 400 characters: the bytes of the broken first attempt must be thrown away and not
    // put in front of the second answer.
    EXPECT_EQ(result.text, QString(400, QLatin1Char('x'))) << (result.failure ? result.failure->text : "");
    EXPECT_EQ(result.attempts, 2) << "the trickle was a stall, tried again";
}

TEST_F(EngineBounds, ASignedRequestIsNeverRedirectedWithItsSignatureAndAnUnsignedOneIs) {
    RawServer redirecting([](int socket, const std::string& head, RawServer&) {
        // Both addresses are served by one responder, which tells them apart by the start of the
        // request line; whatever is not /there is sent there.
        if (head.rfind("GET /there", 0) == 0)
            RawServer::writeAll(socket,
                                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        else
            RawServer::writeAll(socket,
                                "HTTP/1.1 302 Found\r\nLocation: /there\r\nContent-Length: 0\r\nConnection: "
                                "close\r\n\r\n");
    });
    // A signature covers the address it was made for, so following the redirect with the same
    // header would send it to an address it does not fit.
    const OAuthConsumer consumer{QStringLiteral("key"), QStringLiteral("secret")};
    const TransferEngine::Result signedOne =
        run(SignedRequest(QUrl(redirecting.url(QStringLiteral("/here"))), consumer, {}));
    ASSERT_TRUE(signedOne.failure);
    // The redirect is reported as a failure of a kind that is not transient, so it is not tried
    // again either.
    EXPECT_EQ(signedOne.failure->kind, FailureKind::NotHttp);
    EXPECT_NE(signedOne.failure->text.find("signed request"), std::string::npos) << signedOne.failure->text;
    EXPECT_EQ(redirecting.requests().size(), 1U) << "the redirect was not followed";
    EXPECT_EQ(run({redirecting.url(QStringLiteral("/here"))}).text, QStringLiteral("ok"));
    // One request from the signed run and two from the unsigned one, /here and then /there, make
    // three.
    EXPECT_EQ(redirecting.requests().size(), 3U);
}

}  // namespace
}  // namespace brantolo
