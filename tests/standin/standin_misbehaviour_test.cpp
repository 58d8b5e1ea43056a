// The stand-in misbehaving on request, seen from a client: busy answers with Retry-After, reset
// connections and stalls in the same places for the same seed whatever the order of requests,
// error documents for the divisions and teams named, maintenance from the N-th request on.
#include "standin_server.h"

#include "common/blocking_request.h"
#include "service/exchange.h"
#include "service/http_session.h"
#include "service/service_error.h"
#include "service/service_refusal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace brantolo {
namespace {

using namespace std::chrono_literals;

const std::string kLeague = "/Common/chpp/League/chppxml.axd?file=leaguedetails&leagueLevelUnitID=";
const std::string kPlayers = "/Common/chpp/Players/chppxml.axd?file=players&actionType=view&teamId=";

// What one request came to: "503 after 1", "reset", "stalled", "code 58", "200".
std::string outcome(service::HttpRequest& request, const std::string& address) {
    try {
        const QString body = request.get(QString::fromStdString(address));
        if (request.lastStatus() == 503)
            return "503" + (request.lastRetryAfter()
                                ? " after " + std::to_string(request.lastRetryAfter()->count())
                                : std::string());
        if (const auto refusal = service::ReadServiceRefusal(body); refusal && refusal->code != 0)
            return "code " + std::to_string(refusal->code.value_or(-1));
        return std::to_string(request.lastStatus());
    } catch (const service::ServiceError& error) {
        switch (error.kind()) {
            case service::FailureKind::Reset:
                return "reset";
            case service::FailureKind::Stalled:
                return "stalled";
            default:
                return std::string("failed: ") + error.what();
        }
    }
}

TEST(StandinMisbehaviour, TheSameSeedMisbehavesAtTheSameRequestsInAnyOrder) {
    standin::Misbehaviour misbehaviour;
    misbehaviour.seed = 7;
    misbehaviour.busyShare = 0.2;
    misbehaviour.busyRetryAfterSeconds = 1;
    misbehaviour.resetShare = 0.1;
    std::vector<std::string> targets;
    for (int division = 1; division <= 40; ++division) targets.push_back(kLeague + std::to_string(division));

    // Each target asked twice; the second server is asked in the opposite order.
    std::map<std::string, std::vector<std::string>> seen[2];
    for (int run = 0; run < 2; ++run) {
        standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
        ASSERT_GT(server.start(0), 0);
        service::HttpSession session;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < targets.size(); ++k) {
                const std::string& target = targets[run == 0 ? k : targets.size() - 1 - k];
                // A connection of its own each: a reset on a kept-alive connection would be sent
                // again at once by the client, which asks the same target once more.
                service::HttpRequest request(session);
                seen[run][target].push_back(outcome(request, server.baseAddress() + target));
            }
    }
    EXPECT_EQ(seen[0], seen[1]);
    std::map<std::string, int> counts;
    for (const auto& [target, outcomes] : seen[0])
        for (const std::string& o : outcomes) ++counts[o];
    EXPECT_GT(counts["503 after 1"], 4) << "about a fifth of 80";
    EXPECT_GT(counts["reset"], 1) << "about a tenth of 80";
    EXPECT_GT(counts["200"], 40);
    EXPECT_EQ(counts["503 after 1"] + counts["reset"] + counts["200"], 80);
}

TEST(StandinMisbehaviour, ErrorDocumentsForTheNamedDivisionsAndTeamsAndMaintenanceFromTheNthRequest) {
    standin::Misbehaviour misbehaviour;
    misbehaviour.divisionErrors = {{13, 58}};
    misbehaviour.teamErrors = {{4711, 6}};
    misbehaviour.maintenanceFrom = 5;
    standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
    ASSERT_GT(server.start(0), 0);
    service::HttpSession session;
    service::HttpRequest request(session);
    const std::string base = server.baseAddress();
    EXPECT_EQ(outcome(request, base + kLeague + "12"), "200");
    EXPECT_EQ(outcome(request, base + kLeague + "13"), "code 58");
    EXPECT_EQ(outcome(request, base + kPlayers + "4711"), "code 6");
    EXPECT_EQ(outcome(request, base + kPlayers + "4712"), "200");
    for (int n = 5; n <= 7; ++n) EXPECT_EQ(outcome(request, base + kLeague + "12"), "code 90") << n;
}

