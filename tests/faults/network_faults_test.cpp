// Network faults at every stage of a session, on the real window: the server list, the login,
// the own team's details, the league details and the players. Every fault must leave the window
// usable, keep the rows that came before it, be told in the status bar, and show no secret.
#include "faults/fault_server.h"
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

enum class Stage { Servers, Login, Team, League, Players };

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::Servers:
            return "servers";
        case Stage::Login:
            return "login";
        case Stage::Team:
            return "team";
        case Stage::League:
            return "leaguedetails";
        case Stage::Players:
            return "players";
    }
    return "?";
}

struct Case {
    Stage stage;
    Fault fault;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << StageName(c.stage) << ": " << FaultName(c.fault);
}

const QString kStart = QStringLiteral("Brantolo");
constexpr int kDivision = 12;

class NetworkFault : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_GT(standin.start(0), 0);
        server = std::make_unique<FaultServer>(standin.baseAddress());
        window = std::make_unique<WindowUnderTest>(server->baseAddress());
        window->useShortTimeouts();
    }

    void TearDown() override {
        if (!window) return;
        const QStringList leaks = Leaks(window->shownTexts());
        EXPECT_TRUE(leaks.isEmpty()) << leaks.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(window->messageBoxes().isEmpty())
            << window->messageBoxes().join(QLatin1Char('\n')).toStdString();
    }

    QString status() const { return control<QLabel>(**window, "statusPanel")->text(); }
    std::string requestLog() const {
        std::string text;
        for (const std::string& entry : server->log()) text += entry + ", ";
        return text;
    }

    // A failed login changes no control, tells the failure, and a second try succeeds.
    void expectLoginFailedThenRecovers() {
        RecordProperty("told", status().toStdString());
        EXPECT_EQ(window->controlFlags(), kLoggedOutFlags);
        EXPECT_NE(status(), kStart);
        EXPECT_TRUE((*window)->teamsGrid().count() == 0 && (*window)->playersGrid().count() == 0);
        server->clearFaults();
        window->logIn();
        EXPECT_EQ(window->controlFlags(), kLoggedInFlags)
            << status().toStdString() << "; requests: " << requestLog();
        EXPECT_EQ(status(), kStart);
        EXPECT_EQ(control<QLineEdit>(**window, "txtDivisionID")->text(), QString::number(kDivision));
    }

    // After an import: the expected teams, every player of the good teams and none of the
    // others, the controls given back, the bar hidden, and the failure told.
    void expectImported(const std::vector<int>& divisions, const QStringList& failedTeams,
                        const QString& told) {
        RecordProperty("told", status().toStdString());
        EXPECT_EQ(window->teamNames(), ExpectedTeamNames(divisions));
        EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam(divisions, failedTeams));
        EXPECT_EQ(control<QLabel>(**window, "lblMainGridHeader")->text(),
                  QStringLiteral("Players (%1)").arg(ExpectedPlayers(divisions, failedTeams)));
        EXPECT_EQ(window->controlFlags(), kImportedFlags);
        EXPECT_FALSE(control<QProgressBar>(**window, "pgbProgress")->isVisible());
        EXPECT_TRUE(status().contains(told)) << status().toStdString();
    }

    // Another division still imports whole once the fault is gone.
    void expectNextImportWorks(std::vector<int> divisions, int next, const QStringList& failedTeams) {
        server->clearFaults();
        window->importDivisions(QString::number(next));
        divisions.push_back(next);
        EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam(divisions, failedTeams));
        EXPECT_TRUE(status().startsWith(QStringLiteral("Added 8 teams"))) << status().toStdString();
    }

    standin::StandinServer standin;
    std::unique_ptr<FaultServer> server;
    std::unique_ptr<WindowUnderTest> window;
};

