// The stand-in service over HTTP: login, the session cookie, the data documents, the error
// document, gzip, session expiry and the request log.
#include "standin_server.h"
#include "standin_data.h"

#include <httplib.h>

#include <QDomDocument>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brantolo::standin {
namespace {

// The server list and the login share this path. Its CHPP is in capitals while the data paths have
// chpp, and letter case counts, so the two must not be made alike.
const std::string kSystem = "/Common/CHPP/System/chppxml.axd";

// Builds the target of a login request. Only the user and the password are encoded; id and key go
// in as given, so a caller must pass text that needs no escaping in a URL.
std::string loginQuery(const std::string& user, const std::string& password, const std::string& id,
                       const std::string& key) {
    // Without the encoding an & or = inside a value would end the parameter early and the server
    // would see a shorter password.
    auto encode = [](const std::string& text) {
        return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
    };
    return kSystem + "?file=login&actionType=Login&loginname=" + encode(user) +
           "&readonlypassword=" + encode(password) + "&chppID=" + id + "&chppKey=" + key;
}

// The texts of all elements of a name in an answer, in document order.
QStringList texts(const std::string& body, const QString& name) {
    QDomDocument document;
    // Text that does not parse gives a list of one marker instead of an empty list, so a check
    // that an element is absent fails on a broken answer instead of passing.
    if (!document.setContent(QByteArray::fromStdString(body))) return {QStringLiteral("<not XML>")};
    QStringList found;
    // The search goes through all depths below the root, so callers need not know where in the
    // document an element sits.
    const QDomNodeList nodes = document.documentElement().elementsByTagName(name);
    for (int i = 0; i < nodes.size(); ++i) found << nodes.item(i).toElement().text();
    return found;
}

// Gives the first match, or a null string if there is none. A null QString equals "", so comparing
// the ErrorCode with "" means "no error element"; an answer that is not XML gives the marker of
// texts() and fails that comparison.
QString text(const std::string& body, const QString& name) {
    const QStringList all = texts(body, name);
    return all.isEmpty() ? QString() : all.front();
}

// Each test gets its own server on a free port, a client bound to that port and an empty cookie.
// Requests go through get(), which adds the cookie; login() is the one helper that sets it, and
// tests may also write cookie_ directly to play a client with a false or outdated session.
class StandinService : public ::testing::Test {
protected:
    // May be called again inside a test to swap the server for one with other options. The client
    // is then replaced too, as it is tied to the old port; cookie_ stays as it was.
    void startWith(StandinOptions options) {
        server_ = std::make_unique<StandinServer>(options);
        // Port 0 lets the system choose a free port, so test runs do not collide. The client can
        // be made only after this, when port() is known.
        ASSERT_GT(server_->start(0), 0);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    void SetUp() override { startWith({}); }

    // A GET with the cookie of the last accepted login, as the program's HTTP layer sends it.
    httplib::Result get(const std::string& target, httplib::Headers headers = {}) {
        // With no cookie the header is left out altogether, which is a different case from sending
        // an empty or unknown one.
        if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
        return client_->Get(target.c_str(), headers);
    }
    // A failed connection becomes a text that is not XML. The helpers texts() and text() turn it
    // into their marker, so a test fails on its comparison instead of reading a missing result.
    std::string body(const std::string& target) {
        auto result = get(target);
        return result ? result->body : std::string("<no answer>");
    }
    // Returns false and leaves cookie_ untouched if there is no answer or the login is refused.
    // Tests assert the result, since otherwise each later data request would just get the error
    // document.
    bool login() {
        auto result = get(loginQuery(kDemoUser, kDemoPassword, kApplicationId, kApplicationKey));
        if (!result || text(result->body, "IsAuthenticated") != "True") return false;
        const std::string setCookie = result->get_header_value("Set-Cookie");
        // Keeps the name=value pair and drops the attributes: "a=b; Path=/" becomes "a=b". With no
        // semicolon find() gives npos and the whole header value is kept.
        cookie_ = setCookie.substr(0, setCookie.find(';'));
        return true;
    }

    static std::string players(std::int64_t team) {
        return "/Common/chpp/Players/chppxml.axd?file=players&teamId=" + std::to_string(team) +
               "&actionType=view";
    }
    // Takes text, unlike players(), so that tests can also send values that are no number, such as
    // "12abc" or nothing.
    static std::string league(const std::string& division) {
        return "/Common/chpp/League/chppxml.axd?file=leaguedetails&leagueLevelUnitID=" + division;
    }
    static inline const std::string kTeam = "/Common/chpp/Team/chppxml.axd?file=team";

    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<httplib::Client> client_;
    // The name=value pair sent with each get(); empty means that no Cookie header is sent.
    std::string cookie_;
};

TEST_F(StandinService, ServerListRecommendsItself) {
    EXPECT_EQ(server_->baseAddress(), "http://127.0.0.1:" + std::to_string(server_->port()));
    const std::string answer = body(kSystem + "?file=servers");
    // Comparing whole lists also checks that the address appears exactly once, with the port the
    // system chose.
    EXPECT_EQ(texts(answer, "RecommendedURL"), QStringList{QString::fromStdString(server_->baseAddress())});
    EXPECT_EQ(QDomDocument().setContent(QByteArray::fromStdString(answer)), true);
}

TEST_F(StandinService, LoginChecksUserPasswordIdAndKey) {
    struct Row {
        const char* what;
        std::string user, password, id, key;
        bool accepted;
    };
    const std::string key = kApplicationKey;
    // Each refused row differs from the accepted one in a single value, so a failure points at the
    // one check that is missing.
    const Row rows[] = {
        {"all right", kDemoUser, kDemoPassword, kApplicationId, key, true},
        {"wrong password", kDemoUser, "demo-ro-passwort", kApplicationId, key, false},
        {"password in other case", kDemoUser, "DEMO-RO-PASSWORD", kApplicationId, key, false},
        {"empty password", kDemoUser, "", kApplicationId, key, false},
        {"wrong user", "demo2", kDemoPassword, kApplicationId, key, false},
        {"wrong application id", kDemoUser, kDemoPassword, "4712", key, false},
        {"wrong application key", kDemoUser, kDemoPassword, kApplicationId,
         "3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A3", false},
        {"no application key", kDemoUser, kDemoPassword, kApplicationId, "", false},
    };
    for (const Row& row : rows) {
        // No row stores a cookie, so the accepted first row cannot influence those after it.
        auto result = get(loginQuery(row.user, row.password, row.id, row.key));
        ASSERT_TRUE(result) << row.what;
        // A refusal is still status 200; the outcome is in IsAuthenticated and in whether a cookie
        // is set.
        EXPECT_EQ(result->status, 200) << row.what;
        EXPECT_EQ(texts(result->body, "IsAuthenticated"), QStringList{row.accepted ? "True" : "False"})
            << row.what;
        EXPECT_EQ(result->has_header("Set-Cookie"), row.accepted) << row.what;
    }
}

TEST_F(StandinService, LoginValuesArePercentDecoded) {
    // Every character of the password percent-encoded, as a careful client may send it.
    std::string encoded;
    for (const char c : std::string(kDemoPassword)) {
        static const char kHex[] = "0123456789ABCDEF";
        encoded += '%';
        // Two hex digits per byte: '-' is 0x2D and becomes %2D. The mask is needed because char
        // may be signed, and shifting a negative value right keeps its sign bits.
        encoded += kHex[(c >> 4) & 0xF];
        encoded += kHex[c & 0xF];
    }
    // The query is put together by hand because loginQuery() would encode the percent signs again
    // and turn %2D into %252D.
    const std::string answer =
        body(kSystem + "?file=login&actionType=Login&loginname=demo&readonlypassword=" + encoded +
             "&chppID=" + kApplicationId + "&chppKey=" + kApplicationKey);
    EXPECT_EQ(text(answer, "IsAuthenticated"), "True");
}

TEST_F(StandinService, DataWithoutAValidLoginGetsTheErrorDocument) {
    const std::string targets[] = {kTeam, league("12"), players(100'090)};
    // First no cookie at all, then the right cookie name with a value that no login handed out.
    // Both must be treated alike.
    for (const std::string& cookie :
         {std::string(), std::string(kSessionCookie) + "=0123456789abcdef0123456789abcdef"}) {
        cookie_ = cookie;
        for (const std::string& target : targets) {
            auto result = get(target);
            ASSERT_TRUE(result) << target;
            EXPECT_EQ(result->status, 200) << target;
            // The code here is "0", which is not the same as no code: a good answer has no
            // ErrorCode element and reads as "".
            EXPECT_EQ(texts(result->body, "ErrorCode"), QStringList{"0"}) << target;
            EXPECT_FALSE(text(result->body, "Error").isEmpty());
            EXPECT_TRUE(texts(result->body, "PlayerID").isEmpty());
            EXPECT_TRUE(texts(result->body, "TeamID").isEmpty());
        }
    }
}

TEST_F(StandinService, LoggedInUserGetsOwnTeamDivisionAndPlayers) {
    ASSERT_TRUE(login());
    // The expected values come from the same world functions the other tests use, so this test is
    // about what the documents carry, not about which names or ids are generated.
    const Team own = OwnTeamOf(kOwnDivision);
    const std::string team = body(kTeam);
    EXPECT_EQ(texts(team, "LeagueLevelUnitID"), QStringList{QString::number(kOwnDivision)});
    EXPECT_EQ(texts(team, "TeamID"), QStringList{QString::fromStdString(own.teamId)});

    const std::string division = body(league(std::to_string(kOwnDivision)));
    QStringList ids, names;
    // List comparison is ordered, so the document must also keep the teams in the order of
    // TeamsOfDivision().
    for (const Team& t : TeamsOfDivision(kOwnDivision)) {
        ids << QString::fromStdString(t.teamId);
        names << QString::fromStdString(t.teamName);
    }
    EXPECT_EQ(texts(division, "TeamID"), ids);
    EXPECT_EQ(texts(division, "TeamName"), names);

    const std::string squad = body(players(own.id));
    const auto expected = SquadOfTeam(own.id);
    QStringList playerIds;
    for (const Player& p : expected) playerIds << QString::fromStdString(p.playerId);
    EXPECT_EQ(texts(squad, "PlayerID"), playerIds);
    EXPECT_EQ(texts(squad, "InjuryLevel").size(), playerIds.size());
    // Without a teamId the players are those of the user's own team.
    EXPECT_EQ(body("/Common/chpp/Players/chppxml.axd?file=players&actionType=view"), squad);
}

TEST_F(StandinService, UnknownIdsAndBadRequestsGetErrorDocuments) {
    ASSERT_TRUE(login());
    struct Row {
        std::string target;
        const char* code;
    };
    // Code 58 stands for a bad division, 50 for a bad team and 10 for an unknown file or action.
    // "12abc" matters because a parser that stops at the first letter would take it for the valid
    // division 12.
    const Row rows[] = {
        {league("0"), "58"},
        {league("-1"), "58"},
        {league("10000000"), "58"},
        {league("12abc"), "58"},
        {league(""), "58"},
        {players(0), "50"},
        {players(kLastTeamId + 1), "50"},
        {"/Common/chpp/Players/chppxml.axd?file=players&teamId=x&actionType=view", "50"},
        {"/Common/chpp/League/chppxml.axd?file=nosuchfile", "10"},
        {kSystem + "?file=login&actionType=Dance", "10"},
    };
    for (const Row& row : rows) {
        auto result = get(row.target);
        ASSERT_TRUE(result) << row.target;
        EXPECT_EQ(result->status, 200) << row.target;
        EXPECT_EQ(text(result->body, "ErrorCode"), row.code) << row.target;
    }
    // A path outside the service is the web server's own not-found page, no XML.
    auto page = get("/Common/chpp/Players/players.aspx?file=players");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 404);
    // Searched for instead of compared, since a charset may follow the type.
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_EQ(page->body.find("HattrickData"), std::string::npos);
}

// The stand-in is as strict as the game's service: each file at its one path, query keys and
// their fixed values in their exact letter case. A near miss gets the error document, or, for a
// misspelt optional key, the answer without it.
TEST_F(StandinService, PathsAndQueryKeysMustBeExact) {
    // Without the login, data requests would be answered with code 0 before the path or the keys
    // come into play.
    ASSERT_TRUE(login());
    const std::string query = "?file=players&teamId=" + std::to_string(kLastTeamId) + "&actionType=view";
    // A wrong path, file name or action gives 10. The last row has the right path and file but Id
    // for ID in its key, so the division counts as missing and the code is 58.
    const struct {
        std::string target;
        const char* code;
    } misses[] = {
        {"/Common/chpp/Player/chppxml.axd" + query, "10"},
        {"/Common/chpp/Anything/chppxml.axd" + query, "10"},
        {"/Common/CHPP/Players/chppxml.axd" + query, "10"},
        {"/Common/chpp/League/chppxml.axd" + query, "10"},
        {"/Common/chpp/Players/sub/chppxml.axd" + query, "10"},
        {"/common/CHPP/System/chppxml.axd?file=servers", "10"},
        {"/Common/chpp/System/chppxml.axd?file=servers", "10"},
        {kSystem + "?File=servers", "10"},
        {kSystem + "?file=Servers", "10"},
        {kSystem + "?file=login&actionType=login&loginname=demo", "10"},
        {"/Common/chpp/League/chppxml.axd?file=leaguedetails&leagueLevelUnitId=12", "58"},
    };
    for (const auto& miss : misses) {
        auto result = get(miss.target);
        ASSERT_TRUE(result) << miss.target;
        EXPECT_EQ(text(result->body, "ErrorCode"), miss.code) << miss.target;
        EXPECT_EQ(text(result->body, "PlayerID"), "") << miss.target;
    }
    EXPECT_EQ(text(body(players(kLastTeamId)), "ErrorCode"), "") << "the exact request still works";

    // A team id under a key of another case is no team id: the own team's squad comes back.
    const std::string ownSquad = body("/Common/chpp/Players/chppxml.axd?file=players&actionType=view");
    // The two squads have to differ first; otherwise the comparison below would hold even if the
    // misspelt key were obeyed.
    EXPECT_NE(body(players(kLastTeamId)), ownSquad);
    EXPECT_EQ(body("/Common/chpp/Players/chppxml.axd?file=players&teamID=" + std::to_string(kLastTeamId) +
                   "&actionType=view"),
              ownSquad);

    // Login keys in another case are not the login's.
    auto refused = get(kSystem + "?file=login&actionType=Login&loginName=" + std::string(kDemoUser) +
                       "&readonlypassword=" + kDemoPassword + "&chppID=" + kApplicationId +
                       "&chppKey=" + kApplicationKey);
    ASSERT_TRUE(refused);
    // A login that lacks a value is answered as a refused login, not with an error document.
    EXPECT_EQ(text(refused->body, "IsAuthenticated"), "False");
}

TEST_F(StandinService, LogoutAndANewLoginAttemptEndTheSession) {
    ASSERT_TRUE(login());
    EXPECT_EQ(text(body(kTeam), "ErrorCode"), "");
    // The session is found by the cookie that get() sends along; the password "x" does not keep
    // the logout from working. cookie_ keeps the old value, so the next request shows that the
    // server has forgotten it.
    auto result = get(kSystem + "?file=login&actionType=Logout&loginname=demo&readonlypassword=x");
    ASSERT_TRUE(result);
    EXPECT_EQ(text(result->body, "IsAuthenticated"), "False");
    EXPECT_EQ(text(body(kTeam), "ErrorCode"), "0") << "the old cookie names no session any more";

    // A refused login ends the login its request carried as well.
    ASSERT_TRUE(login());
    // body() sends the current cookie with the wrong password, and that is how the refusal reaches
    // the running session.
    EXPECT_EQ(text(body(loginQuery(kDemoUser, "wrong", kApplicationId, kApplicationKey)), "IsAuthenticated"),
              "False");
    EXPECT_EQ(text(body(kTeam), "ErrorCode"), "0");
}

TEST_F(StandinService, SessionEndsAfterTheGivenNumberOfDataRequests) {
    startWith({.latencyMs = 0, .sessionRequests = 3});
    ASSERT_TRUE(login());
    // Requests 1 to 3 are answered, and the fourth finds the session used up and gets code 0.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(text(body(kTeam), "ErrorCode"), "") << "request " << i;
    // Server list and login requests are not data requests and do not count.
    EXPECT_EQ(text(body(kTeam), "ErrorCode"), "0");
    ASSERT_TRUE(login());
    // The new login starts a count of its own; the used-up one does not carry over.
    EXPECT_EQ(text(body(players(100'000)), "ErrorCode"), "");
}

TEST_F(StandinService, GzipWhenAskedAndNeverTwice) {
    ASSERT_TRUE(login());
    const std::string target = players(100'090);
    // Decompression is still on in the client, so this is the readable text, however it travelled.
    const std::string plain = body(target);
    ASSERT_NE(text(plain, "PlayerID"), "");

    // From here the client hands over the bytes as they were sent, so the packing itself can be
    // looked at.
    client_->set_decompress(false);
    // The program's four request headers; a GET that names a Content-Encoding but has no body.
    auto packed = get(target, {{"Content-Type", "text/xml"},
                               {"Content-Encoding", "gzip"},
                               {"Accept-Encoding", "gzip, deflate"},
                               {"User-Agent", "Brantolo 0.40"}});
    ASSERT_TRUE(packed);
    // Packing twice would show as a second header here, or as gzip bytes left over after the
    // single unpacking below.
    EXPECT_EQ(packed->get_header_value_count("Content-Encoding"), 1u);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    ASSERT_GE(packed->body.size(), 2u);
    // A gzip stream starts with the bytes 1f 8b. Without the cast a signed char would make 0x8b
    // negative and the comparison would fail.
    EXPECT_EQ(static_cast<unsigned char>(packed->body[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed->body[1]), 0x8b);
    EXPECT_LT(packed->body.size(), plain.size() / 3);

    client_->set_decompress(true);
    auto decoded = get(target, {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->body, plain);

    client_->set_decompress(false);
    // A weight of zero refuses gzip, written as 0 or 0.0 and with or without a space. Where only
    // deflate or br remains, the answer is sent plain.
    for (const char* refused : {"identity", "gzip;q=0", "deflate, gzip; q=0.0", "br"}) {
        auto result = get(target, {{"Accept-Encoding", refused}});
        ASSERT_TRUE(result) << refused;
        EXPECT_FALSE(result->has_header("Content-Encoding")) << refused;
        EXPECT_EQ(result->body, plain) << refused;
    }
}

TEST_F(StandinService, CountsAndRecordsEveryRequest) {
    // Starting the server, and the client's creation, leave the count at zero.
    EXPECT_EQ(server_->requestCount(), 0);
    body(kSystem + "?file=servers");
    // Sent without a login: requests that end in an error document or a not-found page count like
    // any other.
    body(players(123));
    body("/elsewhere?x=1");
    EXPECT_EQ(server_->requestCount(), 3);
    // The client waits for each answer before it sends the next request, so the order of the
    // record is fixed. Targets are kept with their query.
    EXPECT_EQ(server_->requestTargets(),
              (std::vector<std::string>{kSystem + "?file=servers", players(123), "/elsewhere?x=1"}));
}

TEST_F(StandinService, StopsAndStartsAgain) {
    StandinServer idle;
    idle.stop();  // never started: nothing to do
    EXPECT_EQ(idle.port(), -1);

    const int first = server_->port();
    // A second start is refused with -1 and the running server keeps its port, which stop() below
    // then frees.
    EXPECT_EQ(server_->start(0), -1) << "already running";
    server_->stop();
    EXPECT_FALSE(client_->Get((kSystem + "?file=servers").c_str())) << "nothing listens on " << first;
    ASSERT_GT(server_->start(0), 0);
    // The restart asks for port 0 again and may get another port, so the old client cannot be
    // kept.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    EXPECT_EQ(text(body(kSystem + "?file=servers"), "RecommendedURL"),
              QString::fromStdString(server_->baseAddress()));

    // A port that is taken cannot be bound a second time: two servers must not share one.
    StandinServer second;
    EXPECT_EQ(second.start(server_->port()), -1);
    // A failed start leaves the object as if it had never been started.
    EXPECT_EQ(second.port(), -1);
}

// Sixteen connections at once each wait the latency by themselves: all sixteen requests are in
// before the first answer leaves. A request given more wait answers after a later one.
TEST(StandinConcurrency, ServesManyConnectionsAtOnceAndDelaysEachRequestByItself) {
    StandinOptions options;
    options.latencyMs = 1000;
    // The extra wait is added to the latency: the slow request takes 1000 + 1500 = 2500 ms, the
    // others 1000 ms.
    options.extraLatencyMs = [](const std::string& target) {
        return target.find("slow") != std::string::npos ? 1500 : 0;
    };
    StandinServer server(options);
    ASSERT_GT(server.start(0), 0);
    constexpr int kClients = 16;
    std::atomic<int> answered{0};
    std::mutex orderMutex;
    std::vector<std::string> order;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference and outlives the threads, as they are joined below.
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            // Well above the 2.5 seconds of the slow answer, and also above the 17.5 seconds that
            // sixteen requests served in turn would take, so the test fails on its checks and not
            // on a timeout.
            client.set_read_timeout(30, 0);
            const std::string name = i == 0 ? "slow" : std::to_string(i);
            const auto result = client.Get((kSystem + "?file=servers&n=" + name).c_str());
            ++answered;
            const std::lock_guard lock(orderMutex);
            order.push_back(result ? name : "failed");
        });
    }
    // The limit keeps the test from hanging if the server never takes in all sixteen requests.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requestCount() < kClients && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // These two checks must not be ASSERTs: leaving the test with threads still unjoined would end
    // the whole program.
    EXPECT_EQ(server.requestCount(), kClients);
    // Requests count on arrival, before their wait. Served in turn, the second would come in only
    // after the first answer, so answered would be above zero by now.
    EXPECT_EQ(answered.load(), 0) << "requests were served one after another";
    // After the joins no thread writes any more, and order can be read without the lock.
    for (std::thread& client : clients) client.join();
    ASSERT_EQ(order.size(), std::size_t(kClients));
    EXPECT_EQ(order.back(), "slow");
    EXPECT_EQ(std::count(order.begin(), order.end(), "failed"), 0);
}

}  // namespace
}  // namespace brantolo::standin