TEST(StandinMisbehaviour, AStalledAnswerEndsWithTheServer) {
    standin::Misbehaviour misbehaviour;
    misbehaviour.stallShare = 1.0;
    misbehaviour.stallMs = 600'000;
    standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
    ASSERT_GT(server.start(0), 0);
    service::HttpSession session;
    service::HttpRequest request(session);
    request.setStallTimeout(1s);
    EXPECT_EQ(outcome(request, server.baseAddress() + kLeague + "12"), "stalled");
    server.stop();  // returns although a serving thread still stalls for minutes
}

// Whether a connection to the port is accepted now.
bool accepted(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The kind of failure of an exchange, None when an answer came, and its words.
service::FailureKind kindOf(const service::TransferEngine::Result& result) {
    return result.failure ? result.failure->kind : service::FailureKind::None;
}
std::string wordsOf(const service::TransferEngine::Result& result) {
    return result.failure ? result.failure->text : std::string();
}
bool stopped(const service::TransferEngine::Result& result) {
    return result.failure && result.failure->stopped();
}

// The service goes away at the second request: that one is reset, the port then refuses every
// connection for the time asked, and afterwards the stand-in answers on the same port again.
TEST(StandinMisbehaviour, ThePortIsRefusedForTheTimeAskedThenAnswersAgain) {
    standin::Misbehaviour misbehaviour;
    misbehaviour.refusedAt = 2;
    misbehaviour.refusedForMs = 400;
    standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    service::HttpSession session;
    service::Exchange exchange(session);
    const QString address = QString::fromStdString(server.baseAddress() + kLeague + "12");
    const auto send = [&] { return exchange.send([&] { return service::DataRequest{address}; }); };
    const auto first = send();
    ASSERT_FALSE(stopped(first));
    EXPECT_EQ(first.status, 200);
    const auto before = std::chrono::steady_clock::now();
    const auto second = send();
    ASSERT_FALSE(stopped(second));
    // Reset, or refused when the client sent it again by itself on a new connection (a kept-alive
    // connection that dies before a byte of the answer).
    EXPECT_TRUE(kindOf(second) == service::FailureKind::Reset ||
                kindOf(second) == service::FailureKind::Refused)
        << wordsOf(second);
    EXPECT_FALSE(accepted(port)) << "the port is shut before the reset reaches the client";
    const auto refused = send();
    ASSERT_FALSE(stopped(refused));
    EXPECT_EQ(kindOf(refused), service::FailureKind::Refused) << wordsOf(refused);
    const auto deadline = before + 30s;
    while (!accepted(port) && std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_GE(std::chrono::steady_clock::now() - before, 400ms) << "refused for the time asked";
    const auto again = send();
    ASSERT_FALSE(stopped(again));
    EXPECT_EQ(again.status, 200) << wordsOf(again);
    EXPECT_EQ(server.requestCount(), 3) << "refused connections never reach the stand-in";
    EXPECT_EQ(server.baseAddress(), "http://127.0.0.1:" + std::to_string(port));
}

// An outage going on ends with the stand-in, its port left closed.
TEST(StandinMisbehaviour, AStopDuringTheRefusalEndsIt) {
    standin::Misbehaviour misbehaviour;
    misbehaviour.refusedAt = 1;
    misbehaviour.refusedForMs = 600'000;
    standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    service::HttpSession session;
    service::Exchange exchange(session);
    const QString address = QString::fromStdString(server.baseAddress() + kLeague + "12");
    ASSERT_FALSE(stopped(exchange.send([&] { return service::DataRequest{address}; })));
    server.stop();  // returns although the outage had ten minutes to go
    EXPECT_FALSE(accepted(port));
}

// Each misdeed by itself, on every request, as the program's exchange meets it.
TEST(StandinMisbehaviour, EachMisdeedAsAClientMeetsIt) {
    using service::FailureKind;
    struct Case {
        const char* name;
        std::function<void(standin::Misbehaviour&)> set;
        bool isSigned;
        long status;        // of the answer, when one comes
        FailureKind kind;   // of the failure, when none comes
        const char* holds;  // a piece of the answer's text
        std::optional<int> retryAfter;
    };
    const Case cases[] = {
        {"429 asking a wait",
         [](standin::Misbehaviour& m) { m.tooManyShare = 1, m.busyRetryAfterSeconds = 30; }, false, 429,
         FailureKind::None, "Too Many", 30},
        {"429 without a wait", [](standin::Misbehaviour& m) { m.tooManyShare = 1; }, false, 429,
         FailureKind::None, "Too Many", std::nullopt},
        {"503 asking a wait as a date",
         [](standin::Misbehaviour& m) {
             m.busyShare = 1, m.busyRetryAfterSeconds = 40, m.retryAfterAsDate = true;
         },
         false, 503, FailureKind::None, "Unavailable", 40},
        {"an HTML page with status 200", [](standin::Misbehaviour& m) { m.htmlShare = 1; }, false, 200,
         FailureKind::None, "<html>", std::nullopt},
        {"a redirect to a login page", [](standin::Misbehaviour& m) { m.loginRedirectShare = 1; }, false, 200,
         FailureKind::None, "<title>Log in</title>", std::nullopt},
        {"a trickle", [](standin::Misbehaviour& m) { m.trickleShare = 1, m.trickleBytesPerSecond = 20; },
         false, 0, FailureKind::Stalled, "", std::nullopt},
        {"a stall in the middle of the body",
         [](standin::Misbehaviour& m) { m.stallMidBodyShare = 1, m.stallMs = 600'000; }, false, 0,
         FailureKind::Stalled, "", std::nullopt},
        {"a redirect of a signed request", [](standin::Misbehaviour& m) { m.signedRedirectShare = 1; }, true,
         0, FailureKind::NotHttp, "", std::nullopt},
        {"no redirect of an unsigned one", [](standin::Misbehaviour& m) { m.signedRedirectShare = 1; }, false,
         200, FailureKind::None, "HattrickData", std::nullopt},
    };
    for (const Case& c : cases) {
        standin::Misbehaviour misbehaviour;
        c.set(misbehaviour);
        standin::StandinServer server(standin::StandinOptions{.misbehaviour = misbehaviour});
        ASSERT_GT(server.start(0), 0);
        service::HttpSession session;
        service::Exchange exchange(session);
        exchange.limits().stallTimeout = 2s;
        exchange.limits().slowTime = 500ms;
        const QString address = QString::fromStdString(server.baseAddress() + kLeague + "12");
        const service::TransferEngine::Result result = exchange.send([&] {
            service::DataRequest request{address};
            if (c.isSigned) {
                request.headers = {"Authorization: OAuth oauth_nonce=\"1\""};
                request.signAgain = [request] { return request; };
            }
            return request;
        });
        ASSERT_FALSE(stopped(result)) << c.name;
        EXPECT_EQ(kindOf(result), c.kind) << c.name << ": " << wordsOf(result);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_TRUE(result.text.contains(QLatin1String(c.holds))) << c.name;
        if (c.retryAfter) {
            ASSERT_TRUE(result.retryAfter) << c.name;
            EXPECT_NEAR(double(result.retryAfter->count()), *c.retryAfter, 1.0) << c.name;
        } else {
            EXPECT_FALSE(result.retryAfter) << c.name;
        }
        server.stop();
    }
}

}  // namespace
}  // namespace brantolo
