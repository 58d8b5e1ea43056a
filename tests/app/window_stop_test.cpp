// Stop and Continue in the real window, against the stand-in: the add button reads "Stop" while
// an import runs (Escape does the same), a stop sends nothing more and says what was left, and
// Continue then imports exactly that, so that the grids hold what an uninterrupted import of the
// same ids gives: for a range, a level of the OAuth profile and the team list; failed teams and
// divisions come again with Continue; Continue goes at logout, Delete all and a new import.
#include "app/main_window.h"
#include "common/oauth_window.h"
#include "common/test_support.h"
#include "common/window_control.h"
#include "standin_data.h"
#include "standin_server.h"
#include "standin_world.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brantolo {
namespace {

using test::control;

// Every row of a grid: its key and all its cells, in the grid's order.
std::vector<std::string> rowsOf(const grid::Grid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.count(); ++r) {
        QString row = grid.key(r);
        for (int c = 0; c < grid.columnCount(); ++c) row += QLatin1Char('|') + grid.cell(r, c);
        rows.push_back(row.toStdString());
    }
    return rows;
}

struct Grids {
    std::vector<std::string> teams;
    std::vector<std::string> players;
    bool operator==(const Grids&) const = default;
};

Grids gridsOf(app::frmMain& window) {
    return {rowsOf(window.teamsGrid()), rowsOf(window.playersGrid())};
}

// The same rows whatever their order, the position number (cell 0 of a player row) left out:
// a team that failed comes again where it falls in the order of the Continue.
Grids sortedWithoutPositions(Grids grids) {
    for (std::string& row : grids.players) {
        const auto first = row.find('|');
        const auto second = row.find('|', first + 1);
        row.erase(first + 1, second - first - 1);
    }
    std::sort(grids.teams.begin(), grids.teams.end());
    std::sort(grids.players.begin(), grids.players.end());
    return grids;
}

void PrintTo(const Grids& grids, std::ostream* os) {
    *os << grids.teams.size() << " teams, " << grids.players.size() << " players";
}

// What a stop asked during an import saw and left.
struct Stopping {
    long requestsAtStop = -1;  // received by the service when the stop was asked
    QString captionAtStop;     // of the add button
    QString accessibleNameAtStop;
    QString lineBeforeStop;  // the status line when the stop was asked
};

// Asks for a stop, by the add button or by Escape, once the condition holds during the import
// that the next action starts.
class StopWhen final {
public:
    StopWhen(app::frmMain& window, const standin::StandinServer& server, std::function<bool()> when,
             bool escape = false)
        : window_(window), server_(server), when_(std::move(when)), escape_(escape) {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        poll_.start();
    }
    const Stopping& seen() const { return seen_; }

private:
    void check() {
        auto* execute = control<QPushButton>(window_, "cmdExecute");
        if (execute->text() != QStringLiteral("Stop") || !when_()) return;
        poll_.stop();
        seen_.requestsAtStop = server_.requestCount();
        seen_.captionAtStop = execute->text();
        seen_.accessibleNameAtStop = execute->accessibleName();
        seen_.lineBeforeStop = control<QLabel>(window_, "statusPanel")->text();
        if (escape_)
            QTest::keyClick(&window_, Qt::Key_Escape);
        else
            QTest::mouseClick(execute, Qt::LeftButton);
    }

    app::frmMain& window_;
    const standin::StandinServer& server_;
    std::function<bool()> when_;
    bool escape_;
    QTimer poll_;
    Stopping seen_;
};

// The stopped line's three numbers: imported, of, left.
struct StoppedLine {
    bool matched = false;
    int imported = 0, of = 0, left = 0;
    QString unit;
};

StoppedLine readStopped(const QString& line) {
    const QRegularExpression pattern(
        QStringLiteral("^Stopped: ([0-9 ]+) of ([0-9 ]+) (divisions|teams) imported; ([0-9 ]+) left\\. "));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch()) return {};
    const auto number = [&](int i) { return m.captured(i).remove(QLatin1Char(' ')).toInt(); };
    return {true, number(1), number(2), number(4), m.captured(3)};
}

