// The stand-in's OAuth profile checks signatures with its own code: that code meets the RFC 5849
// example, accepts every request the program's signing makes, and refuses with HTTP 401 what a
// real service refuses. Its answers come in the real service's shapes.
#include "standin_oauth.h"
#include "standin_server.h"

#include "common/blocking_request.h"
#include "service/http_session.h"
#include "service/oauth_client.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <httplib.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace brantolo::standin {
namespace {

using namespace brantolo::service;

TEST(StandinOAuthCheck, ItsOwnSignatureMeetsTheRfcExample) {
    // The parameters are handed over unsorted, size before the oauth_ ones and the nonce last. RFC
    // 5849 sorts them by encoded name before joining, so the signature below comes out only if
    // OAuthBaseString does the sorting itself.
    const std::string base = OAuthBaseString("GET", "http://photos.example.net/photos",
                                             {{"file", "vacation.jpg"},
                                              {"size", "original"},
                                              {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                                              {"oauth_token", "nnpp935s01sl7vtp"},
                                              {"oauth_signature_method", "HMAC-SHA1"},
                                              {"oauth_timestamp", "137131202"},
                                              {"oauth_nonce", "chapoH"}});
    // The HMAC key is the consumer secret and the token secret joined by "&". The 20 bytes of a
    // SHA-1 digest give 28 Base64 characters, the last one padding.
    EXPECT_EQ(HmacSha1Base64("kd94hf93k423kf44&pfkkdhi9sl3r4s00", base), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
    // OAuth leaves only letters, digits and "-._~" bare. A space must become %20 and not "+", and
    // "*" is escaped although common URL encoders let it stand; either slip would change the base
    // string and with it every signature over such a value.
    EXPECT_EQ(OAuthPercentEncode("a b+c/~*"), "a%20b%2Bc%2F~%2A");
}

class StandinOAuth : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so the addresses in the settings can be put
    // together only after start() has returned. A failed ASSERT here makes googletest skip the
    // test body, so no test runs against a null client.
    void SetUp() override {
        StandinOptions options;
        options.oauth = true;
        server = std::make_unique<StandinServer>(options);
        ASSERT_GT(server->start(0), 0);
        base = QString::fromStdString(server->baseAddress());
        // Key, secret, the address under which the token endpoints lie, and the address of the
        // data documents.
        settings = {QString::fromLatin1(kDemoConsumerKey), QString::fromLatin1(kDemoConsumerSecret),
                    base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")};
        client = std::make_unique<OAuthClient>(session, settings);
    }

    // The code the authorization page shows.
    std::string approve(const QUrl& page) {
        // A plain HTTP client plays the user's browser: it signs nothing and shares neither
        // session nor connection with the OAuth client.
        httplib::Client browser("127.0.0.1", server->port());
        // Path and query stay percent-encoded, so the token reaches the server just as the program
        // wrote it into the URL.
        const auto answer = browser.Get(page.path(QUrl::FullyEncoded).toStdString() + "?" +
                                        page.query(QUrl::FullyEncoded).toStdString());
        // An empty string stands for every failure: no answer, a status other than 200, or a page
        // without a code. Callers test for empty instead of getting an exception.
        if (!answer || answer->status != 200) return {};
        std::smatch code;
        // The group needs at least one character, so an element with the id but no text counts as
        // no code.
        static const std::regex pattern("id=\"code\">([^<]+)<");
        return std::regex_search(answer->body, code, pattern) ? code[1].str() : std::string();
    }

    // Walks the whole flow: request token, approval, access token. It returns a value, so
    // googletest's fatal ASSERT macros can't be used in it; it records failures with EXPECT and
    // hands back an empty token, which is why each caller asserts !isEmpty() before going on.
    OAuthToken authorize() {
        const OAuthReply request = client->RequestToken();
        EXPECT_EQ(request.status, 200) << request.body.toStdString();
        const auto requestToken = OAuthClient::TokenOfAnswer(request.body);
        // RFC 5849 requires oauth_callback_confirmed=true in the answer to a request for temporary
        // credentials.
        EXPECT_TRUE(requestToken && request.body.contains(QStringLiteral("oauth_callback_confirmed=true")));
        if (!requestToken) return {};
        const std::string code = approve(client->AuthorizationPage(requestToken->token));
        EXPECT_FALSE(code.empty());
        // The exchange takes the request token with its secret as well as the code; the code alone
        // gets nothing.
        const OAuthReply access = client->AccessToken(*requestToken, QString::fromStdString(code));
        EXPECT_EQ(access.status, 200) << access.body.toStdString();
        return OAuthClient::TokenOfAnswer(access.body).value_or(OAuthToken{});
    }

    std::unique_ptr<StandinServer> server;
    QString base;
    OAuthSettings settings;
    HttpSession session;
    // Built on the session above. Members are destroyed in reverse order, so the client goes
    // before the session and the server goes last; keep that order when adding members.
    std::unique_ptr<OAuthClient> client;
};

// One access token serves all the requests, each signed afresh by the profile, so this also shows
// that data requests don't use the token up.
TEST_F(StandinOAuth, AcceptsTheProgramsRequestsAtEveryEndpoint) {
    const OAuthToken access = authorize();
    ASSERT_FALSE(access.isEmpty());
    EXPECT_EQ(client->CheckToken(access).status, 200);

    OAuthDataProfile profile(settings, access);
    HttpRequest data(session);
    const QString team = data.get(profile.TeamDetailsRequest());
    EXPECT_EQ(data.lastStatus(), 200);
    EXPECT_TRUE(team.contains(QStringLiteral("<Loginname>Demo-Manager</Loginname>"))) << team.toStdString();
    const QString league = data.get(profile.DivisionDetailsRequest(kOwnDivision));
    EXPECT_TRUE(league.contains(QStringLiteral("<Version>1.6</Version>")) && league.contains("<TeamID>"));
    const QString players = data.get(profile.PlayersRequest(100'090));
    // Names come in parts in this version of the document: a FirstName element must be there and a
    // single PlayerName must not.
    EXPECT_TRUE(players.contains(QStringLiteral("<FirstName>")) && !players.contains("<PlayerName>"));
    EXPECT_FALSE(players.contains(QStringLiteral("ErrorCode")));
    const QString world = data.get(*profile.WorldDetailsRequest());
    EXPECT_TRUE(world.contains(QStringLiteral("<Version>1.9</Version>")) &&
                world.contains(QStringLiteral("<LeagueName>Deutschland</LeagueName>")) &&
                world.contains(QStringLiteral("<NumberOfLevels>11</NumberOfLevels>")))
        << world.toStdString();
    // League 3 is one the world lists; the ids of its level units come as one comma-separated
    // text, not as an element each.
    const QString levels = data.get(*profile.LeagueLevelsRequest(3));
    EXPECT_TRUE(levels.contains(QStringLiteral("<Version>1.0</Version>")) &&
                levels.contains(
                    QStringLiteral("<LeagueLevelUnitIdList>2732,2733,2734,13739</LeagueLevelUnitIdList>")))
        << levels.left(2000).toStdString();
    EXPECT_TRUE(data.get(*profile.LeagueLevelsRequest(2)).contains(QStringLiteral("<ErrorCode>")))
        << "a league the world does not list";

    // Invalidation has to stay last, since every request above needs the token alive.
    EXPECT_EQ(client->InvalidateToken(access).status, 200);
    EXPECT_EQ(client->CheckToken(access).status, 401) << "an invalidated token is unknown";
}

// The names of the child elements of every element of that name, in document order, and their texts.
struct Children {
    // The two lists run in parallel: texts[i] is the text of the child called names[i]. A name
    // occurring twice is kept twice.
    QStringList names;
    QStringList texts;
};
// Walks the document once, counting depth. With HattrickData at depth 1, a Team opens at 2 and
// sets at = 2; its child at depth 3 is at + 1 and is recorded; the end of Team compares 2 with at
// and resets it to -1, ready for the next Team. An element of the same name inside an open one is
// treated as part of it and starts no entry of its own.
std::vector<Children> childrenOf(const QString& document, QStringView name) {
    std::vector<Children> found;
    QXmlStreamReader xml(document);
    int depth = 0;
    int at = -1;  // depth of the open element of that name
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // The comparison uses the depth before it is lowered, which is the depth of the
            // element now closing.
            if (depth-- == at) at = -1;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        if (at < 0 && xml.name() == name) {
            at = depth;
            found.emplace_back();
        } else if (at >= 0 && depth == at + 1) {
            found.back().names << xml.name().toString();
            // readElementText below reads up to and including the child's end tag, so the loop
            // never sees that EndElement. The depth is lowered here instead; otherwise it would
            // grow by one with each child and the parent's end would no longer match at.
            --depth;
            // IncludeChildElements joins the texts of nested elements into one. By default the
            // reader raises an error at a nested element, and containers such as Language would
            // break the walk.
            found.back().texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // On malformed XML the test fails but what was read so far is still returned, so callers that
    // index into the result check its size first.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

// Every text of the named children of elements of that name.
std::set<QString> textsOf(const QString& document, QStringView parent, const QString& child) {
    std::set<QString> texts;
    for (const Children& c : childrenOf(document, parent))
        for (qsizetype i = 0; i < c.names.size(); ++i)
            if (c.names[i] == child) texts.insert(c.texts[i]);
    return texts;
}

TEST_F(StandinOAuth, AnswersInTheRealServicesShapes) {
    const OAuthToken access = authorize();
    ASSERT_FALSE(access.isEmpty());
    OAuthDataProfile profile(settings, access);
    HttpRequest data(session);

    // Laid out as the service lays it out.
    const QString team = data.get(profile.TeamDetailsRequest());
    // Compared as raw text because the XML reader would hide what is meant here: the declaration,
    // the CRLF line ends and the indent of two spaces.
    EXPECT_TRUE(
        team.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<HattrickData>\r\n"
                                       "  <FileName>teamdetails.xml</FileName>\r\n")))
        << team.left(200).toStdString();
    // The primary club first; the user's language a container.
    const std::vector<Children> teams = childrenOf(team, u"Team");
    // ASSERT rather than EXPECT, as the next lines index both entries.
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].texts[teams[0].names.indexOf(QStringLiteral("IsPrimaryClub"))],
              QStringLiteral("True"));
    EXPECT_EQ(teams[1].texts[teams[1].names.indexOf(QStringLiteral("IsPrimaryClub"))],
              QStringLiteral("False"));
    const std::vector<Children> language = childrenOf(team, u"Language");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0].names, (QStringList{"LanguageID", "LanguageName"}));

    // Players 2.8, each player's elements in the service's order, its booleans as it writes them.
    const QString players = data.get(profile.PlayersRequest(100'090));
    EXPECT_TRUE(players.contains(QStringLiteral("<Version>2.8</Version>")));
    const std::vector<Children> squad = childrenOf(players, u"Player");
    ASSERT_FALSE(squad.empty());
    // QStringList compares element by element, so a missing, additional or moved element fails for
    // the player concerned.
    for (const Children& player : squad)
        EXPECT_EQ(player.names, (QStringList{"PlayerID",
                                             "FirstName",
                                             "NickName",
                                             "LastName",
                                             "PlayerNumber",
                                             "Age",
                                             "AgeDays",
                                             "ArrivalDate",
                                             "OwnerNotes",
                                             "TSI",
                                             "PlayerForm",
                                             "Statement",
                                             "Experience",
                                             "Loyalty",
                                             "MotherClubBonus",
                                             "Leadership",
                                             "Salary",
                                             "IsAbroad",
                                             "Agreeability",
                                             "Aggressiveness",
                                             "Honesty",
                                             "LeagueGoals",
                                             "CupGoals",
                                             "FriendliesGoals",
                                             "CareerGoals",
                                             "CareerHattricks",
                                             "Specialty",
                                             "TransferListed",
                                             "NationalTeamID",
                                             "CountryID",
                                             "Caps",
                                             "CapsU20",
                                             "Cards",
                                             "InjuryLevel",
                                             "PlayerCategoryId",
                                             "GenderID"}));
    // One squad need not show both values of a flag, so the values are gathered over 160 team ids,
    // 100000 to 100159. The sets must then match exactly: both values have to turn up, and a third
    // spelling fails too.
    std::set<QString> listed, abroad;
    for (std::int32_t id = 100'000; id < 100'160; ++id) {
        const QString answer = data.get(profile.PlayersRequest(id));
        for (const QString& t : textsOf(answer, u"Player", QStringLiteral("TransferListed")))
            listed.insert(t);
        for (const QString& t : textsOf(answer, u"Player", QStringLiteral("IsAbroad"))) abroad.insert(t);
    }
    // The two flags are written differently in the same document: TransferListed as words,
    // IsAbroad as digits.
    EXPECT_EQ(listed, (std::set<QString>{"False", "True"}));
    EXPECT_EQ(abroad, (std::set<QString>{"0", "1"}));

    // League details 1.6 rank every team.
    const QString league = data.get(profile.DivisionDetailsRequest(kOwnDivision));
    for (const Children& t : childrenOf(league, u"Team"))
        EXPECT_TRUE(t.names.contains(QStringLiteral("Rank")));

    // The world: rates with a decimal comma, and leagues that are no country marked so.
    const QString world = data.get(*profile.WorldDetailsRequest());
    EXPECT_TRUE(world.contains(QStringLiteral("<CurrencyRate>10,0</CurrencyRate>")));
    EXPECT_TRUE(world.contains(QStringLiteral("<Country Available=\"False\" />")));

    // An error document with every element.
    const QString error = data.get(*profile.LeagueLevelsRequest(2));
    // The root counts as depth 1, so childrenOf finds it like any other element and returns its
    // direct children.
    const std::vector<Children> root = childrenOf(error, u"HattrickData");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0].names, (QStringList{"FileName", "Version", "UserID", "FetchedDate", "Error",
                                          "ErrorCode", "ErrorGUID", "Server", "Request", "LineNumber"}));
    // Index 5 is ErrorCode and 6 is ErrorGUID in the order just checked. The GUID is only required
    // not to be empty.
    EXPECT_EQ(root[0].texts[5], QStringLiteral("57"));
    EXPECT_FALSE(root[0].texts[6].isEmpty());
}

// Each case spoils one thing in an otherwise valid request, so the problem named in the answer can
// be put down to that one thing.
TEST_F(StandinOAuth, RefusesWhatARealServiceRefuses) {
    const OAuthToken access = authorize();
    ASSERT_FALSE(access.isEmpty());
    // The query belongs to the signed parameters, so file and version are covered by the signature
    // as well.
    const QUrl url(base + QStringLiteral("/chppxml.ashx?file=teamdetails&version=3.7"));
    const OAuthConsumer consumer{settings.consumerKey, settings.consumerSecret};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Sends to the unchanged url whatever the signing holds; the case with another query than
    // signed therefore builds its DataRequest by hand.
    const auto header = [&](OAuthSigning signing) {
        return DataRequest{url.toString(), {OAuthAuthorizationHeader(signing)}};
    };
    // Every signed case draws a nonce of its own, so none can be refused for a nonce used before.
    struct Case {
        const char* name;
        DataRequest request;
        const char* problem;
    } cases[] = {
        {"wrong consumer secret", header({url, {consumer.key, "wrong"}, access, {}, now, NewNonce()}),
         "signature_invalid"},
        {"wrong token secret", header({url, consumer, {access.token, "wrong"}, {}, now, NewNonce()}),
         "signature_invalid"},
        {"unknown consumer", header({url, {"someone-else", consumer.secret}, access, {}, now, NewNonce()}),
         "consumer_key_unknown"},
        {"unknown token", header({url, consumer, {"never-issued", access.secret}, {}, now, NewNonce()}),
         "token_rejected"},
        {"six minutes early", header({url, consumer, access, {}, now - 360, NewNonce()}),
         "timestamp_refused"},
        {"six minutes late", header({url, consumer, access, {}, now + 360, NewNonce()}), "timestamp_refused"},
        {"another query than signed",
         {url.toString() + QStringLiteral("&teamID=1"),
          {OAuthAuthorizationHeader({url, consumer, access, {}, now, NewNonce()})}},
         "signature_invalid"},
        {"no signature at all", {url.toString(), {}}, "parameter_absent"},
    };
    HttpRequest data(session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = data.get(c.request);
        EXPECT_EQ(data.lastStatus(), 401);
        // The body is compared whole: it holds the problem and nothing else.
        EXPECT_EQ(body, QStringLiteral("oauth_problem=") + QLatin1String(c.problem));
    }
    // Four minutes off is still within the tolerance; a nonce is good for one request only.
    const DataRequest once = header({url, consumer, access, {}, now - 240, NewNonce()});
    data.get(once);
    EXPECT_EQ(data.lastStatus(), 200);
    EXPECT_EQ(data.get(once), QStringLiteral("oauth_problem=nonce_used"));
    EXPECT_EQ(data.lastStatus(), 401);
}

// A request token is given for the out-of-band flow or a callback to an absolute URL only.
TEST_F(StandinOAuth, TakesACallbackOnlyAsOobOrAnAbsoluteUrl) {
    const QUrl url(base + QStringLiteral("/oauth/request_token.ashx"));
    const OAuthConsumer consumer{settings.consumerKey, settings.consumerSecret};
    const struct {
        const char* callback;
        const char* problem;  // none: a request token is given
    } cases[] = {
        {"oob", nullptr},
        {"https://app.example.org/ready?x=1", nullptr},
        {"brantolo-app://done", nullptr},
        {"", "parameter_absent"},
        {"OOB", "parameter_rejected"},
        {"ready", "parameter_rejected"},
        {"/oauth/ready", "parameter_rejected"},
        {"//app.example.org/ready", "parameter_rejected"},
        {"javascript:alert(1)", "parameter_rejected"},
        {"https:///ready", "parameter_rejected"},
    };
    HttpRequest request(session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        // The token is left empty because none exists at this step. Time and nonce are new for
        // each case, so only the callback differs.
        const OAuthSigning signing{url,
                                   consumer,
                                   {},
                                   {{QStringLiteral("oauth_callback"), QLatin1String(c.callback)}},
                                   QDateTime::currentSecsSinceEpoch(),
                                   NewNonce()};
        const QString body = request.get(DataRequest{url.toString(), {OAuthAuthorizationHeader(signing)}});
        if (c.problem) {
            EXPECT_EQ(request.lastStatus(), 401);
            EXPECT_EQ(body, QStringLiteral("oauth_problem=") + QLatin1String(c.problem));
        } else {
            EXPECT_EQ(request.lastStatus(), 200);
            EXPECT_TRUE(OAuthClient::TokenOfAnswer(body).has_value()) << body.toStdString();
        }
    }
}

TEST_F(StandinOAuth, AWrongCodeGetsNoAccessToken) {
    const auto requestToken = OAuthClient::TokenOfAnswer(client->RequestToken().body);
    ASSERT_TRUE(requestToken);
    // A code tried before approval is refused, yet the request token survives the attempt, as the
    // approval on the next line shows.
    EXPECT_EQ(client->AccessToken(*requestToken, QStringLiteral("guessed")).status, 401) << "before approval";
    ASSERT_FALSE(approve(client->AuthorizationPage(requestToken->token)).empty());
    // The token is approved by now, so the wrong code is the only thing left to refuse.
    const OAuthReply wrong = client->AccessToken(*requestToken, QStringLiteral("guessed"));
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.body, QStringLiteral("oauth_problem=verifier_invalid"));
    // A token that was never issued gets no page with a code, which approve() reports as an empty
    // string.
    EXPECT_TRUE(approve(client->AuthorizationPage(QStringLiteral("unknown"))).empty());
}

TEST(StandinOAuthClock, AClockFarOffRefusesEverySignedRequest) {
    StandinOptions options;
    options.oauth = true;
    // Ten minutes, well beyond the six that are already refused when the client's clock is the one
    // that is off.
    options.clockOffsetSeconds = 600;
    StandinServer server(options);
    ASSERT_GT(server.start(0), 0);
    const QString base = QString::fromStdString(server.baseAddress());
    HttpSession session;
    OAuthClient client(session,
                       {QString::fromLatin1(kDemoConsumerKey), QString::fromLatin1(kDemoConsumerSecret),
                        base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")});
    // The refusal comes at the very first step, so with such a clock no token can be had at all.
    const OAuthReply reply = client.RequestToken();
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.body, QStringLiteral("oauth_problem=timestamp_refused"));
}

}  // namespace
}  // namespace brantolo::standin
