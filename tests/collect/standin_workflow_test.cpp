// The login workflow and the imports against the stand-in service: an accepted, a refused and an
// unreachable login, a whole division, and a session that ends in the middle of a range.
#include "collect/division_import.h"
#include "collect/import_pipeline.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "scripted_service.h"
#include "service/http_session.h"
#include "standin_data.h"
#include "standin_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace brantolo {
namespace {

namespace si = standin;

service::ServiceSettings settingsFor(const QString& baseAddress) {
    return {baseAddress, QString::fromLatin1(si::kApplicationId), QString::fromLatin1(si::kApplicationKey)};
}

// A problem text tells the user what happened, never a secret or an address.
void expectNoSecretsIn(const QString& problem, const QString& password) {
    EXPECT_FALSE(problem.contains(password)) << problem.toStdString();
    EXPECT_FALSE(problem.contains(QString::fromLatin1(si::kApplicationKey))) << problem.toStdString();
    EXPECT_FALSE(problem.contains(QStringLiteral("http"), Qt::CaseInsensitive)) << problem.toStdString();
    EXPECT_FALSE(problem.contains(QStringLiteral("127.0.0.1"))) << problem.toStdString();
    // A question mark would mean that the query part of a request address had slipped into the
    // text, even if its host was cut off.
    EXPECT_FALSE(problem.contains(QLatin1Char('?'))) << problem.toStdString();
}

// Gives each test its own running service, a logged-out pair of clients and two empty grids. The
// order of the members matters: base_ is initialised by starting server_, and hattrick_ takes its
// settings from base_. Destruction runs the other way round, so the clients and their connection
// go before the server does.
class StandinWorkflow : public ::testing::Test {
protected:
    explicit StandinWorkflow(si::StandinOptions options = {}) : server_(options), base_(started(server_)) {}

    static QString started(si::StandinServer& server) {
        // It throws because the ASSERT macros need a function that returns void. Being static, the
        // function can run inside the initialiser list, and a test can start a second service with
        // it.
        if (server.start(0) <= 0) throw std::runtime_error("stand-in service did not start");
        return QString::fromStdString(server.baseAddress());
    }

    collect::LoginOutcome login(const QString& password = QString::fromLatin1(si::kDemoPassword)) {
        return collect::DoLogin(hattrick_, comm_, QString::fromLatin1(si::kDemoUser), password);
    }

