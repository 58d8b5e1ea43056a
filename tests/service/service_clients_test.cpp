// CHattrick and clsHTComm against a scripted service on loopback: the exact URLs, the login
// outcome, what a server list may and may not send us to, and how each client reports failure.
#include "loopback_servers.h"

#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/service_error.h"

#include "common/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace brantolo {
namespace {

using ::testing::ElementsAre;

// Only letters, digits and hyphens, so percent-encoding leaves it unchanged and the expected URLs
// can append it as it stands.
const char kKey[] = "3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2";
// Server list, login and logout all use this path; the `file` and `actionType` parameters tell
// them apart.
const char kChpp[] = "/Common/CHPP/System/chppxml.axd";

// Inserts `inner` unescaped, so callers can pass whole elements. The root name matches the one the
// tests hand to GetElements.
std::string hattrickData(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<HattrickData>\r\n" + inner +
           "\r\n</HattrickData>\r\n";
}

// A service whose answers the test sets before each call.
class ScriptedExchanges : public ::testing::Test {
protected:
    void SetUp() override {
        server.http().Get(kChpp, [this](const httplib::Request& request, httplib::Response& response) {
            // httplib runs handlers on its own threads while the test thread changes the answers,
            // so both sides take the mutex.
            std::lock_guard lock(mutex);
            const std::string file = request.get_param_value("file");
            if (file == "servers") {
                response.set_content(
                    serverList.empty()
                        ? hattrickData("<RecommendedURL>" + server.base().toStdString() + "</RecommendedURL>")
                        : serverList,
                    "text/xml");
            } else if (file == "login") {
                // httplib hands over decoded parameters, so these two fields show what a service
                // would read, while `server.targets()` shows the encoded form on the wire.
                seenUser = request.get_param_value("loginname");
                seenPassword = request.get_param_value("readonlypassword");
                // Sent with any `file=login` answer, whatever its status. `Path=/` matters: by the
                // cookie rules the default path would be the login's own directory, which does not
                // cover the data pages under `/Common/chpp/`.
                response.set_header("Set-Cookie", "ht_session=s1; Path=/");
                response.status = loginStatus;
                response.set_content(loginAnswer, loginStatus == 200 ? "text/xml" : "text/html");
            }
        });
        // Echoes the request's Cookie header as an element, so a test can read from the parsed
        // answer what the client sent.
        server.http().Get("/Common/chpp/Team/chppxml.axd", [](const httplib::Request& request,
                                                              httplib::Response& response) {
            response.set_content(hattrickData("<Cookie>" + request.get_header_value("Cookie") + "</Cookie>"),
                                 "text/xml");
        });
        server.http().Get("/Common/chpp/Players/chppxml.axd",
                          [](const httplib::Request&, httplib::Response& response) {
                              response.set_content(hattrickData("<PlayerID>1</PlayerID>"), "text/xml");
                          });
        server.http().Get(
            "/Common/chpp/League/chppxml.axd", [](const httplib::Request&, httplib::Response& response) {
                response.status = 500;
                response.set_content("<html><body><h1>Runtime Error</h1></body></html>", "text/html");
            });
        server.start();
    }

    // Wraps `inner` only for status 200; with any other status it goes out as given, labelled as
    // HTML. The answer stays in force until the next call.
    void answerLogin(const std::string& inner, int status = 200) {
        std::lock_guard lock(mutex);
        loginAnswer = status == 200 ? hattrickData(inner) : inner;
        loginStatus = status;
    }
    // Even an empty `inner` yields a non-empty document, so after this call the default list
    // naming this server is no longer sent.
    void answerServers(const std::string& inner) {
        std::lock_guard lock(mutex);
        serverList = hattrickData(inner);
    }

    service::ServiceSettings settings() const {
        return {server.base(), QStringLiteral("4711"), QString::fromLatin1(kKey)};
    }

