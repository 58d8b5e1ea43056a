// The fault table of the retry rule on the real window: each kind of failure, once, at each
// exchange of a session (the server list, the login, the own team, the league details, the
// players, the team list, the logout), with what follows: whether the request was tried again,
// the line shown, and the rows kept. A transient failure once costs nothing; any other is asked
// once and has the outcome of that failure. Beside it, maintenance in the middle of a range.
#include "faults/fault_server.h"
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

using namespace std::chrono_literals;

enum class Exchange { Servers, Login, Team, League, Players, TeamList, Logout };

const char* ExchangeName(Exchange exchange) {
    switch (exchange) {
        case Exchange::Servers:
            return "servers";
        case Exchange::Login:
            return "login";
        case Exchange::Team:
            return "team";
        case Exchange::League:
            return "leaguedetails";
        case Exchange::Players:
            return "players";
        case Exchange::TeamList:
            return "teamlist";
        case Exchange::Logout:
            return "logout";
    }
    return "?";
}

// The file the fault server knows the exchange by.
std::string FileOf(Exchange exchange) {
    switch (exchange) {
        case Exchange::TeamList:
            return "players";
        case Exchange::Logout:
            return "login";
        default:
            return ExchangeName(exchange);
    }
}

struct Row {
    Exchange exchange;
    Fault fault;
    bool triedAgain;
};

std::ostream& operator<<(std::ostream& os, const Row& row) {
    return os << ExchangeName(row.exchange) << ": " << FaultName(row.fault);
}

constexpr int kDivision = 12;

class RetryFaultTable : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        ASSERT_GT(standin.start(0), 0);
        server = std::make_unique<FaultServer>(standin.baseAddress());
        window = std::make_unique<WindowUnderTest>(server->baseAddress());
        window->useShortTimeouts();
        window->useRetries(2);
    }
    QString status() const { return control<QLabel>(**window, "statusPanel")->text(); }
    // The fault, for the first request of its exchange only.
    void injectOnce() {
        const Row& row = GetParam();
        const std::string id = row.exchange == Exchange::Players || row.exchange == Exchange::TeamList
                                   ? std::to_string(third().id)
                                   : std::string();
        server->inject(FileOf(row.exchange), row.fault, id, 1);
    }
    static standin::Team third() { return standin::TeamsOfDivision(kDivision).at(2); }
    int asked(Exchange exchange) const {
        if (exchange != Exchange::Players && exchange != Exchange::TeamList)
            return server->count(FileOf(exchange));
        int n = 0;
        for (const std::string& entry : server->log()) n += entry == "players " + std::to_string(third().id);
        return n;
    }

    standin::StandinServer standin;
    std::unique_ptr<FaultServer> server;
    std::unique_ptr<WindowUnderTest> window;
};