    si::StandinServer server_;
    QString base_;
    service::HttpSession session_;
    service::CHattrick hattrick_{session_, settingsFor(base_)};
    service::clsHTComm comm_{session_};
    grid::Grid teams_;
    grid::Grid players_;
    QStringList specialties_ = grid::SpecialtyNames();
};

TEST_F(StandinWorkflow, AcceptedLoginGivesTheOwnDivision) {
    const collect::LoginOutcome outcome = login();
    EXPECT_TRUE(outcome.accepted);
    // value_or() alone cannot tell a failed lookup from an empty division id, so the error text is
    // checked as well; it is empty when the lookup went well.
    EXPECT_EQ(outcome.division.value_or(QString()), QString::number(si::kOwnDivision));
    EXPECT_EQ(outcome.division.error(), QString());
    EXPECT_EQ(comm_.smServerName, base_);  // the stand-in recommends itself
    EXPECT_TRUE(collect::DoLogout(hattrick_, QString::fromLatin1(si::kDemoUser),
                                  QString::fromLatin1(si::kDemoPassword)));
    EXPECT_FALSE(hattrick_.IsInitialized());
}

TEST_F(StandinWorkflow, WrongPasswordIsRefused) {
    // The & and = are separators in a query string. The check below searches the problem text for
    // the password in exactly this raw form.
    const QString password = QStringLiteral("not-the-password&x=1");
    const collect::LoginOutcome outcome = login(password);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.division.value_or(QString()), QString());
    EXPECT_TRUE(outcome.division.error().contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << outcome.division.error().toStdString();
    expectNoSecretsIn(outcome.division.error(), password);
    EXPECT_EQ(comm_.smServerName, base_);  // handed over whatever the outcome
}

TEST(LoginWorkflow, NothingListeningCannotBeReached) {
    const test::RefusingPort refusing;
    service::HttpSession session;
    service::CHattrick hattrick(session, settingsFor(refusing.address()));
    service::clsHTComm comm(session);
    const QString password = QString::fromLatin1(si::kDemoPassword);
    const collect::LoginOutcome outcome =
        collect::DoLogin(hattrick, comm, QString::fromLatin1(si::kDemoUser), password);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_TRUE(outcome.division.error().contains(QStringLiteral("could not reach"), Qt::CaseInsensitive))
        << outcome.division.error().toStdString();
    expectNoSecretsIn(outcome.division.error(), password);
    // No service was reached that could recommend an address, so the data client's server name
    // stays empty, unlike after a refused login.
    EXPECT_EQ(comm.smServerName, QString());
    // The logout meets no failure.
    EXPECT_TRUE(collect::DoLogout(hattrick, QString::fromLatin1(si::kDemoUser), password));
}

TEST(LoginWorkflow, TeamDetailsThatCannotBeReadAreTold) {
    // The login itself is accepted in all four cases; only the team details that follow it differ.
    // An answer that is an error or no XML is a problem to tell, while an empty id in a readable
    // answer gives an empty division without one. The id is found directly under the root as well
    // as inside a Team element.
    const struct {
        const char* name;
        std::string teamDetails;
        QString divisionId;
        bool problem;
    } cases[] = {
        {"error_document", test::ErrorDocument(), QString(), true},
        {"not_xml", "<html>oops</html>", QString(), true},
        {"empty_division_id", "<HattrickData><LeagueLevelUnitID></LeagueLevelUnitID></HattrickData>",
         QString(), false},
        {"division_id", "<HattrickData><Team><LeagueLevelUnitID>77</LeagueLevelUnitID></Team></HattrickData>",
         QStringLiteral("77"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One scripted service plays both the login endpoint and the data pages.
        httplib::Server http;
        http.set_tcp_nodelay(true);
        // The port has to be known before the first answer, because the server list below
        // recommends this same server. That leads the data client back here for the team details.
        const std::string server = "http://127.0.0.1:" + std::to_string(http.bind_to_any_port("127.0.0.1"));
        http.Get(R"(/Common/CHPP/System/chppxml.axd)", [&](const httplib::Request& request,
                                                           httplib::Response& response) {
            if (request.get_param_value("file") == "servers")
                response.set_content(
                    "<HattrickData><RecommendedURL>" + server + "</RecommendedURL></HattrickData>",
                    "text/xml");
            else
                response.set_content("<HattrickData><IsAuthenticated>True</IsAuthenticated></HattrickData>",
                                     "text/xml");
        });
        http.Get(R"(/Common/chpp/Team/chppxml.axd)",
                 [&](const httplib::Request&, httplib::Response& response) {
                     response.set_content(c.teamDetails, "text/xml");
                 });
        std::thread serving([&] { http.listen_after_bind(); });
        ASSERT_TRUE(test::waitFor([&] { return http.is_running(); }));

        // Declared outside the block because the checks need it after the clients are gone and the
        // server has stopped.
        collect::LoginOutcome outcome;
        {
            // The clients go first, so that their kept-alive connection does not hold the server up.
            service::HttpSession session;
            service::CHattrick hattrick(session, settingsFor(QString::fromStdString(server)));
            service::clsHTComm comm(session);
            outcome = collect::DoLogin(hattrick, comm, QStringLiteral("u"), QStringLiteral("p"));
        }
        http.stop();
        serving.join();

        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.division.value_or(QString()), c.divisionId);
        EXPECT_EQ(!outcome.division.error().isEmpty(), c.problem) << outcome.division.error().toStdString();
        // With a password of one letter this check is strict: a problem text in this test may not
        // contain a lower-case p anywhere.
        expectNoSecretsIn(outcome.division.error(), QStringLiteral("p"));
    }
}

TEST_F(StandinWorkflow, WholeDivisionOverTheRealExchange) {
    ASSERT_TRUE(login().accepted);
    // The transfer engine and the number of parallel downloads are not given here and keep their
    // defaults.
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::ImportTally tally;
    collect::AddDivision(context, si::kOwnDivision, collect::DivisionHooks{}, tally);

    const auto world = si::TeamsOfDivision(si::kOwnDivision);
    // This has to be an ASSERT, since the loop below indexes world by grid row and would read past
    // its end if the grid held more teams.
    ASSERT_EQ(teams_.count(), static_cast<int>(world.size()));
    std::size_t squadSizes = 0;
    for (int i = 0; i < teams_.count(); ++i) {
        EXPECT_EQ(teams_.key(i), QStringLiteral("#") + QString::fromStdString(world[i].teamId));
        // The import tidies team names before listing them, so the row is compared with the tidied
        // name and not with the raw one in world.
        EXPECT_EQ(teams_.text(i), test::TidiedTeamNames(si::kOwnDivision).value(i));
        squadSizes += si::SquadOfTeam(world[i].id).size();
    }
    EXPECT_EQ(tally.teamsAdded, static_cast<int>(world.size()));
    ASSERT_EQ(players_.count(), static_cast<int>(squadSizes));
    // Every row is complete: the computed TSI-XP cell is never empty (a ratio may be).
    for (int r = 0; r < players_.count(); ++r) EXPECT_FALSE(players_.cell(r, 20).isEmpty()) << r;
    // Spot-check one player's texts against the world.
    const si::Player first = si::SquadOfTeam(world[0].id).front();
    const int row = players_.rowOfKey(QStringLiteral("#") + QString::fromStdString(first.playerId));
    ASSERT_GE(row, 0);
    EXPECT_EQ(players_.cell(row, 2), QString::fromStdString(first.playerName));
    // Years, a point and the days in three digits.
    EXPECT_EQ(players_.cell(row, 5), QStringLiteral("%1.%2")
                                         .arg(QString::fromStdString(first.age))
                                         .arg(std::stoi(first.ageDays), 3, 10, QLatin1Char('0')));
}

// A service whose session ends after a fixed number of data requests. The sum is 14, so the
// fifteenth is refused: the squad of division 2's fourth team. The count holds only while the
// login asks for team details once and the import downloads one answer at a time in import order;
// an extra request anywhere moves the point of the halt.
class ExpiringSession : public StandinWorkflow {
protected:
    // The login's own team details, two league details and 8 + 3 players answers.
    ExpiringSession() : StandinWorkflow({0, 1 + 1 + 8 + 1 + 3}) {}
};

TEST_F(ExpiringSession, ALoginTheServiceNoLongerAcceptsStopsTheImportAndKeepsTheRows) {
    ASSERT_TRUE(login().accepted);
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::ImportTally tally;
    collect::AddDivisionRange(context, {1, 3}, collect::DivisionHooks{}, tally);

    EXPECT_EQ(tally.teamsAdded, 8 + 3);
    // The team whose squad was refused ends the import and is not counted as a failed one.
    EXPECT_EQ(tally.teamsFailed, 0);
    EXPECT_EQ(tally.stop, collect::ImportStop::LoginRefused);
    EXPECT_EQ(tally.divisionsNotImported, 2) << "the second division was cut short, the third never begun";
    EXPECT_EQ(teams_.count(), 8 + 3);
    std::size_t squadSizes = 0;
    for (const si::Team& team : si::TeamsOfDivision(1)) squadSizes += si::SquadOfTeam(team.id).size();
    // Expected are the eight squads of division 1 and the first three of division 2, so the
    // refused fourth team may leave no player rows behind.
    const auto second = si::TeamsOfDivision(2);
    for (int i = 0; i < 3; ++i) squadSizes += si::SquadOfTeam(second[i].id).size();
    EXPECT_EQ(players_.count(), static_cast<int>(squadSizes));
    // Only the beginning is compared, as the summary goes on with what was added.
    EXPECT_TRUE(collect::ImportSummary(tally).startsWith(QStringLiteral(
        "The game no longer accepts the login: the import stopped, 2 divisions were not imported. "
        "Log out and log in again.")))
        << collect::ImportSummary(tally).toStdString();
}

// What the halted import hands back is what it left, in order: the teams of the division it
// was cut in, then the rest of the range; a Continue of it (logged in again) adds the rows that
// an uninterrupted import of the range adds, in the same order.
TEST_F(ExpiringSession, TheWorkLeftOfAHaltContinuedAddsWhatTheWholeRangeAdds) {
    ASSERT_TRUE(login().accepted);
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::ImportTally tally;
    // The return value describes the work not done, in a form that ContinueImport takes up further
    // down.
    const collect::WorkLeft left =
        collect::RunDivisionImport(context, collect::DivisionIds(collect::IdRange{1, 3}), {}, tally);
    ASSERT_EQ(tally.stop, collect::ImportStop::LoginRefused);
    EXPECT_EQ(left.kind, collect::WorkLeft::Kind::Divisions);
    EXPECT_EQ(left.total, 3);
    std::vector<collect::WorkItem> expected;
    const auto second = si::TeamsOfDivision(2);
    // Starting at index 3 puts the refused team itself first, since none of its rows were made.
    // With eight teams in the division that leaves five items, at index 3 to 7.
    for (std::size_t i = 3; i < second.size(); ++i)
        expected.push_back({collect::WorkItem::Kind::Team,
                            std::int32_t(second[i].id),
                            collect::ConvertTeamName(QString::fromStdString(second[i].teamName)),
                            2,
                            collect::WorkWhy::Left,
                            {}});
    EXPECT_EQ(left.items, expected);
    EXPECT_EQ(left.rest, collect::DivisionIds(collect::IdRange{3, 3}));
    // Divisions are counted here, not items: the five teams left of division 2 make one, and the
    // untouched division 3 makes the other.
    EXPECT_EQ(left.count(), 2);

    // Logged in afresh to a service whose sessions last, the work left is taken up.
    si::StandinServer lasting;
    const QString base = started(lasting);
    service::HttpSession session;
    service::CHattrick hattrick{session, settingsFor(base)};
    service::clsHTComm comm{session};
    ASSERT_TRUE(collect::DoLogin(hattrick, comm, QString::fromLatin1(si::kDemoUser),
                                 QString::fromLatin1(si::kDemoPassword))
                    .accepted);
    // The new context uses the new client but the same grids, so the continued rows are appended
    // to the eleven teams already listed.
    collect::ImportContext again{teams_, players_, comm, specialties_, grid::NumberSettings::pointDecimal()};
    collect::ImportTally continued;
    // Taken after the login, so that the login's own requests stay out of the difference.
    const long before = lasting.requestCount();
    EXPECT_TRUE(collect::ContinueImport(again, left, {}, continued).empty());
    EXPECT_EQ(continued.stop, collect::ImportStop::None);
    // The tally is a fresh one and counts the continuation alone: five teams of division 2 and
    // eight of division 3.
    EXPECT_EQ(continued.teamsAdded, 5 + 8);
    EXPECT_EQ(lasting.requestCount() - before, 5 + 1 + 8) << "no league details for the division cut short";

    grid::Grid teams;
    grid::Grid players;
    collect::ImportContext whole{teams, players, comm, specialties_, grid::NumberSettings::pointDecimal()};
    collect::ImportTally wholeTally;
    // The yardstick is the same range imported in one go into empty grids, from the service that
    // does not expire.
    collect::RunDivisionImport(whole, collect::DivisionIds(collect::IdRange{1, 3}), {}, wholeTally);
    // Three divisions of eight teams. The fixed number keeps the comparison from passing on two
    // grids that are equally short, and the equal counts after it keep the loops within both
    // grids.
    ASSERT_EQ(teams.count(), 24);
    ASSERT_EQ(teams_.count(), teams.count());
    ASSERT_EQ(players_.count(), players.count());
    for (int r = 0; r < players.count(); ++r) {
        // Rows are compared by position, so a player added in the wrong place fails here even if
        // both grids hold the same players.
        ASSERT_EQ(players_.key(r), players.key(r)) << r;
        for (int c = 1; c < players.columnCount(); ++c) ASSERT_EQ(players_.cell(r, c), players.cell(r, c));
    }
    for (int r = 0; r < teams.count(); ++r) EXPECT_EQ(teams_.key(r), teams.key(r));
}

}  // namespace
}  // namespace brantolo