    test::LoopbackServer server;
    // Guards the scripted answers and the seen credentials below, which handlers and test share.
    std::mutex mutex;
    // Empty means the default: a list that recommends this same server.
    std::string serverList;
    std::string loginAnswer = hattrickData("<IsAuthenticated>True</IsAuthenticated>");
    int loginStatus = 200;
    std::string seenUser;
    std::string seenPassword;
    // Shared by the clients a test creates, which is how a cookie from the login reaches the data
    // client.
    service::HttpSession session;
};

TEST_F(ScriptedExchanges, LoginAsksForTheServerListThenLogsInWithEncodedCredentials) {
    service::CHattrick hattrick(session, settings());
    // The password holds characters that would damage a query if sent raw: `&` would end the
    // parameter and `+` would be read as a space. They must arrive as `%26` and `%2B`, and `ü` as
    // its two UTF-8 bytes, `%C3%BC`.
    EXPECT_TRUE(hattrick.Login(QStringLiteral("Hans M\u00fcller"), QStringLiteral("p&w rd=\u00fc+[x]")));
    EXPECT_TRUE(hattrick.IsInitialized());
    EXPECT_TRUE(hattrick.LastLoginReachedService());
    EXPECT_EQ(hattrick.ServerName(), server.base());
    EXPECT_THAT(server.targets(),
                ElementsAre(std::string(kChpp) + "?file=servers",
                            std::string(kChpp) +
                                "?file=login&actionType=Login&loginname=Hans%20M%C3%BCller"
                                "&readonlypassword=p%26w%20rd%3D%C3%BC%2B%5Bx%5D&chppID=4711&chppKey=" +
                                kKey));
    EXPECT_EQ(seenUser, "Hans M\xc3\xbcller");
    EXPECT_EQ(seenPassword, "p&w rd=\xc3\xbc+[x]");
}

TEST_F(ScriptedExchanges, OnlyTrueInExactlyThatCaseLogsIn) {
    struct Case {
        const char* name;
        std::string answer;
        bool accepted;
        bool initializedAfter;  // after an accepted login first
    } cases[] = {
        {"True", "<IsAuthenticated>True</IsAuthenticated>", true, true},
        {"true", "<IsAuthenticated>true</IsAuthenticated>", false, false},
        {"TRUE", "<IsAuthenticated>TRUE</IsAuthenticated>", false, false},
        {"False", "<IsAuthenticated>False</IsAuthenticated>", false, false},
        {"True with spaces", "<IsAuthenticated> True </IsAuthenticated>", false, false},
        {"empty element", "<IsAuthenticated/>", false, false},
        {"first of two counts",
         "<IsAuthenticated>True</IsAuthenticated><IsAuthenticated>False</IsAuthenticated>", true, true},
        // Without the element the answer says nothing, so the earlier login stands.
        {"no element", "<Error>Wrong password</Error>", false, true},
    };
    // Each case logs in successfully first, then again with the answer under test. Starting from
    // an initialized client shows whether the second answer cleared the state or left it alone:
    // `False` clears it, a missing element does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service::CHattrick hattrick(session, settings());
        answerLogin("<IsAuthenticated>True</IsAuthenticated>");
        ASSERT_TRUE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
        answerLogin(c.answer);
        EXPECT_EQ(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")), c.accepted);
        EXPECT_EQ(hattrick.IsInitialized(), c.initializedAfter);
        EXPECT_TRUE(hattrick.LastLoginReachedService());
        // Reaching the service and getting a verdict are separate results. Only the case without
        // IsAuthenticated counts as unanswered; a refusal is still an answer.
        EXPECT_EQ(hattrick.LastLoginAnswered(), std::string(c.name) != "no element");
    }
}

TEST_F(ScriptedExchanges, TheFirstRecommendedServerIsTaken) {
    test::LoopbackServer second;
    second.start();
    // Both addresses are usable, so only the order in the list can decide between them.
    answerServers("<RecommendedURL>" + server.base().toStdString() + "</RecommendedURL><RecommendedURL>" +
                  second.base().toStdString() + "</RecommendedURL>");
    service::CHattrick hattrick(session, settings());
    EXPECT_TRUE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_EQ(hattrick.ServerName(), server.base());
    EXPECT_TRUE(second.targets().empty());
}

TEST_F(ScriptedExchanges, AServerListPointingAnywhereButHttpEndsTheLogin) {
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
    for (const std::string& recommended :
         {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1"), hostAndPort,
          "localhost:" + std::to_string(server.port()), std::string()}) {
        SCOPED_TRACE(recommended);
        // The server lives through all rounds and keeps collecting targets, so each round must
        // start from an empty list.
        server.clearTargets();
        answerServers("<RecommendedURL>" + recommended + "</RecommendedURL>");
        service::CHattrick hattrick(session, settings());
        EXPECT_FALSE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
        EXPECT_FALSE(hattrick.IsInitialized());
        // The server list did arrive, yet this stays false: it speaks of the login request, which
        // was never sent.
        EXPECT_FALSE(hattrick.LastLoginReachedService());
        // The rejected address is still stored as the server name, so a non-empty ServerName does
        // not mean that a login took place.
        EXPECT_EQ(hattrick.ServerName(), QString::fromStdString(recommended));
        EXPECT_THAT(server.targets(), ElementsAre(std::string(kChpp) + "?file=servers"));
    }
}

TEST_F(ScriptedExchanges, AServerListWithoutRecommendedUrlKeepsTheServer) {
    service::CHattrick hattrick(session, settings());
    ASSERT_TRUE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    // The first login has set the server name. This list offers no replacement, and the refused
    // login that follows must not erase the name either.
    answerServers("<Error>maintenance</Error>");
    answerLogin("<IsAuthenticated>False</IsAuthenticated>");
    EXPECT_FALSE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_EQ(hattrick.ServerName(), server.base());
}

TEST(ServiceClients, AnUnreachableServiceFailsTheLoginQuietly) {
    const test::RefusingPort refusing;
    service::HttpSession session;
    service::CHattrick hattrick(session, {refusing.address(), "4711", kKey});
    EXPECT_FALSE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    // The name comes from the server list, not from the settings, so it stays empty when no list
    // arrives.
    EXPECT_TRUE(hattrick.ServerName().isEmpty());
    EXPECT_FALSE(hattrick.IsInitialized());
    EXPECT_FALSE(hattrick.LastLoginReachedService());
    // Logout reports true even though its request cannot succeed.
    EXPECT_TRUE(hattrick.Logout(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_FALSE(hattrick.IsInitialized());
}

TEST_F(ScriptedExchanges, AnErrorPageInsteadOfTheLoginAnswerFailsTheLoginWithoutAVerdict) {
    answerLogin("<html><body><h1>Server Error</h1></body></html>", 500);
    service::CHattrick hattrick(session, settings());
    EXPECT_FALSE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_FALSE(hattrick.IsInitialized());
    // A 500 page is still a response, so the service counts as reached, but it carries no verdict.
    // Compare the refused port above, where not even that holds.
    EXPECT_TRUE(hattrick.LastLoginReachedService());
    EXPECT_FALSE(hattrick.LastLoginAnswered());
}

TEST_F(ScriptedExchanges, LogoutAlwaysSendsTheRequestAndEndsTheLogin) {
    service::CHattrick hattrick(session, settings());
    // Without a login the server is still unknown, so the request has no host and fails.
    EXPECT_TRUE(hattrick.Logout(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_FALSE(hattrick.IsInitialized());
    EXPECT_TRUE(server.targets().empty());

    ASSERT_TRUE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    // Drops the server list and login requests, so that the check below sees the logout alone. It
    // expects a single request: logout reuses the server name from the login and fetches no new
    // list.
    server.clearTargets();
    EXPECT_TRUE(hattrick.Logout(QStringLiteral("u"), QStringLiteral("p&q")));
    EXPECT_FALSE(hattrick.IsInitialized());
    EXPECT_THAT(server.targets(),
                ElementsAre(std::string(kChpp) +
                            "?file=login&actionType=Logout&loginname=u&readonlypassword=p%26q"
                            "&chppID=4711&chppKey=" +
                            kKey));
}

TEST_F(ScriptedExchanges, TheDataClientBuildsItsUrlsAndRidesOnTheLoginCookie) {
    service::CHattrick hattrick(session, settings());
    service::clsHTComm comm(session);
    ASSERT_TRUE(hattrick.Login(QStringLiteral("u"), QStringLiteral("p")));
    // The data client does not look up a server itself; the caller has to copy the name over after
    // a successful login.
    comm.smServerName = hattrick.ServerName();
    server.clearTargets();

    const QString team = comm.GetTeamDetails();
    // Row 0 of the table holds the tag names and values start at row 1; columns count from 1.
    EXPECT_EQ(comm.GetElements(team, QStringLiteral("HattrickData"), {QStringLiteral("Cookie")}).cell(1, 1),
              "ht_session=s1");
    EXPECT_EQ(
        comm.GetElements(comm.GetPlayers(123), QStringLiteral("HattrickData"), {QStringLiteral("PlayerID")})
            .cell(1, 1),
        "1");
    // An error status is no failure of the exchange: its page comes back, and fails to parse.
    const QString page = comm.GetDivisionDetails(-1);
    EXPECT_THAT(page.toStdString(), ::testing::HasSubstr("Runtime Error"));
    EXPECT_THROW(comm.GetElements(page, QStringLiteral("HattrickData"), {QStringLiteral("TeamID")}),
                 service::ServiceError);
    // Given the same page, the login client returns an empty optional where the data client
    // throws.
    EXPECT_FALSE(
        hattrick.GetElements(page, QStringLiteral("HattrickData"), {QStringLiteral("TeamID")}).has_value());

    EXPECT_THAT(server.targets(),
                ElementsAre("/Common/chpp/Team/chppxml.axd?file=team",
                            "/Common/chpp/Players/chppxml.axd?file=players&teamId=123&actionType=view",
                            "/Common/chpp/League/chppxml.axd?file=leaguedetails&leagueLevelUnitID=-1"));
}

TEST(ServiceClients, TheDataClientPassesEveryFailureOn) {
    service::HttpSession session;
    service::clsHTComm comm(session);
    // No server name has been set yet, so the request has no host; the refused port below covers a
    // host that does not accept connections.
    EXPECT_THROW(comm.GetTeamDetails(), service::ServiceError);
    EXPECT_THROW(comm.GetPlayers(1), service::ServiceError);
    const test::RefusingPort refusing;
    comm.smServerName = refusing.address();
    EXPECT_THROW(comm.GetDivisionDetails(1), service::ServiceError);
}

TEST(ServiceClients, TheLoginClientsTableCarriesTagNamesAndLetsEventsRun) {
    service::HttpSession session;
    // Empty settings are enough, since GetElements works on the text it is given and sends no
    // request.
    service::CHattrick hattrick(session, {});
    // The owner's event pass, as the window sets it: once per call, on success and failure alike.
    int passes = 0;
    hattrick.setEventPass([&passes] {
        ++passes;
        QCoreApplication::processEvents();
    });
    for (const QString& text :
         {QStringLiteral("<HattrickData><TeamID>5</TeamID></HattrickData>"), QStringLiteral("<html>")}) {
        SCOPED_TRACE(text.toStdString());
        bool ran = false;
        passes = 0;
        // A zero timer fires only once events are processed, so `ran` turning true proves that the
        // event pass ran inside GetElements.
        QTimer::singleShot(0, [&ran] { ran = true; });
        const auto table =
            hattrick.GetElements(text, QStringLiteral("HattrickData"), {QStringLiteral("TeamID")});
        EXPECT_TRUE(ran);
        EXPECT_EQ(passes, 1);
        // The unclosed `<html>` is not well-formed XML and must give no table, though the event
        // pass still runs once.
        EXPECT_EQ(table.has_value(), text.startsWith(QLatin1String("<Hattrick")));
        if (table) {
            EXPECT_EQ(table->cell(0, 1), "TeamID");
            EXPECT_EQ(table->cell(1, 1), "5");
        }
    }
}

}  // namespace
}  // namespace brantolo
