// Faults while several downloads of an import are in flight together, on the real window: one of
// four answers reset, stalled or corrupt; the network going away with four in flight; the window
// closed with four in flight, during a division and during a team-list import. The fault server holds the
// squads' answers until the window has four of them in flight at once, so that every case really runs with
// four in flight.
#include "common/window_control.h"
#include "faults/fault_server.h"
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace brantolo::faults {
namespace {

using app::frmMain;
using test::control;

constexpr int kDivision = 12;

// Calls act once, from the window's event loop, as soon as the server holds n answers.
class WhenHeld final {
public:
    WhenHeld(FaultServer& server, int n, std::function<void()> act) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this, &server, n, act = std::move(act)] {
            if (server.held() < n) return;
            timer_.stop();
            seen_ = true;
            act();
        });
        timer_.start();
    }
    Q_DISABLE_COPY_MOVE(WhenHeld)
    bool seen() const { return seen_; }

private:
    QTimer timer_;
    bool seen_ = false;
};

class InFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(standin.start(0), 0);
        server = std::make_unique<FaultServer>(standin.baseAddress());
    }

    // A window with this many downloads in flight, logged in.
    void openWindow(int parallel) {
        window = std::make_unique<WindowUnderTest>(server->baseAddress(), parallel);
        window->useShortTimeouts();
        window->logIn();
        ASSERT_TRUE(control<QPushButton>(**window, "cmdExecute")->isEnabled()) << status().toStdString();
    }

    QString status() const { return control<QLabel>(**window, "statusPanel")->text(); }
    QString teamName(int index) const {
        return frmMain::ConvertTeamName(
            QString::fromStdString(standin::TeamsOfDivision(kDivision).at(std::size_t(index)).teamName));
    }

    standin::StandinServer standin;
    std::unique_ptr<FaultServer> server;
    std::unique_ptr<WindowUnderTest> window;
};

// One of four squads in flight fails: it costs its team only, whichever way it fails, and the
// others keep their place. A stalled one fails after the stall time the window was given, not
// after the engine's default of half a minute.
TEST_F(InFlight, OneOfFourAnswersFailingCostsItsTeamOnly) {
    for (const Fault fault : {Fault::ResetBeforeAnswer, Fault::ResetMidBody, Fault::StallBeforeAnswer,
                              Fault::StallMidBody, Fault::CorruptGzip, Fault::NotXml}) {
        SCOPED_TRACE(FaultName(fault));
        openWindow(4);
        const standin::Team third = standin::TeamsOfDivision(kDivision).at(2);
        server->clearFaults();
        server->inject("players", fault, std::to_string(third.id));
        server->hold("players");
        QElapsedTimer sinceRelease;
        WhenHeld four(*server, 4, [this, &sinceRelease] {
            sinceRelease.start();
            server->release();
        });
        const std::size_t logBefore = server->log().size();
        window->importDivisions(QString::number(kDivision));

        EXPECT_TRUE(four.seen());
        if (fault == Fault::StallBeforeAnswer || fault == Fault::StallMidBody) {
            // The import ends with the stalled team: each attempt at it ends after the stall
            // time, with as much again as the margin (a wait before the next attempt included).
            const std::vector<std::string> log = server->log();
            const auto attempts = std::count(log.begin() + std::ptrdiff_t(logBefore), log.end(),
                                             "players " + std::to_string(third.id));
            ASSERT_GE(attempts, 1);
            EXPECT_LT(std::chrono::milliseconds(sinceRelease.elapsed()),
                      int(attempts) * 2 * WindowUnderTest::stallTimeout());
        }
        EXPECT_EQ(window->teamNames(), ExpectedTeamNames({kDivision}));
        EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam({kDivision}, {teamName(2)}));
        EXPECT_EQ(status(), QStringLiteral("Added 7 teams; 1 team could not be imported."));
        EXPECT_EQ(window->controlFlags(), kImportedFlags);
        EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
        window.reset();
    }
}