TEST_P(NetworkFault, WindowStaysUsableAndTellsTheFailure) {
    const Case c = GetParam();
    switch (c.stage) {
        case Stage::Servers:
        case Stage::Login:
            server->inject(StageName(c.stage), c.fault);
            window->logIn();
            expectLoginFailedThenRecovers();
            break;
        case Stage::Team:
            server->inject(StageName(c.stage), c.fault);
            window->logIn();
            // Logged in on the service's side, but without a division the window stays as it was.
            EXPECT_EQ(window->controlFlags(), kLoggedOutFlags);
            EXPECT_TRUE(status().contains(QStringLiteral("could not be read"))) << status().toStdString();
            expectLoginFailedThenRecovers();
            break;
        case Stage::League: {
            window->logIn();
            ASSERT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
            server->inject(StageName(c.stage), c.fault, "13");
            window->importDivisions(QStringLiteral("12-14"));
            // The service's error document is told by its meaning, other faults as a failure.
            expectImported({12, 14}, {},
                           c.fault == Fault::ServiceError
                               ? QStringLiteral("1 division refused: the game's service failed on its side")
                               : QStringLiteral("1 division could not be downloaded"));
            EXPECT_TRUE(status().startsWith(QStringLiteral("Added 16 teams"))) << status().toStdString();
            expectNextImportWorks({12, 14}, 13, {});
            break;
        }
        case Stage::Players: {
            window->logIn();
            ASSERT_EQ(window->controlFlags(), kLoggedInFlags) << status().toStdString();
            const standin::Team third = standin::TeamsOfDivision(kDivision).at(2);
            const QString thirdName = test::TidiedTeamNames(kDivision).at(2);
            server->inject(StageName(c.stage), c.fault, std::to_string(third.id));
            window->importDivisions(QString::number(kDivision));
            expectImported({kDivision}, {thirdName},
                           c.fault == Fault::ServiceError
                               ? QStringLiteral("1 team refused: the game's service failed on its side")
                               : QStringLiteral("1 team could not be imported"));
            EXPECT_TRUE(status().startsWith(QStringLiteral("Added 7 teams"))) << status().toStdString();
            expectNextImportWorks({kDivision}, 13, {thirdName});
            break;
        }
    }
}

std::vector<Case> AllCases() {
    const std::vector<Fault> everywhere{Fault::ResetBeforeAnswer, Fault::ResetMidBody,  Fault::ShortBody,
                                        Fault::StallBeforeAnswer, Fault::StallMidBody,  Fault::Http500Html,
                                        Fault::ServiceError,      Fault::TruncatedGzip, Fault::CorruptGzip,
                                        Fault::GzipBadChecksum,   Fault::DeflateBomb,   Fault::NotXml,
                                        Fault::BillionLaughs,     Fault::HugeBody,      Fault::OverLimitBody,
                                        Fault::RedirectLoop,      Fault::RedirectToFile};
    std::vector<Case> cases;
    for (const Stage stage : {Stage::Servers, Stage::Login, Stage::Team, Stage::League, Stage::Players})
        for (const Fault fault : everywhere) cases.push_back({stage, fault});
    for (const Fault fault :
         {Fault::RecommendFile, Fault::RecommendFtp, Fault::RecommendNoScheme, Fault::RecommendRefused})
        cases.push_back({Stage::Servers, fault});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(StageName(info.param.stage)) + "_" + FaultName(info.param.fault);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, NetworkFault, ::testing::ValuesIn(AllCases()), CaseName);

// A window that logged in through a fault server answering this file with the fault.
struct FaultedLogin {
    FaultedLogin(const std::string& file, Fault fault) {
        EXPECT_GT(standin.start(0), 0);
        server = std::make_unique<FaultServer>(standin.baseAddress());
        server->inject(file, fault);
        window = std::make_unique<WindowUnderTest>(server->baseAddress());
        window->logIn();
    }
    QString status() { return control<QLabel>(**window, "statusPanel")->text(); }
    standin::StandinServer standin;
    std::unique_ptr<FaultServer> server;
    std::unique_ptr<WindowUnderTest> window;
};

