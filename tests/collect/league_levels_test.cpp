// Whole levels of a country: the level text accepted and refused (with the line told), the
// service's lists read or refused whole, the lists asked once per run, and a level import against
// the stand-in that asks exactly the level's divisions, in order, and gives the grid of a range
// import of the same ids.
#include "collect/league_levels.h"

#include "collect/authorization.h"
#include "collect/division_import.h"
#include "collect/import_tally.h"
#include "common/blocking_request.h"
#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "service/oauth_client.h"
#include "standin_data.h"
#include "standin_oauth.h"
#include "standin_server.h"
#include "standin_world.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brantolo::collect {
namespace {

using namespace brantolo::service;
namespace si = standin;

const League kBig{3, QStringLiteral("Deutschland"), 11};
const League kOneLevel{7, QStringLiteral("Malta"), 1};

// Blanks and tabs may stand around the numbers and the dash, a leading zero is dropped ("07" is
// 7), and a range may start and end on the same level.
TEST(LevelText, ReadsEveryAcceptedForm) {
    const struct {
        const char* text;
        int first, last;
    } cases[] = {
        {"6", 6, 6},    {"5-7", 5, 7}, {" 5 - 7 ", 5, 7}, {"\t1-11 ", 1, 11},
        {"11", 11, 11}, {"1", 1, 1},   {"07", 7, 7},      {"4-4", 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<LevelSpan> span = ReadLevels(QString::fromUtf8(c.text), kBig);
        // The span may be read only once it is known to hold a value, so the check is a fatal one
        // that prints the error.
        ASSERT_TRUE(span) << span.error().toStdString();
        EXPECT_EQ(span->first, c.first);
        EXPECT_EQ(span->last, c.last);
    }
}

// Three kinds of refusal are kept apart: text that is not one or two plain numbers, levels the
// country does not have, and a range with the larger number first. Each names the country's
// levels, with its own wording for a country of one level.
TEST(LevelText, RefusedTextsNameTheCountrysLevels) {
    const QString unread = QStringLiteral(
        "The level could not be read: Deutschland has levels 1 to 11; type one level, or two joined by "
        "\"-\".");
    // A number too large for an int, 99999999999, counts as unreadable, while 12 is read and then
    // refused as out of range. "5-" and "-5" are unreadable too: a missing end is not filled in.
    const struct {
        const char* text;
        League league;
        QString line;
    } cases[] = {
        {"", kBig, unread},
        {"   ", kBig, unread},
        {"six", kBig, unread},
        {"5.5", kBig, unread},
        {"5,", kBig, unread},
        {"+3", kBig, unread},
        {"-5", kBig, unread},
        {"5-", kBig, unread},
        {"5-6-7", kBig, unread},
        {"5 6", kBig, unread},
        {"\xd9\xa3", kBig, unread},  // an Arabic-Indic three
        {"99999999999", kBig, unread},
        {"0", kBig, QStringLiteral("Level 0 cannot be imported: Deutschland has levels 1 to 11.")},
        {"12", kBig, QStringLiteral("Level 12 cannot be imported: Deutschland has levels 1 to 11.")},
        {"10-12", kBig, QStringLiteral("Levels 10-12 cannot be imported: Deutschland has levels 1 to 11.")},
        {"0-2", kBig, QStringLiteral("Levels 0-2 cannot be imported: Deutschland has levels 1 to 11.")},
        {"7-5", kBig,
         QStringLiteral(
             "The levels 7-5 run backwards: Deutschland has levels 1 to 11; type the smaller number first.")},
        {"2", kOneLevel, QStringLiteral("Level 2 cannot be imported: Malta has only level 1.")},
        {"x", kOneLevel,
         QStringLiteral(
             "The level could not be read: Malta has only level 1; type one level, or two joined by \"-\".")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<LevelSpan> span = ReadLevels(QString::fromUtf8(c.text), c.league);
        ASSERT_FALSE(span);
        EXPECT_EQ(span.error(), c.line);
        // One list per level, each holding the id 1. The number of lists has to equal the league's
        // level count, because DivisionsOfLevels tells the levels it finds in the lists, and both
        // functions are to give the same line here.
        const LevelDivisions levels(std::size_t(c.league.levels), std::vector<std::int32_t>{1});
        EXPECT_EQ(DivisionsOfLevels(QString::fromUtf8(c.text), c.league, levels).error(), c.line);
    }
}

TEST(LevelText, DivisionsComeLevelByLevelInTheListsOrder) {
    const League league{5, QStringLiteral("Test"), 3};
    // The index is the level less one, so 900 is level 1. The ids are deliberately out of order:
    // "2-3" must give 40, 12, 77, 13, 3, 2, 1, which neither a sort by id nor a sorted set would.
    const LevelDivisions levels{{900}, {40, 12, 77, 13}, {3, 2, 1}};
    const struct {
        const char* text;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {"1", {900}},
        {"2", {40, 12, 77, 13}},
        {"2-3", {40, 12, 77, 13, 3, 2, 1}},
        {"1-3", {900, 40, 12, 77, 13, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto ids = DivisionsOfLevels(QString::fromUtf8(c.text), league, levels);
        ASSERT_TRUE(ids) << ids.error().toStdString();
        EXPECT_EQ(*ids, c.ids);
    }
}

const AnswerShape& shape() {
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    // The empty settings and token do no harm, since only the shape of the answers is taken from
    // the profile.
    static const AnswerShape current = OAuthDataProfile({}, {}).Answers();
    return current;
}

QString worldAnswer(const QString& leagues) {
    // Wraps the given entries as they are, without escaping. An empty string makes a well-formed
    // document whose list has no league.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><FileName>worlddetails.xml"
               "</FileName><Version>1.9</Version><LeagueList>") +
           leagues + QStringLiteral("</LeagueList></HattrickData>");
}

QString leagueEntry(const char* id, const char* name, const char* levels) {
    // The name is read as UTF-8 because tests pass names such as "Ísland", and it fills both
    // places marked %2. The values go in with one arg call, so a percent sign inside one of them
    // is not taken for a placeholder. The level count is text, so a test can send "six".
    return QStringLiteral(
               "<League><LeagueID>%1</LeagueID><LeagueName>%2</LeagueName><EnglishName>x</EnglishName>"
               "<Country Available=\"True\"><CountryID>9</CountryID><CountryName>%2</CountryName>"
               "</Country><NumberOfLevels>%3</NumberOfLevels></League>")
        .arg(QLatin1String(id), QString::fromUtf8(name), QLatin1String(levels));
}

TEST(LeagueLists, TheWorldIsReadWholeAndSortedByName) {
    // The rules of English decide the order, not the character codes. By code, "Sverige" would
    // come before "slovenija" and "Ísland" would be last; here the accent and the case yield to
    // the letters.
    const QCollator english{QLocale(QLocale::English)};
    const auto leagues = LeaguesFromAnswer(
        worldAnswer(leagueEntry("1", "Sverige", "6") + leagueEntry("11", "Ísland", "3") +
                    leagueEntry("3", "Deutschland", "11") + leagueEntry("30", "slovenija", "4")),
        shape(), english);
    ASSERT_TRUE(leagues);
    QStringList names;
    for (const League& league : *leagues)
        names << league.name + QLatin1Char(':') + QString::number(league.id);
    EXPECT_EQ(names, (QStringList{"Deutschland:3", "Ísland:11", "slovenija:30", "Sverige:1"}));
    EXPECT_EQ(leagues->front().levels, 11);

    // One faulty league refuses the whole list, so a user is not shown a list that is silently
    // short. The last row proves it: the league "A" beside the nameless one is in order, and still
    // nothing is returned.
    const struct {
        const char* name;
        QString answer;
    } refused[] = {
        {"no leagues", worldAnswer(QString())},
        {"error document",
         QStringLiteral("<HattrickData><Error>x</Error><ErrorCode>50</ErrorCode></HattrickData>")},
        {"not xml", QStringLiteral("<html>Bad gateway")},
        {"levels no number", worldAnswer(leagueEntry("1", "A", "six"))},
        {"no levels", worldAnswer(leagueEntry("1", "A", "0"))},
        {"id no number", worldAnswer(leagueEntry("x", "A", "2"))},
        {"a league without its name",
         worldAnswer(
             QStringLiteral("<League><LeagueID>2</LeagueID><NumberOfLevels>2</NumberOfLevels></League>") +
             leagueEntry("1", "A", "3"))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LeaguesFromAnswer(c.answer, shape(), english));
    }
}

QString levelsAnswer(const QString& items) {
    // The LeagueID is 5 whatever league a test asks for. One test below reads these answers for
    // league 3, so a check of that id against the request would make it fail.
    return QStringLiteral(
               "<HattrickData><FileName>leaguelevels.xml</FileName><Version>1.0</Version>"
               "<LeagueID>5</LeagueID><LeagueLevelList>") +
           items + QStringLiteral("</LeagueLevelList></HattrickData>");
}

QString levelItem(const char* level, const char* count, const char* ids) {
    // Count and ids are given apart from each other so that a test can make them disagree.
    return QStringLiteral(
               "<LeagueLevelItem><LeagueLevel>%1</LeagueLevel><NrOfLeagueLevelUnits>%2"
               "</NrOfLeagueLevelUnits><LeagueLevelUnitIdList>%3</LeagueLevelUnitIdList>"
               "</LeagueLevelItem>")
        .arg(QLatin1String(level), QLatin1String(count), QLatin1String(ids));
}

TEST(LeagueLists, ALeaguesLevelsAreReadWholeOrNotAtAll) {
    // The items come as level 2, 1, 3 and must be put in place by their number. The blanks around
    // 77 are dropped, and a level with count 0 and no ids gives an empty list instead of an error.
    const auto levels = LevelsFromAnswer(levelsAnswer(levelItem("2", "4", "40,12, 77 ,13") +
                                                      levelItem("1", "1", "900") + levelItem("3", "0", "")),
                                         shape());
    ASSERT_TRUE(levels);
    EXPECT_EQ(*levels, (LevelDivisions{{900}, {40, 12, 77, 13}, {}}));
    // The levels listed are the levels, whatever the list of countries counted.
    const auto two =
        LevelsFromAnswer(levelsAnswer(levelItem("1", "1", "900") + levelItem("2", "1", "40")), shape());
    ASSERT_TRUE(two);
    EXPECT_EQ(*two, (LevelDivisions{{900}, {40}}));

    // The items must be numbered 1 to n, each once, and each must list as many ids as it counts.
    // In "8,,6" the count of 2 would match if empty parts were skipped, so the empty part itself
    // has to be refused.
    const struct {
        const char* name;
        QString answer;
    } refused[] = {
        {"no level", levelsAnswer(QString())},
        {"a level left out", levelsAnswer(levelItem("1", "1", "900") + levelItem("3", "1", "40"))},
        {"a level twice",
         levelsAnswer(levelItem("1", "1", "9") + levelItem("1", "1", "9") + levelItem("3", "1", "7"))},
        {"a level beyond",
         levelsAnswer(levelItem("1", "1", "9") + levelItem("2", "1", "8") + levelItem("4", "1", "7"))},
        {"fewer ids than counted",
         levelsAnswer(levelItem("1", "1", "9") + levelItem("2", "3", "8,6") + levelItem("3", "1", "7"))},
        {"an id that is no number",
         levelsAnswer(levelItem("1", "1", "9") + levelItem("2", "2", "8,x") + levelItem("3", "1", "7"))},
        {"an empty id",
         levelsAnswer(levelItem("1", "1", "9") + levelItem("2", "2", "8,,6") + levelItem("3", "1", "7"))},
        {"an item without its list",
         levelsAnswer(QStringLiteral("<LeagueLevelItem><LeagueLevel>1</LeagueLevel><NrOfLeagueLevelUnits>1"
                                     "</NrOfLeagueLevelUnits></LeagueLevelItem>") +
                      levelItem("2", "1", "8") + levelItem("3", "1", "7"))},
        {"error document", QStringLiteral("<HattrickData><ErrorCode>54</ErrorCode></HattrickData>")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LevelsFromAnswer(c.answer, shape()));
    }
}

// The code the authorization page shows, read as a browser would.
QString codeOnPage(HttpSession& session, const QUrl& page) {
    HttpRequest browser(session);
    // The address is passed fully encoded, so that escaped characters in its query reach the
    // server still escaped.
    const QString html = browser.get(page.toString(QUrl::FullyEncoded));
    // Without a match the captured text is empty; the helper itself reports nothing.
    return QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(html).captured(1);
}

// A data client signed in to the OAuth stand-in.
class LevelImport : public ::testing::Test {
protected:
    // Starts the server, points a client at its address and signs in, so each test begins with a
    // comm that can ask for data. Failures are thrown because the fatal assertions of GoogleTest
    // cannot be used in a constructor.
    LevelImport() {
        si::StandinOptions options;
        options.oauth = true;
        server = std::make_unique<si::StandinServer>(options);
        if (server->start(0) <= 0) throw std::runtime_error("stand-in service did not start");
        const QString base = QString::fromStdString(server->baseAddress());
        client = std::make_unique<OAuthClient>(
            session, OAuthSettings{QString::fromLatin1(si::kDemoConsumerKey),
                                   QString::fromLatin1(si::kDemoConsumerSecret),
                                   base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")});
        AuthorizationHooks hooks;
        // The page is read while it is "opened" and the code is put aside in the fixture. The next
        // hook hands that code over, so it relies on this one having run first.
        hooks.openPage = [this](const QUrl& page) { code = codeOnPage(session, page); };
        hooks.askCode = [this](const QUrl&) { return std::optional<QString>(code); };
        const AuthorizedLoginOutcome outcome = DoAuthorizedLogin(*client, store, comm, hooks);
        if (!outcome.accepted) throw std::runtime_error("the stand-in refused the login");
        // Kept from the login because no later request of the fixture gives it.
        ownLeague = outcome.leagueId;
    }

    // The data requests of that file the stand-in was sent since the given count, by their value of
    // the parameter.
    std::vector<std::int32_t> asked(const char* file, const char* parameter, std::size_t since = 0) const {
        std::vector<std::int32_t> ids;
        // The "?" or "&" before the name makes it match a whole parameter, not the tail of a
        // longer one.
        const QRegularExpression pattern(QStringLiteral("[?&]%1=([0-9]+)").arg(QLatin1String(parameter)));
        const std::vector<std::string> targets = server->requestTargets();
        // Starting at the given count leaves out requests from before, such as those of the login
        // or of an earlier import on the same server.
        for (std::size_t i = since; i < targets.size(); ++i) {
            const QString target = QString::fromStdString(targets[i]);
            // The "&" after the file name stops a longer name with the same beginning from
            // matching. It also means that a request counts only if another parameter follows the
            // file.
            if (!target.contains(QStringLiteral("file=%1&").arg(QLatin1String(file)))) continue;
            // A request without the parameter is still listed, as 0, so the length of the result
            // counts all requests for that file. For a version such as 1.9 only the 1 is captured,
            // which is enough for counting.
            ids.push_back(pattern.match(target).captured(1).toInt());
        }
        return ids;
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The directory must exist before its path goes into the environment, both variables
    // must be set before the token store is built, and the session must outlive the client, comm
    // and engine that use it.
    QTemporaryDir home;
    // Keeps the token file in the temporary directory, away from the configuration of whoever runs
    // the tests.
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    test::ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
    std::unique_ptr<si::StandinServer> server;
    HttpSession session;
    TokenStore store{QString::fromLatin1(si::kDemoConsumerKey)};
    // A pointer, because the client needs the server's address, which is known only once the
    // constructor has started the server.
    std::unique_ptr<OAuthClient> client;
    clsHTComm comm{session};
    TransferEngine engine{session};
    QString code;
    std::int32_t ownLeague = 0;
};

TEST_F(LevelImport, TheWorldAndEachLeaguesLevelsAreAskedOncePerRun) {
    EXPECT_EQ(ownLeague, 1) << "Team/League/LeagueID of the primary club";
    ASSERT_TRUE(LeagueWorld::Available(comm));
    LeagueWorld world;
    // Ties the engine and the limits of the exchange into one function that starts a transfer and
    // waits for its result.
    const FetchAndWait fetch = FetchThrough(engine, comm.exchange().limits());
    const auto leagues = world.leagues(comm, fetch);
    ASSERT_TRUE(leagues) << leagues.error().toStdString();
    ASSERT_EQ(leagues->size(), si::WorldLeagues().size());
    const std::optional<League> big = world.league(si::BigLeague().id);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->name, QStringLiteral("Deutschland"));
    EXPECT_EQ(big->levels, 11);
    // Asked a second time for its effect on the count below: this call must be answered from what
    // was kept.
    EXPECT_TRUE(world.leagues(comm, fetch));
    const auto levels = world.levels(comm, *big, fetch);
    ASSERT_TRUE(levels) << levels.error().toStdString();
    // Levels count from 1 and the lists from 0, hence the index of one less.
    for (int level = 1; level <= 11; ++level)
        EXPECT_EQ((*levels)[std::size_t(level - 1)], si::LevelDivisions(si::BigLeague(), level)) << level;
    EXPECT_TRUE(world.levels(comm, *big, fetch));
    // A second league needs a request of its own, so the kept levels must be held per league.
    EXPECT_TRUE(world.levels(comm, *world.league(11), fetch));
    EXPECT_EQ(asked("worlddetails", "version").size(), 1u);
    // The repeated question for league 3 leaves no second 3 in the row.
    EXPECT_EQ(asked("leaguelevels", "LeagueID"), (std::vector<std::int32_t>{3, 11}));
    // One list of countries and the levels of two leagues; answers that were kept do not count.
    EXPECT_EQ(world.requestsSent(), 3);
}

TEST(LeagueWorldFailures, AreToldAndNotKept) {
    HttpSession session;
    clsHTComm comm(session);
    EXPECT_FALSE(LeagueWorld::Available(comm)) << "the password profile has no such files";
    LeagueWorld passwordWorld;
    // The fetch handed over is empty, so the refusal has to come before anything is fetched.
    EXPECT_FALSE(passwordWorld.leagues(comm, {}));

    // Empty settings will do: no request is sent, since the fetch below makes up the answers.
    comm.UseProfile(std::make_unique<OAuthDataProfile>(OAuthSettings{}, OAuthToken{}));
    LeagueWorld world;
    int calls = 0;
    std::optional<QString> next;  // the answer's text; none: a failed download
    // Holds the counter and the next answer by reference, so each step below can change what the
    // service "says" and then see whether it was asked at all.
    const FetchAndWait fetch = [&](const DataRequest&) {
        ++calls;
        // The transfer's own text, "could not connect", does not appear in the lines expected
        // below, which name only the list that is missing.
        if (!next)
            return TransferEngine::Result{
                .failure = TransferFailure{.kind = FailureKind::Refused, .text = "could not connect"}};
        return TransferEngine::Result{.text = *next, .status = 200};
    };
    EXPECT_EQ(world.leagues(comm, fetch).error(),
              QStringLiteral("The game's list of countries could not be downloaded."));
    next = worldAnswer(QString());
    EXPECT_EQ(world.leagues(comm, fetch).error(),
              QStringLiteral("The game's list of countries could not be read."));
    next = worldAnswer(leagueEntry("3", "Deutschland", "2"));
    ASSERT_TRUE(world.leagues(comm, fetch));
    // One call failed to download, one gave an unreadable list, one succeeded. Had a failure been
    // kept, the count would have stopped short of 3.
    EXPECT_EQ(calls, 3) << "a failure is not kept, an answer is";

    const League league = *world.league(3);
    // Back to failed downloads, now for the levels; the list of countries is already kept and is
    // not asked again.
    next.reset();
    EXPECT_EQ(world.levels(comm, league, fetch).error(),
              QStringLiteral("The levels of Deutschland could not be downloaded."));
    // Level 2 is left out, so the answer arrives but cannot be read, which has a line of its own.
    next = levelsAnswer(levelItem("1", "1", "9") + levelItem("3", "1", "7"));
    EXPECT_EQ(world.levels(comm, league, fetch).error(),
              QStringLiteral("The levels of Deutschland could not be read."));
    next = levelsAnswer(levelItem("1", "1", "9") + levelItem("2", "2", "8,6"));
    ASSERT_TRUE(world.levels(comm, league, fetch));
    ASSERT_TRUE(world.levels(comm, league, fetch));
    // Three calls for the countries and three for the levels. The second of the two last questions
    // adds none, as the good answer before it was kept.
    EXPECT_EQ(calls, 6);
    // The list of countries counted 2 levels and 2 were listed, so there is nothing to note.
    EXPECT_EQ(world.levelsNote(3), QString()) << "the lists agree";
}

QString dataFile(const char* name) {
    QFile file(test::testDataDir() + QLatin1Char('/') + QLatin1String(name));
    // Thrown, since a function that returns a value cannot use a fatal assertion. A missing file
    // thus ends the test under its name instead of being read as an empty answer.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no test data ") + name);
    return QString::fromUtf8(file.readAll());
}

TEST(RealLists, OnlyCountriesWithActiveTeamsAreOfferedByTheNamesSent) {
    const auto leagues =
        LeaguesFromAnswer(dataFile("worlddetails-1.9.xml"), shape(), QCollator(QLocale::English));
    ASSERT_TRUE(leagues);
    QStringList offered;
    // Name, id and level count in one string, so a single comparison covers the order, the choice
    // of leagues and their levels.
    for (const League& league : *leagues)
        offered << QStringLiteral("%1:%2:%3").arg(league.name).arg(league.id).arg(league.levels);
    // 1000, 1001, 1003 and 3000 are marked as no country, 1002 has no active team.
    EXPECT_EQ(offered, (QStringList{"Argentina:7:6", "Ísland:11:3", "Sverige:1:6"}));

    // Names are the service's, blanks and all.
    const auto spaced =
        LeaguesFromAnswer(worldAnswer(leagueEntry("9", " Éire ", "4")), shape(), QCollator(QLocale::English));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->front().name, QStringLiteral(" Éire "));
    // A league that is no country is not checked either: its odd values refuse nothing.
    const auto withOthers = LeaguesFromAnswer(
        worldAnswer(
            QStringLiteral("<League><LeagueID>1000</LeagueID><LeagueName>Cup</LeagueName>"
                           "<Country Available=\"False\" /><NumberOfLevels>0</NumberOfLevels></League>") +
            leagueEntry("9", "Éire", "4")),
        shape(), QCollator(QLocale::English));
    ASSERT_TRUE(withOthers);
    // The level count of 0 would refuse the whole list in a real country. Here the entry is passed
    // over before its values are looked at, and only the other league remains.
    EXPECT_EQ(withOthers->size(), 1u);
}

TEST(RealLists, ListsThatDisagreeOnTheLevelsGiveTheLevelsListedAndSaySo) {
    HttpSession session;
    clsHTComm comm(session);
    comm.UseProfile(std::make_unique<OAuthDataProfile>(OAuthSettings{}, OAuthToken{}));
    LeagueWorld world;
    const FetchAndWait fetch = [](const DataRequest& request) {
        // Both lists go through the same fetch, so the address requested decides which document
        // comes back.
        const bool levels = request.url.contains(QStringLiteral("file=leaguelevels"));
        return TransferEngine::Result{
            .text = dataFile(levels ? "leaguelevels-1.0.xml" : "worlddetails-1.9.xml"), .status = 200};
    };
    ASSERT_TRUE(world.leagues(comm, fetch));
    // A copy taken before the levels are asked for. It goes on saying 6 levels after the world has
    // corrected its own entry.
    const League argentina = *world.league(7);
    ASSERT_EQ(argentina.levels, 6) << "the list of countries counts 6";
    const Result<LevelDivisions> levels = world.levels(comm, argentina, fetch);
    ASSERT_TRUE(levels) << levels.error().toStdString();
    // The levels' own document wins over the count in the list of countries: 5 lists, not 6 with
    // an empty one at the end.
    ASSERT_EQ(levels->size(), 5u);
    EXPECT_EQ((*levels)[1], (std::vector<std::int32_t>{300, 301, 302, 303}));
    // The kept entry is corrected too, so a later question for the league gives the number that
    // can be imported.
    EXPECT_EQ(world.league(7)->levels, 5);
    EXPECT_EQ(
        world.levelsNote(7),
        QStringLiteral("The game lists 5 levels of Argentina, though its list of countries counts 6; the 5 "
                       "listed are used."));
    // The old copy with its 6 levels is passed on purpose. The range is checked against the 5
    // lists, which is why level 6 is refused below with "levels 1 to 5".
    const auto all = DivisionsOfLevels(QStringLiteral("1-5"), argentina, *levels);
    ASSERT_TRUE(all) << all.error().toStdString();
    // Each level has four times the divisions of the one above it, 341 in all, so a lost or
    // doubled level would show in the sum.
    EXPECT_EQ(all->size(), 1u + 4 + 16 + 64 + 256);
    EXPECT_EQ(DivisionsOfLevels(QStringLiteral("6"), argentina, *levels).error(),
              QStringLiteral("Level 6 cannot be imported: Argentina has levels 1 to 5."));
}

TEST(RealLists, AnErrorDocumentIsToldByItsNumberAndWords) {
    HttpSession session;
    clsHTComm comm(session);
    comm.UseProfile(std::make_unique<OAuthDataProfile>(OAuthSettings{}, OAuthToken{}));
    QString next;
    // The status is 200 even for an error document: the refusal has to be found in the text, not
    // in the status.
    const FetchAndWait fetch = [&](const DataRequest&) {
        return TransferEngine::Result{.text = next, .status = 200};
    };
    const QString full = dataFile("error-59.xml");
    // A known number is told in words with the number in brackets, and the service's own text,
    // such as "Boom", is dropped. An unknown one quotes the service's text, and the number is then
    // not repeated in brackets. Which of the two elements comes first does not matter.
    const struct {
        const char* name;
        QString answer;
        const char* countries;
    } cases[] = {
        {"real document", full,
         "The game refused its list of countries: the team is not owned by the connected user (error 59)."},
        {"service failed",
         QStringLiteral("<HattrickData><Error>Boom</Error><ErrorCode>99</ErrorCode></HattrickData>"),
         "The game refused its list of countries: the game's service failed on its side (error 99)."},
        {"unknown number",
         QStringLiteral("<HattrickData><ErrorCode>54</ErrorCode><Error>Odd</Error></HattrickData>"),
         "The game refused its list of countries: the game refused the request (\"Odd\"), error 54."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next = c.answer;
        // A new world for each row, so that no row depends on what an earlier one left.
        LeagueWorld world;
        EXPECT_EQ(world.leagues(comm, fetch).error(), QString::fromUtf8(c.countries));
    }
    next = full;
    LeagueWorld world;
    // The levels are asked for without the list of countries having been read. The name in the
    // line comes from the league passed in.
    EXPECT_EQ(
        world.levels(comm, kBig, fetch).error(),
        QStringLiteral("The game refused the levels of Deutschland: the team is not owned by the connected "
                       "user (error 59)."));
}

TEST(LeagueWorldFailures, AFetchWhoseTransferIsDroppedEndsInsteadOfWaitingForEver) {
    // A loopback port that takes connections and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one, so the test does not collide with another
    // program.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Holds the size of the buffer going into getsockname and the size written coming out, so it
    // cannot be a constant.
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening is enough: the system completes the connection by itself. The client therefore
    // connects and waits for an answer, though accept is not called.
    ASSERT_EQ(::listen(listener, 4), 0);
    // Reads back the port the system chose, which the request below needs in its address.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    HttpSession session;
    TransferEngine engine(session);
    // Set before the fetch, because that call does not return until the transfer is over. The
    // timer fires in the event loop that runs while the fetch waits.
    QTimer::singleShot(50, [&engine] { engine.cancelAll(); });
    const TransferEngine::Result answer = FetchThrough(engine, HttpLimits{})(
        DataRequest{QStringLiteral("http://127.0.0.1:%1/world").arg(ntohs(address.sin_port)), {}});
    ASSERT_TRUE(answer.failure);
    // A failure alone would not prove the point: it must be marked as stopped, the sign that the
    // cancelling ended the wait.
    EXPECT_TRUE(answer.failure->stopped()) << answer.failure->text;
    ::close(listener);
}

// Everything an import leaves in the grids, as text.
std::vector<std::string> rowsOf(const grid::Grid& grid, int cells) {
    // One string per row: the key, then the given number of leading cells, each after a "|". The
    // rows keep the grid's order, so comparing two results also compares the order in which teams
    // and players were added.
    std::vector<std::string> rows;
    for (int r = 0; r < grid.count(); ++r) {
        QString row = grid.key(r);
        for (int c = 0; c < cells; ++c) row += QLatin1Char('|') + grid.cell(r, c);
        rows.push_back(row.toStdString());
    }
    return rows;
}

TEST_F(LevelImport, ALevelRangeAsksExactlyItsDivisionsInOrderAndGivesTheGridOfARangeImport) {
    LeagueWorld world;
    const FetchAndWait fetch = FetchThrough(engine, comm.exchange().limits());
    ASSERT_TRUE(world.leagues(comm, fetch));
    const League big = *world.league(si::BigLeague().id);
    const auto levels = world.levels(comm, big, fetch);
    ASSERT_TRUE(levels);
    // The blanks around the numbers go through the same reading as typed text.
    const auto ids = DivisionsOfLevels(QStringLiteral(" 2 - 3"), big, *levels);
    ASSERT_TRUE(ids);
    std::vector<std::int32_t> expected = si::LevelDivisions(si::BigLeague(), 2);
    for (const std::int32_t id : si::LevelDivisions(si::BigLeague(), 3)) expected.push_back(id);
    ASSERT_EQ(*ids, expected);

    const QStringList specialties = grid::SpecialtyNames();
    // Runs one import into new, empty grids, so teams from an earlier run are not found already
    // listed and the summaries can be compared. The result holds, by position, the team rows, the
    // player rows, the summary and the divisions asked for.
    const auto import = [&](int parallel, const std::function<void(ImportContext&, ImportTally&)>& run) {
        grid::Grid teams;
        grid::Grid players;
        ImportContext context{teams,   players, comm, specialties, grid::NumberSettings::pointDecimal(),
                              &engine, parallel};
        ImportTally tally;
        // Noted before the run, because the server remembers the requests of all runs in this
        // test.
        const std::size_t before = server->requestTargets().size();
        run(context, tally);
        return std::tuple(rowsOf(teams, 2), rowsOf(players, 21), ImportSummary(tally),
                          asked("leaguedetails", "leagueLevelUnitID", before));
    };
    // One transfer at a time, so that the order in which the server sees the requests is the order
    // of the ids.
    const auto byLevel = import(1, [&](ImportContext& context, ImportTally& tally) {
        AddDivisions(context, DivisionIds(*ids), {}, tally);
    });
    EXPECT_EQ(std::get<3>(byLevel), expected) << "the divisions asked for, in order";
    // Each division brings its full number of teams; a division lost or imported twice would
    // change the total.
    EXPECT_EQ(std::get<0>(byLevel).size(), expected.size() * si::kTeamsPerDivision);

    // The same ids as ranges: each run of consecutive ids one range import, with four in flight.
    const auto byRanges = import(4, [&](ImportContext& context, ImportTally& tally) {
        std::size_t k = 0;
        while (k < expected.size()) {
            // The end is one past the last id of the run and moves on while the ids follow each
            // other. Ids 40, 41, 42, 50 would give the ranges 40 to 42 and 50 to 50.
            std::size_t end = k + 1;
            while (end < expected.size() && expected[end] == expected[end - 1] + 1) ++end;
            // Both ends of the range belong to it, hence the id before the end. All ranges add to
            // the same tally, so the summary speaks of them as one import.
            AddDivisionRange(context, {expected[k], expected[end - 1]}, {}, tally);
            k = end;
        }
    });
    const auto byLevelInFlight = import(4, [&](ImportContext& context, ImportTally& tally) {
        AddDivisions(context, DivisionIds(*ids), {}, tally);
    });
    // With four transfers in flight answers may arrive in any order, yet the rows must come out in
    // the order of the ids, equal to those of the ranges.
    EXPECT_EQ(std::get<0>(byLevelInFlight), std::get<0>(byRanges));
    EXPECT_EQ(std::get<1>(byLevelInFlight), std::get<1>(byRanges));
    EXPECT_EQ(std::get<2>(byLevelInFlight), std::get<2>(byRanges));
    // The run with one transfer at a time must match as well: the number in flight may change the
    // speed, not the players or the summary.
    EXPECT_EQ(std::get<1>(byLevel), std::get<1>(byRanges));
    EXPECT_EQ(std::get<2>(byLevel), std::get<2>(byRanges));
}

}  // namespace
}  // namespace brantolo::collect