class WindowStop : public ::testing::Test {
protected:
    void start(standin::StandinOptions options,
               const QStringList& lines = {QStringLiteral("max_parallel_requests=4")}) {
        server = std::make_unique<standin::StandinServer>(std::move(options));
        ASSERT_GT(server->start(0), 0);
        settings = std::make_unique<test::ServiceSettingsFile>(QString::fromStdString(server->baseAddress()));
        for (const QString& line : lines) settings->addLine(line);
        window = std::make_unique<app::frmMain>(settings->places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        control<QLineEdit>(*window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
        control<QLineEdit>(*window, "txtReadOnlyPassword")
            ->setText(QString::fromLatin1(standin::kDemoPassword));
        control<QPushButton>(*window, "cmdLogin")->click();
        ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled()) << status().toStdString();
    }
    void addDivisions(const QString& ids) {
        control<QLineEdit>(*window, "txtDivisionID")->setText(ids);
        control<QPushButton>(*window, "cmdExecute")->click();
    }
    void writeTeamList(std::initializer_list<int> divisions) {
        QByteArray list;
        for (const int division : divisions)
            for (const standin::Team& team : standin::TeamsOfDivision(division))
                list += '"' + QByteArray::fromStdString(team.teamName) + "\"," + QByteArray::number(team.id) +
                        '\n';
        QFile file(QDir(settings->places().programFolder).filePath(QStringLiteral("teamlist.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list);
    }
    QString status() const { return control<QLabel>(*window, "statusPanel")->text(); }
    QPushButton* continueButton() const { return control<QPushButton>(*window, "cmdContinue"); }
    // What the grids hold after Delete all and the same import again, uninterrupted.
    Grids uninterrupted(const std::function<void()>& import) {
        control<QPushButton>(*window, "cmdDeleteAll")->click();
        EXPECT_FALSE(continueButton()->isVisible()) << "Delete all takes Continue away";
        import();
        EXPECT_FALSE(continueButton()->isVisible()) << status().toStdString();
        return gridsOf(*window);
    }

    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<test::ServiceSettingsFile> settings;
    std::unique_ptr<app::frmMain> window;
};

// A stop told, nothing sent after it, and Continue offered under its names.
void expectStoppedWithContinue(const WindowStop& test, const standin::StandinServer& server,
                               const Stopping& seen, const QString& line, int of, const char* unit) {
    EXPECT_EQ(seen.captionAtStop, QStringLiteral("Stop"));
    EXPECT_EQ(seen.accessibleNameAtStop, QStringLiteral("Stop"));
    const StoppedLine stopped = readStopped(line);
    ASSERT_TRUE(stopped.matched) << line.toStdString();
    EXPECT_EQ(stopped.unit, QLatin1String(unit));
    EXPECT_EQ(stopped.of, of);
    EXPECT_GT(stopped.left, 0);
    EXPECT_EQ(stopped.imported + stopped.left, of);
    // What was sent before the stop may still reach the service (four in flight at most);
    // afterwards nothing more comes, not even another attempt.
    const long atEnd = server.requestCount();
    EXPECT_LE(atEnd, seen.requestsAtStop + 4);
    EXPECT_FALSE(
        test::waitFor([&] { return server.requestCount() > atEnd; }, std::chrono::milliseconds(300)));
    (void)test;
}

TEST_F(WindowStop, ARangeStoppedAndContinuedHoldsWhatAnUninterruptedImportHolds) {
    start(standin::StandinOptions{.latencyMs = 15});
    auto* execute = control<QPushButton>(*window, "cmdExecute");
    const QString caption = execute->text();
    QString lineWhileRunning;
    {
        // Stopped once the status line has told where the import is, in the middle of the range.
        StopWhen stop(*window, *server, [&] {
            lineWhileRunning = status();
            return lineWhileRunning.startsWith(QStringLiteral("Division ")) && server->requestCount() >= 30;
        });
        addDivisions(QStringLiteral("1-12"));
        EXPECT_EQ(stop.seen().requestsAtStop > 0, true) << "the import ended before the stop";
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Division [0-9]+ of 12( · .*)?$"))
                        .match(stop.seen().lineBeforeStop)
                        .hasMatch())
            << stop.seen().lineBeforeStop.toStdString();
        expectStoppedWithContinue(*this, *server, stop.seen(), status(), 12, "divisions");
    }
    EXPECT_EQ(execute->text(), caption);
    EXPECT_TRUE(execute->accessibleName().isEmpty());
    ASSERT_TRUE(continueButton()->isVisible());
    EXPECT_TRUE(continueButton()->isEnabled());
    EXPECT_EQ(continueButton()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(continueButton()->accessibleName(), QStringLiteral("Continue"));
    const int teamsBefore = window->teamsGrid().count();
    EXPECT_GT(teamsBefore, 0) << "the rows that came stay";

    // A new import takes Continue away while it runs.
    bool continueShownDuring = true;
    QTimer::singleShot(0, window.get(), [&] { continueShownDuring = continueButton()->isVisible(); });
    continueButton()->click();
    EXPECT_FALSE(continueShownDuring);
    EXPECT_FALSE(continueButton()->isVisible()) << status().toStdString();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Added "))) << status().toStdString();
    const Grids continued = gridsOf(*window);
    EXPECT_EQ(int(continued.teams.size()), 12 * standin::kTeamsPerDivision);
    EXPECT_EQ(continued, uninterrupted([this] { addDivisions(QStringLiteral("1-12")); }));
}

TEST_F(WindowStop, TheTeamListStoppedByEscapeAndContinuedHoldsWhatAnUninterruptedImportHolds) {
    start(standin::StandinOptions{.latencyMs = 10});
    writeTeamList({12, 13, 14, 1});
    {
        StopWhen stop(
            *window, *server, [&] { return window->teamsGrid().count() >= 6; }, true);
        control<QPushButton>(*window, "cmdTeamlist")->click();
        ASSERT_GT(stop.seen().requestsAtStop, 0) << "the import ended before the stop";
        expectStoppedWithContinue(*this, *server, stop.seen(), status(), 32, "teams");
    }
    ASSERT_TRUE(continueButton()->isVisible());
    continueButton()->click();
    EXPECT_FALSE(continueButton()->isVisible()) << status().toStdString();
    const Grids continued = gridsOf(*window);
    EXPECT_EQ(int(continued.teams.size()), 32);
    EXPECT_EQ(continued, uninterrupted([this] { control<QPushButton>(*window, "cmdTeamlist")->click(); }));
}

// Stopped right when the first squad went out, one download at a time, answered after 200 ms:
// the answer comes within the second a stop waits for, and its rows are kept.
TEST_F(WindowStop, TheAnswerInFlightAtAStopIsKept) {
    start(standin::StandinOptions{.latencyMs = 200}, {QStringLiteral("max_parallel_requests=1")});
    const long before = server->requestCount();
    {
        // The league details of division 1, then its first squad.
        StopWhen stop(*window, *server, [&] { return server->requestCount() >= before + 2; });
        addDivisions(QStringLiteral("1-3"));
        ASSERT_GT(stop.seen().requestsAtStop, 0);
    }
    EXPECT_EQ(server->requestCount(), before + 2) << "nothing sent after the stop";
    EXPECT_EQ(window->teamsGrid().count(), 1) << status().toStdString();
    EXPECT_GT(window->playersGrid().count(), 0);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Stopped: 0 of 3 divisions imported; 3 left.")))
        << status().toStdString();
}

TEST_F(WindowStop, EscapeOutsideAnImportDoesNothingAndDeleteAllAndLogoutTakeContinueAway) {
    start(standin::StandinOptions{.latencyMs = 10});
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(continueButton()->isVisible());
    for (const char* button : {"cmdDeleteAll", "cmdLogout"}) {
        SCOPED_TRACE(button);
        {
            const long before = server->requestCount();
            StopWhen stop(*window, *server, [&] { return server->requestCount() >= before + 12; });
            addDivisions(QStringLiteral("1-6"));
        }
        ASSERT_TRUE(continueButton()->isVisible()) << status().toStdString();
        control<QPushButton>(*window, button)->click();
        EXPECT_FALSE(continueButton()->isVisible());
    }
}

// Teams and divisions that failed (answers that are an HTML page, never tried again) come again
// with Continue, until none is left: the grids then hold every row of a clean import. The
// stand-in's plan decides which answers fail whatever the timing. Reset connections would not
// do: a request found reset on a kept-alive connection is sent again on a new one and not counted
// as an attempt, so which resets fail would depend on the connections the requests happened to
// take, and an import might end with nothing failed.
TEST_F(WindowStop, WhatFailedComesAgainWithContinue) {
    standin::StandinOptions options;
    options.misbehaviour.htmlShare = 0.2;
    options.misbehaviour.drawnForFiles = {"leaguedetails", "players"};
    options.misbehaviour.seed = 7;
    start(options, {QStringLiteral("max_parallel_requests=4"), QStringLiteral("retries=0")});
    addDivisions(QStringLiteral("1-6"));
    ASSERT_TRUE(continueButton()->isVisible()) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("could not be"))) << status().toStdString();
    for (int round = 0; round < 20 && continueButton()->isVisible(); ++round) continueButton()->click();
    EXPECT_FALSE(continueButton()->isVisible()) << status().toStdString();
    const Grids continued = gridsOf(*window);

    standin::StandinServer clean;
    ASSERT_GT(clean.start(0), 0);
    test::ServiceSettingsFile cleanSettings(QString::fromStdString(clean.baseAddress()));
    app::frmMain reference(cleanSettings.places());
    control<QLineEdit>(reference, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(reference, "txtReadOnlyPassword")
        ->setText(QString::fromLatin1(standin::kDemoPassword));
    control<QPushButton>(reference, "cmdLogin")->click();
    control<QLineEdit>(reference, "txtDivisionID")->setText(QStringLiteral("1-6"));
    control<QPushButton>(reference, "cmdExecute")->click();
    const Grids whole = gridsOf(reference);
    ASSERT_EQ(int(whole.teams.size()), 6 * standin::kTeamsPerDivision);
    EXPECT_EQ(sortedWithoutPositions(continued), sortedWithoutPositions(whole));
}

// While the service's gate is shut by a 429 with Retry-After, the status line says so and when
// the requests go out again; the import then ends as an uninterrupted one.
TEST_F(WindowStop, TheStatusLineTellsAWaitTheServiceAskedFor) {
    standin::StandinOptions options;
    options.misbehaviour.tooManyShare = 0.2;
    options.misbehaviour.busyRetryAfterSeconds = 1;
    options.misbehaviour.seed = 3;
    start(options);
    QStringList lines;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (lines.isEmpty() || lines.back() != status()) lines << status();
    });
    watch.start();
    addDivisions(QStringLiteral("1-3"));
    watch.stop();
    const QRegularExpression waiting(
        QStringLiteral("^The service asked to wait 1 s; trying again at [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
        return waiting.match(l).hasMatch();
    })) << lines.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(status(), QStringLiteral("Added 24 teams."));
}