// A server list that names a server the program must not talk to: nothing is read from it and
// no login request leaves the program.
TEST(RecommendedServer, NotHttpIsNeverContacted) {
    for (const Fault fault : {Fault::RecommendFile, Fault::RecommendFtp, Fault::RecommendNoScheme}) {
        SCOPED_TRACE(FaultName(fault));
        FaultedLogin login("servers", fault);
        EXPECT_EQ(login.server->log(), std::vector<std::string>{"servers"});
        EXPECT_EQ(login.standin.requestCount(), 0);
        EXPECT_EQ(login.status(), QStringLiteral("Could not reach the game service."));
        EXPECT_EQ((*login.window)->dataClient()->smServerName, (*login.window)->loginClient()->ServerName());
    }
}

// The service is unreachable from the first request: told, and nothing else changes.
TEST(Unreachable, LoginTellsThatTheServiceCannotBeReached) {
    const test::RefusingPort refusing;
    WindowUnderTest window(refusing.address().toStdString());
    window.useShortTimeouts();
    window.logIn();
    EXPECT_EQ(window.controlFlags(), kLoggedOutFlags);
    EXPECT_EQ(control<QLabel>(*window, "statusPanel")->text(),
              QStringLiteral("Could not reach the game service."));
    EXPECT_TRUE(Leaks(window.shownTexts()).isEmpty());
}

// The session ends on the service's side in the middle of a range: every request after that gets
// the error document. The teams imported before stay whole, the rest are counted and told, and a
// new login carries on.
TEST(SessionExpiry, InTheMiddleOfARange) {
    // The own team's details, then division 12 (1 + 8 requests), then division 13's details and
    // three of its teams: 14 data requests are answered. Which requests those are depends on
    // the order they reach the service, so they go one at a time here.
    standin::StandinServer standin(standin::StandinOptions{.sessionRequests = 14});
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress(), 1);
    window.logIn();
    ASSERT_EQ(window.controlFlags(), kLoggedInFlags);
    window.importDivisions(QStringLiteral("12-14"));

    // The first answer that no longer accepts the login stops the import; the rows before stay.
    const QStringList thirteen = ExpectedTeamNames({13});
    EXPECT_EQ(window.teamNames(), ExpectedTeamNames({12}) + thirteen.mid(0, 3));
    EXPECT_EQ(window.playersPerTeam(), ExpectedPlayersPerTeam({12, 13}, thirteen.mid(3)));
    EXPECT_EQ(control<QLabel>(*window, "statusPanel")->text(),
              QStringLiteral("The game no longer accepts the login: the import stopped, 2 divisions were not "
                             "imported. Log out and log in again. Added 11 teams."));

    // Editing the password box gives the login button back; a new session imports again.
    control<QLineEdit>(*window, "txtReadOnlyPassword")->clear();
    control<QLineEdit>(*window, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    ASSERT_TRUE(control<QPushButton>(*window, "cmdLogin")->isEnabled());
    control<QPushButton>(*window, "cmdLogin")->click();
    window.importDivisions(QStringLiteral("14"));
    EXPECT_EQ(window.playersPerTeam(), ExpectedPlayersPerTeam({12, 13, 14}, thirteen.mid(3)));
    EXPECT_TRUE(Leaks(window.shownTexts()).isEmpty());
}

// A login answer that is no login answer at all (an error page, the service's error document,
// a text that is not XML) is a failure of the service, not a refusal of the user's password.
TEST(LoginAnswer, ThatIsNoLoginAnswerIsNotCalledARefusal) {
    for (const Fault fault : {Fault::Http500Html, Fault::ServiceError, Fault::NotXml, Fault::BillionLaughs}) {
        SCOPED_TRACE(FaultName(fault));
        FaultedLogin login("login", fault);
        const QString status = login.status();
        EXPECT_NE(status, QStringLiteral("Brantolo"));
        EXPECT_FALSE(status.contains(QStringLiteral("refused"))) << status.toStdString();
    }
}

}  // namespace
}  // namespace brantolo::faults