// The network goes away with four squads in flight, after the first team came in: every team
// after it keeps its row but no players, at one download at a time as at four.
TEST_F(InFlight, NetworkDroppingKeepsWhatCameBefore) {
    for (const int parallel : {1, 4}) {
        SCOPED_TRACE(parallel);
        server = std::make_unique<FaultServer>(standin.baseAddress());
        openWindow(parallel);
        server->hold("players", std::to_string(standin::TeamsOfDivision(kDivision).front().id));
        WhenHeld held(*server, parallel, [this] { server->dropNetwork(); });
        window->importDivisions(QString::number(kDivision));

        EXPECT_TRUE(held.seen());
        const QStringList names = ExpectedTeamNames({kDivision});
        EXPECT_EQ(window->teamNames(), names);
        EXPECT_EQ(window->playersPerTeam(), ExpectedPlayersPerTeam({kDivision}, names.mid(1)));
        EXPECT_EQ(status(), QStringLiteral("Added 1 team; 7 teams could not be imported."));
        EXPECT_EQ(window->controlFlags(), kImportedFlags);

        // With the network still down a division cannot be had at all.
        window->importDivisions(QStringLiteral("13"));
        EXPECT_EQ(status(), QStringLiteral("Added 0 teams; 1 division could not be downloaded."));
        EXPECT_EQ(window->teamNames(), names);
        EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
        window.reset();
    }
}

// The window is closed with four squads in flight: the import ends once the first team is
// added, the three other downloads are dropped, and the window closes and goes away without
// anything reaching it afterwards.
TEST_F(InFlight, ClosingWithFourInFlightDropsThemAndCloses) {
    openWindow(4);
    server->hold("players");
    WhenHeld four(*server, 4, [this] {
        (*window)->close();
        server->release();
    });
    window->importDivisions(QString::number(kDivision));

    EXPECT_TRUE(four.seen());
    // What was in flight at the close is dropped, even the answers let go right after it.
    EXPECT_EQ(window->teamNames(), QStringList());
    EXPECT_EQ(window->playersPerTeam(), (QMap<QString, int>{}));
    EXPECT_TRUE(test::waitFor([this] { return !(*window)->isVisible(); }));
    window.reset();
    // The dropped downloads' connections are closed by the program, so the server lets them go.
    EXPECT_TRUE(test::waitFor([this] { return server->held() == 0; }));
}

// The same during a team-list import: the window is closed with four of the file's squads in
// flight, while no team is being added; they are dropped, nothing is added, and the window goes at
// once instead of after the whole file.
TEST_F(InFlight, ClosingDuringATeamListImportAddsNothingMore) {
    openWindow(4);
    QByteArray list;
    for (const standin::Team& team : standin::TeamsOfDivision(kDivision))
        list += "\"" + QByteArray::fromStdString(team.teamName) + "\"," +
                QByteArray::number(qint64(team.id)) + "\n";
    QFile file(window->places().programFolder + QStringLiteral("/teamlist.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(list), list.size());
    file.close();
    server->hold("players");
    WhenHeld four(*server, 4, [this] {
        (*window)->close();
        server->release();
    });
    control<QPushButton>(**window, "cmdTeamlist")->click();

    EXPECT_TRUE(four.seen());
    EXPECT_EQ((*window)->teamsGrid().count(), 0) << status().toStdString();
    EXPECT_EQ((*window)->playersGrid().count(), 0);
    EXPECT_TRUE(test::waitFor([this] { return !(*window)->isVisible(); }));
    window.reset();
    EXPECT_TRUE(test::waitFor([this] { return server->held() == 0; }));
}

// A session that ends on the service's side in the middle of a range, with four downloads in
// flight: which requests still got answers depends on the order they reached the service, but
// every team is either whole or has no players, and the summary counts exactly what the grids
// show.
TEST_F(InFlight, SessionExpiryStopsTheImportWithEveryTeamListedWhole) {
    standin::StandinServer expiring(standin::StandinOptions{.sessionRequests = 14});
    ASSERT_GT(expiring.start(0), 0);
    window = std::make_unique<WindowUnderTest>(expiring.baseAddress(), 4);
    window->logIn();
    window->importDivisions(QStringLiteral("12-14"));

    // Whichever answers came first, the rows are those of the import's order up to the first
    // refused answer, each team with its whole squad.
    const QStringList all = ExpectedTeamNames({12, 13, 14});
    const QStringList listed = window->teamNames();
    ASSERT_LT(listed.size(), all.size());
    EXPECT_EQ(listed, all.mid(0, listed.size()));
    const QMap<QString, int> perTeam = window->playersPerTeam();
    const QMap<QString, int> whole = ExpectedPlayersPerTeam({12, 13, 14});
    EXPECT_EQ(perTeam.size(), listed.size());
    for (auto it = perTeam.begin(); it != perTeam.end(); ++it) EXPECT_EQ(it.value(), whole.value(it.key()));
    EXPECT_TRUE(
        status().startsWith(QStringLiteral("The game no longer accepts the login: the import stopped")))
        << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("Added %1 teams.").arg(listed.size())))
        << status().toStdString();
    window.reset();  // its kept connections would hold up the service's stop
}

}  // namespace
}  // namespace brantolo::faults