TEST_P(RetryFaultTable, TriedAgainOrNotWithTheLineAndTheRows) {
    const Row row = GetParam();
    const int times = row.triedAgain ? 2 : 1;
    const QStringList all = ExpectedTeamNames({kDivision});
    switch (row.exchange) {
        case Exchange::Servers:
        case Exchange::Login:
        case Exchange::Team:
            injectOnce();
            window->logIn();
            EXPECT_EQ(asked(row.exchange), times);
            // Tried again, the login goes through as if nothing happened; not tried again, it fails.
            if (row.triedAgain) {
                EXPECT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
                EXPECT_EQ(status(), QStringLiteral("Brantolo"));
            } else {
                EXPECT_EQ(window->controlFlags(), kLoggedOutFlags) << status().toStdString();
                EXPECT_NE(status(), QStringLiteral("Brantolo"));
            }
            break;
        case Exchange::League:
        case Exchange::Players: {
            window->logIn();
            ASSERT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
            injectOnce();
            window->importDivisions(QString::number(kDivision));
            EXPECT_EQ(asked(row.exchange), times);
            const bool league = row.exchange == Exchange::League;
            if (row.triedAgain) {
                EXPECT_EQ(status(), QStringLiteral("Added 8 teams."));
                EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam({kDivision}));
            } else if (league) {
                EXPECT_TRUE(status().startsWith(QStringLiteral("Added 0 teams; 1 division")))
                    << status().toStdString();
                EXPECT_TRUE(window->teamNames().isEmpty());
            } else {
                EXPECT_TRUE(status().startsWith(QStringLiteral("Added 7 teams; 1 team")))
                    << status().toStdString();
                EXPECT_EQ(window->teamNames(), all) << "the failed team keeps its row";
                EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam({kDivision}, {all.at(2)}));
            }
            break;
        }
        case Exchange::TeamList: {
            window->logIn();
            ASSERT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
            QByteArray list;
            for (const standin::Team& team : standin::TeamsOfDivision(kDivision))
                list += QByteArray::fromStdString(team.teamName) + ',' + QByteArray::number(team.id) + '\n';
            QFile file(QDir(window->places().programFolder).filePath(QStringLiteral("teamlist.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(list);
            file.close();
            injectOnce();
            control<QPushButton>(**window, "cmdTeamlist")->click();
            EXPECT_EQ(asked(row.exchange), times);
            // The list names its teams as the file does; each team's squad, in list order.
            std::vector<int> squads;
            for (const standin::Team& team : standin::TeamsOfDivision(kDivision))
                if (row.triedAgain || team.id != third().id)
                    squads.push_back(int(standin::SquadOfTeam(team.id).size()));
            std::vector<int> shown;
            for (const QString& name : window->teamNames())
                if (const int n = window->playersPerTeam().value(name); n > 0) shown.push_back(n);
            EXPECT_EQ(shown, squads);
            EXPECT_EQ(window->teamNames().size(), 8) << "a failed team keeps its row";
            if (row.triedAgain) {
                EXPECT_EQ(status(), QStringLiteral("Added 8 teams."));
            } else {
                EXPECT_TRUE(status().startsWith(QStringLiteral("Added 7 teams; 1 team")))
                    << status().toStdString();
            }
            break;
        }
        case Exchange::Logout: {
            window->logIn();
            ASSERT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
            const int before = asked(row.exchange);
            injectOnce();
            control<QPushButton>(**window, "cmdLogout")->click();
            EXPECT_EQ(asked(row.exchange) - before, times);
            // The window logs out whatever the answer.
            EXPECT_TRUE(control<QPushButton>(**window, "cmdLogin")->isEnabled());
            EXPECT_FALSE(control<QPushButton>(**window, "cmdLogout")->isEnabled());
            break;
        }
    }
    EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
    EXPECT_TRUE(window->messageBoxes().isEmpty())
        << window->messageBoxes().join(QLatin1Char('\n')).toStdString();
}

std::vector<Row> AllRows() {
    const struct {
        Fault fault;
        bool transient;
    } kinds[] = {
        {Fault::ResetBeforeAnswer, true}, {Fault::StallBeforeAnswer, true}, {Fault::ShortBody, true},
        {Fault::TruncatedGzip, true},     {Fault::Http500Html, true},       {Fault::Http503, true},
        {Fault::Http404, false},          {Fault::ServiceError, false},     {Fault::RedirectToFile, false},
        {Fault::Http429, true},           {Fault::Http429NoWait, true},     {Fault::Http503DateGoneBy, true},
        {Fault::StallMidBody, true},      {Fault::Trickle, true},           {Fault::Html200, false},
        {Fault::RedirectToLogin, false},  {Fault::RefusedForAWhile, true},
    };
    std::vector<Row> rows;
    for (const Exchange exchange : {Exchange::Servers, Exchange::Login, Exchange::Team, Exchange::League,
                                    Exchange::Players, Exchange::TeamList, Exchange::Logout})
        for (const auto& kind : kinds) rows.push_back({exchange, kind.fault, kind.transient});
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(ExchangeName(info.param.exchange)) + "_" + FaultName(info.param.fault);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EachKindAtEachExchange, RetryFaultTable, ::testing::ValuesIn(AllRows()), RowName);

// The service goes down for maintenance in the middle of a range: the import stops at once, the
// rows so far stay, nothing more is asked, and the line says so and what was left out.
TEST(Maintenance, InTheMiddleOfARangeStopsWithTheRowsKeptAndTheLineTold) {
    // The server list, the login and the own team, division 12's league and eight squads,
    // division 13's league and two squads: the sixteenth request meets maintenance.
    standin::StandinOptions options;
    options.misbehaviour.maintenanceFrom = 16;
    standin::StandinServer standin(options);
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress(), 1);
    window.useRetries(2);
    window.logIn();
    ASSERT_EQ(window.controlFlags(), kLoggedInFlags);
    window.importDivisions(QStringLiteral("12-20"));
    const QStringList thirteen = ExpectedTeamNames({13});
    EXPECT_EQ(window.teamNames(), ExpectedTeamNames({12}) + thirteen.mid(0, 2));
    EXPECT_EQ(window.playersPerTeam(), ExpectedPlayersPerTeam({12, 13}, thirteen.mid(2)));
    EXPECT_EQ(
        control<QLabel>(*window, "statusPanel")->text(),
        QStringLiteral("The game's service is down for maintenance: the import stopped, 8 divisions were "
                       "not imported. Try again later. Added 10 teams."));
    EXPECT_EQ(standin.requestCount(), 16) << "maintenance is not waited out, nor asked again";
    EXPECT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled());
}

}  // namespace
}  // namespace brantolo::faults