class WindowStopLevels : public test::OAuthStandinWindow {
protected:
    WindowStopLevels() {
        parallel = 4;
        latencyMs = 10;
    }
    QString status() { return control<QLabel>("statusPanel")->text(); }
    void addLevels(const QString& text) {
        control<QLineEdit>("txtDivisionID")->setText(text);
        control<QPushButton>("cmdExecute")->click();
    }
};

TEST_F(WindowStopLevels, ALevelStoppedAndContinuedHoldsWhatAnUninterruptedImportHolds) {
    login();
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(1);
    ASSERT_EQ(control<QPushButton>("cmdExecute")->text(), QStringLiteral("Add level"));
    // The own league, Sverige: levels 1 to 3 are 1 + 4 + 16 divisions.
    const int divisions = 21;
    const std::size_t before = server->requestTargets().size();
    {
        StopWhen stop(*window, *server, [&] { return window->teamsGrid().count() >= 30; });
        addLevels(QStringLiteral("1-3"));
        ASSERT_GT(stop.seen().requestsAtStop, 0) << "the import ended before the stop";
        EXPECT_EQ(stop.seen().captionAtStop, QStringLiteral("Stop"));
        const StoppedLine stopped = readStopped(status());
        ASSERT_TRUE(stopped.matched) << status().toStdString();
        EXPECT_EQ(stopped.of, divisions);
        EXPECT_EQ(stopped.imported + stopped.left, divisions);
    }
    EXPECT_EQ(control<QPushButton>("cmdExecute")->text(), QStringLiteral("Add level"));
    auto* continueButton = control<QPushButton>("cmdContinue");
    ASSERT_TRUE(continueButton->isVisible());
    continueButton->click();
    EXPECT_FALSE(continueButton->isVisible()) << status().toStdString();
    const Grids continued = gridsOf(*window);
    EXPECT_EQ(int(continued.teams.size()), divisions * standin::kTeamsPerDivision);
    // The leagues over the stop and the Continue.
    int leagues = 0;
    const std::vector<std::string> targets = server->requestTargets();
    for (std::size_t i = before; i < targets.size(); ++i)
        leagues += targets[i].find("file=leaguedetails") != std::string::npos;
    // A league answer dropped at the stop is asked again; one that came is not.
    EXPECT_LE(leagues, divisions + 4);

    control<QPushButton>("cmdDeleteAll")->click();
    EXPECT_FALSE(continueButton->isVisible());
    addLevels(QStringLiteral("1-3"));
    EXPECT_EQ(continued, gridsOf(*window));
}

}  // namespace
}  // namespace brantolo
