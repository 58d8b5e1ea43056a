// The kept scan through the real window, against the stand-in service and the real SQLite file in
// a temporary folder: the grids back at the next start before any login, in the kept sort order,
// with their counts and one status line; a filter and Delete all changing the kept scan with the
// grids; a damaged file set aside; a second copy running without keeping; a kill -9 during an
// import leaving a prefix of whole teams.
#include "app/kept_work_map.h"
#include "app/main_window.h"
#include "common/test_support.h"
#include "standin_server.h"
#include "store/scan_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

using brantolo::test::control;

namespace brantolo {
namespace {

struct GridRows {
    std::vector<QStringList> cells;
    std::vector<QString> keys;
    friend bool operator==(const GridRows&, const GridRows&) = default;
};

GridRows rowsOf(const grid::Grid& grid) {
    GridRows rows;
    for (int r = 0; r < grid.count(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c) cells << grid.cell(r, c);
        rows.cells.push_back(cells);
        rows.keys.push_back(grid.key(r));
    }
    return rows;
}

QString statusOf(const app::frmMain& window) {
    return control<QLabel>(window, "statusPanel")->text();
}

// The import's work left survives its plain copy whole: a range stays a range, a list a list,
// every item with its kind, name, division, reason and the service's refusal.
TEST(KeptWorkMap, TheWorkLeftComesBackAsItWas) {
    collect::WorkLeft range;
    range.kind = collect::WorkLeft::Kind::Divisions;
    range.total = 1000;
    range.rest = collect::DivisionIds(collect::IdRange{413, 1000});
    range.items.push_back({collect::WorkItem::Kind::Division, 12, {}, 0, collect::WorkWhy::Failed, {}});
    range.items.push_back({collect::WorkItem::Kind::Team, 1204, QStringLiteral("Hilltop, FC"), 13,
                           collect::WorkWhy::Refused,
                           service::ServiceRefusal{6, QStringLiteral("Supporters only")}});
    range.items.push_back({collect::WorkItem::Kind::Team, 1205, QStringLiteral("Rovers"), 13,
                           collect::WorkWhy::WaitedTooLong,
                           service::ServiceRefusal{std::nullopt, QStringLiteral("?")}});
    collect::WorkLeft list;
    list.rest = collect::DivisionIds(std::vector<std::int32_t>{7, 3, 9});
    list.total = 3;
    collect::WorkLeft teams;
    teams.kind = collect::WorkLeft::Kind::Teams;
    teams.items.push_back(
        {collect::WorkItem::Kind::Team, 5, QStringLiteral("A"), 0, collect::WorkWhy::Left, {}});
    for (const collect::WorkLeft& work : {range, list, teams}) {
        const collect::WorkLeft back = app::WorkLeftOf(app::KeptWorkOf(work));
        EXPECT_EQ(back.kind, work.kind);
        EXPECT_EQ(back.total, work.total);
        EXPECT_EQ(back.items, work.items);
        EXPECT_EQ(back.rest, work.rest);
        EXPECT_EQ(back.rest.isList(), work.rest.isList());
        EXPECT_EQ(back.count(), work.count());
    }
}

class WindowScan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.start(0), 0);
        settings = std::make_unique<test::ServiceSettingsFile>(QString::fromStdString(server.baseAddress()));
    }

    service::FilePlaces places() const {
        service::FilePlaces p = settings->places();
        p.dataFolder = data.path();
        return p;
    }

    std::unique_ptr<app::frmMain> startWindow() {
        auto window = std::make_unique<app::frmMain>(places());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // A window whose kept scan is back (or found empty).
    std::unique_ptr<app::frmMain> startAndWait() {
        auto window = startWindow();
        EXPECT_TRUE(test::waitFor([&] { return !window->keptScanRestoring(); }, std::chrono::seconds(30)));
        return window;
    }

    static void logIn(app::frmMain& window) {
        control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
        control<QLineEdit>(window, "txtReadOnlyPassword")
            ->setText(QString::fromLatin1(standin::kDemoPassword));
        QTest::mouseClick(control<QPushButton>(window, "cmdLogin"), Qt::LeftButton);
        ASSERT_TRUE(control<QPushButton>(window, "cmdExecute")->isEnabled())
            << statusOf(window).toStdString();
    }

    static void importDivisions(app::frmMain& window, const QString& ids) {
        control<QLineEdit>(window, "txtDivisionID")->setText(ids);
        QTest::mouseClick(control<QPushButton>(window, "cmdExecute"), Qt::LeftButton);
    }

    standin::StandinServer server;
    std::unique_ptr<test::ServiceSettingsFile> settings;
    QTemporaryDir data;
};

TEST_F(WindowScan, TheGridsComeBackAtTheNextStartBeforeAnyLoginInTheKeptOrder) {
    GridRows players, teams;
    {
        auto window = startAndWait();
        logIn(*window);
        importDivisions(*window, QStringLiteral("12-14"));
        ASSERT_EQ(window->teamsGrid().count(), 24);
        // Sorted by TSI, descending: the order the layout keeps and the scan comes back in.
        window->playersGrid().raiseColumnClick(7);
        window->playersGrid().raiseColumnClick(7);
        players = rowsOf(window->playersGrid());
        teams = rowsOf(window->teamsGrid());
        window->close();
    }
    auto window = startAndWait();
    EXPECT_EQ(rowsOf(window->playersGrid()), players);
    EXPECT_EQ(rowsOf(window->teamsGrid()), teams);
    for (int r = 0; r < window->teamsGrid().count(); ++r) EXPECT_TRUE(window->teamsGrid().checked(r));
    EXPECT_EQ(control<QLabel>(*window, "lblMainGridHeader")->text(),
              QStringLiteral("Players (%1)").arg(players.keys.size()));
    EXPECT_EQ(control<QLabel>(*window, "Label5")->text(), QStringLiteral("Teams (24)"));
    EXPECT_EQ(statusOf(*window),
              QStringLiteral("The last scan is back: %1 players of 24 teams.").arg(players.keys.size()));
    // Open to the filter and to Delete all; the imports wait for a login.
    EXPECT_TRUE(control<QPushButton>(*window, "cmdDeleteAll")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, "cmdFilter")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*window, "cmdExecute")->isEnabled());

    // A second import adds to the kept rows; nothing comes twice.
    logIn(*window);
    importDivisions(*window, QStringLiteral("14-15"));
    const GridRows more = rowsOf(window->playersGrid());
    ASSERT_GT(more.keys.size(), players.keys.size());
    window.reset();
    window = startAndWait();
    EXPECT_EQ(rowsOf(window->playersGrid()), more);
    EXPECT_EQ(window->teamsGrid().count(), 32);
    // The rows that came back are not kept a second time.
    window.reset();
    store::ScanFile::Opening file = store::ScanFile::open(data.path());
    ASSERT_TRUE(file.file);
    EXPECT_EQ(file.file->count(store::List::Players), std::int64_t(more.keys.size()));
    EXPECT_EQ(file.file->count(store::List::Teams), 32);
}

// A kept layout that sorts a grid too big to sort between two event passes: the kept rows come
// back in their kept order and are then sorted away from the window's thread, the window holding
// back the Delete all and the line until the order is in place; a close meanwhile keeps the
// layout's order, and the next start sorts and numbers them as a header click would.
TEST_F(WindowScan, AKeptLayoutThatSortsABigGridSortsItAwayFromTheWindowAndKeepsItsOrder) {
    constexpr int kRows = 120'000;
    constexpr int kSortColumn = 7;
    {
        auto window = startAndWait();
        window->playersGrid().setSortState(kSortColumn, grid::Grid::Descending, true);
        window->close();
    }
    // The sort column's texts in the order kept, and the keys in the order a stable descending
    // sort by code units gives them.
    std::vector<std::pair<QString, QString>> kept;
    {
        store::ScanFile::Opening opening = store::ScanFile::open(data.path());
        ASSERT_TRUE(opening.file);
        store::StoredRows teams, players;
        teams.append({QStringLiteral("Team"), QStringLiteral("1")}, QStringLiteral("#t1"), true);
        for (int i = 0; i < kRows; ++i) {
            QStringList cells(21);
            cells[2] = QStringLiteral("Player %1").arg(i);
            cells[kSortColumn] = QString::number((i * 7919) % 1000);
            const QString key = QStringLiteral("#%1").arg(i);
            players.append(cells, key);
            kept.emplace_back(cells[kSortColumn], key);
        }
        ASSERT_TRUE(opening.file->append(teams, players));
    }
    std::vector<QString> expectedKeys;
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& row : kept) expectedKeys.push_back(row.second);
    {
        auto window = startWindow();
        ASSERT_TRUE(test::waitFor([&] { return window->sortingPlayers(); }, std::chrono::seconds(30)));
        EXPECT_TRUE(window->keptScanRestoring());
        EXPECT_EQ(window->playersGrid().count(), kRows);
        EXPECT_FALSE(control<QPushButton>(*window, "cmdDeleteAll")->isEnabled());
        EXPECT_FALSE(statusOf(*window).contains(QStringLiteral("The last scan is back")));
        window->close();
    }
    auto window = startAndWait();
    grid::Grid& players = window->playersGrid();
    ASSERT_EQ(players.count(), kRows);
    EXPECT_TRUE(players.isSorted());
    EXPECT_EQ(players.sortKey(), kSortColumn);
    EXPECT_EQ(players.sortOrder(), grid::Grid::Descending);
    int misplaced = 0, misnumbered = 0;
    for (int r = 0; r < kRows; ++r) {
        misplaced += players.key(r) != expectedKeys[r];
        misnumbered += players.cell(r, 0) != QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(misnumbered, 0);
    EXPECT_TRUE(control<QPushButton>(*window, "cmdDeleteAll")->isEnabled());
    EXPECT_EQ(statusOf(*window), QStringLiteral("The last scan is back: 120 000 players of 1 team."));
}

TEST_F(WindowScan, AFilterAndDeleteAllChangeTheKeptScanWithTheGrids) {
    GridRows filtered;
    {
        auto window = startAndWait();
        logIn(*window);
        importDivisions(*window, QStringLiteral("12-13"));
        const int before = window->playersGrid().count();
        control<QComboBox>(*window, "cboStats")->setCurrentIndex(0);
        control<QComboBox>(*window, "cmdFilterColumn")->setCurrentText(QStringLiteral("Age"));
        control<QComboBox>(*window, "cmdFilterExpression")->setCurrentText(QStringLiteral("<"));
        control<QLineEdit>(*window, "txtFilterCondition")->setText(QStringLiteral("25"));
        auto box = test::closeNextMessageBox();
        QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
        ASSERT_TRUE(box->seen);
        ASSERT_LT(window->playersGrid().count(), before);
        ASSERT_GT(window->playersGrid().count(), 0);
        filtered = rowsOf(window->playersGrid());
        // The position numbers left as the filter left them; they are numbered anew at the start.
        for (int r = 0; r < int(filtered.cells.size()); ++r)
            filtered.cells[r][0] = QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0'));
    }
    {
        auto window = startAndWait();
        EXPECT_EQ(rowsOf(window->playersGrid()), filtered);
        // Hide Group changes nothing kept; Delete all empties the scan and its file shrinks back.
        QTest::mouseClick(control<QPushButton>(*window, "cmdDeleteAll"), Qt::LeftButton);
        EXPECT_EQ(window->playersGrid().count(), 0);
        window->keptScanFlush();
        const QString file = store::ScanFile::pathIn(QDir(data.path()).filePath(QString()));
        EXPECT_LT(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size(), 64 * 1024);
    }
    auto window = startAndWait();
    EXPECT_EQ(window->playersGrid().count(), 0);
    EXPECT_EQ(window->teamsGrid().count(), 0);
    EXPECT_EQ(statusOf(*window), QStringLiteral("Brantolo"));
    EXPECT_FALSE(control<QPushButton>(*window, "cmdDeleteAll")->isEnabled());
}

TEST_F(WindowScan, ADamagedFileIsSetAsideAndTheWindowStartsEmpty) {
    {
        auto window = startAndWait();
        logIn(*window);
        importDivisions(*window, QStringLiteral("12"));
    }
    // Half the file gone, and its log.
    const QString file = store::ScanFile::pathIn(data.path());
    QFile::remove(file + QStringLiteral("-wal"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 8192);
    f.resize(f.size() / 2);
    f.close();
    auto window = startAndWait();
    EXPECT_EQ(window->playersGrid().count(), 0);
    EXPECT_EQ(window->teamsGrid().count(), 0);
    EXPECT_TRUE(
        statusOf(*window).startsWith(QStringLiteral("The kept scan was damaged; it was set aside as scan-")))
        << statusOf(*window).toStdString();
    const QStringList aside = QDir(data.path()).entryList({QStringLiteral("scan-*.sqlite")}, QDir::Files);
    EXPECT_EQ(aside.size(), 1);
    // The new file keeps the next import.
    logIn(*window);
    importDivisions(*window, QStringLiteral("13"));
    const GridRows rows = rowsOf(window->playersGrid());
    window.reset();
    window = startAndWait();
    EXPECT_EQ(rowsOf(window->playersGrid()), rows);
}

TEST_F(WindowScan, ASecondCopyRunsWithoutKeepingAndSaysSo) {
    auto first = startAndWait();
    logIn(*first);
    importDivisions(*first, QStringLiteral("12"));
    const GridRows rows = rowsOf(first->playersGrid());
    auto second = startAndWait();
    EXPECT_EQ(statusOf(*second),
              QStringLiteral("Another Brantolo is running and keeps the scan; this one does not keep it."));
    EXPECT_EQ(second->playersGrid().count(), 0);
    logIn(*second);
    importDivisions(*second, QStringLiteral("13"));
    second.reset();
    first.reset();
    auto again = startAndWait();
    EXPECT_EQ(rowsOf(again->playersGrid()), rows);
}

// The child: a window importing a range from a stand-in that answers each request after 5 ms
// (the import takes a few seconds), until it is killed; it says how many teams it holds as they
// come.
TEST_F(WindowScan, DISABLED_ImportsUntilKilled) {
    data.setAutoRemove(false);
    standin::StandinOptions slow;
    slow.latencyMs = 5;
    standin::StandinServer slowServer(slow);
    ASSERT_GT(slowServer.start(0), 0);
    test::ServiceSettingsFile slowSettings(QString::fromStdString(slowServer.baseAddress()));
    service::FilePlaces p = slowSettings.places();
    p.dataFolder = qEnvironmentVariable("BRANTOLO_SCAN_CHILD");
    ASSERT_FALSE(p.dataFolder.isEmpty());
    auto window = std::make_unique<app::frmMain>(p);
    window->show();
    ASSERT_TRUE(test::waitFor([&] { return !window->keptScanRestoring(); }));
    logIn(*window);
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        std::printf("%d\n", window->teamsGrid().count());
        std::fflush(stdout);
    });
    report.start(20);
    importDivisions(*window, QStringLiteral("1-400"));
    std::printf("done\n");
    std::fflush(stdout);
}

GridRows uninterruptedRows(const service::FilePlaces& places, const QString& ids, GridRows* teams) {
    service::FilePlaces none = places;
    none.dataFolder.clear();
    app::frmMain window(none);
    control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(window, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    QTest::mouseClick(control<QPushButton>(window, "cmdLogin"), Qt::LeftButton);
    EXPECT_TRUE(control<QPushButton>(window, "cmdExecute")->isEnabled()) << statusOf(window).toStdString();
    control<QLineEdit>(window, "txtDivisionID")->setText(ids);
    QTest::mouseClick(control<QPushButton>(window, "cmdExecute"), Qt::LeftButton);
    *teams = rowsOf(window.teamsGrid());
    return rowsOf(window.playersGrid());
}

TEST_F(WindowScan, AKillDuringAnImportLeavesAPrefixOfWholeTeamsAndNoRowTwice) {
    GridRows allTeams;
    const GridRows all = uninterruptedRows(places(), QStringLiteral("1-400"), &allTeams);
    ASSERT_EQ(allTeams.keys.size(), 3200u);
    // The rows of each team, by the team's name in the Team cell.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRANTOLO_SCAN_CHILD"), folder.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WindowScan.DISABLED_ImportsUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted());
        // Killed at a random moment 0.5 to 3 s into the import; what it held then and before is
        // noted as it was told.
        const auto killAfter = std::chrono::milliseconds(500 + QRandomGenerator::global()->bounded(2500));
        std::vector<std::pair<std::chrono::steady_clock::time_point, int>> held;
        std::optional<std::chrono::steady_clock::time_point> firstTeam;
        QByteArray out;
        bool done = false;
        ASSERT_TRUE(test::waitFor(
            [&] {
                out += child.readAllStandardOutput();
                const auto now = std::chrono::steady_clock::now();
                while (out.contains('\n')) {
                    const qsizetype end = out.indexOf('\n');
                    bool number = false;
                    const int n = out.left(end).trimmed().toInt(&number);
                    if (number) held.emplace_back(now, n);
                    if (number && n > 0 && !firstTeam) firstTeam = now;
                    done = done || out.left(end).trimmed() == "done";
                    out.remove(0, end + 1);
                }
                return done || (firstTeam && now - *firstTeam >= killAfter);
            },
            std::chrono::seconds(120)));
        ASSERT_FALSE(done) << "the import ended before the kill";
        const auto killedAt = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());

        service::FilePlaces p = places();
        p.dataFolder = folder.path();
        app::frmMain window(p);
        ASSERT_TRUE(test::waitFor([&] { return !window.keptScanRestoring(); }, std::chrono::seconds(30)));
        const GridRows teams = rowsOf(window.teamsGrid());
        const GridRows players = rowsOf(window.playersGrid());
        // At most about the last second lost: every team held 1.5 s before the kill is back.
        int heldBefore = 0;
        for (const auto& [when, n] : held)
            if (killedAt - when >= std::chrono::milliseconds(1500)) heldBefore = n;
        EXPECT_GE(int(teams.keys.size()), heldBefore);
        if (teams.keys.empty()) continue;
        ASSERT_LE(teams.keys.size(), allTeams.keys.size());
        for (std::size_t t = 0; t < teams.keys.size(); ++t) ASSERT_EQ(teams.keys[t], allTeams.keys[t]);
        // Exactly the players of those teams, in order: whole teams, no row twice.
        ASSERT_EQ(teams.cells, std::vector<QStringList>(allTeams.cells.begin(),
                                                        allTeams.cells.begin() + teams.cells.size()));
        const QString lastTeam = teams.cells.back()[0];
        int teamCell = -1;
        for (int c = 0; c < window.playersGrid().columns(); ++c)
            if (window.playersGrid().columnCaption(c) == QLatin1String("Team")) teamCell = c;
        ASSERT_GE(teamCell, 0);
        ASSERT_LE(players.keys.size(), all.keys.size());
        for (std::size_t r = 0; r < players.keys.size(); ++r) ASSERT_EQ(players.keys[r], all.keys[r]) << r;
        if (players.keys.size() < all.keys.size()) {
            // The next row belongs to the next team.
            EXPECT_NE(all.cells[players.keys.size()][teamCell], lastTeam);
            EXPECT_EQ(all.cells[players.keys.size() - 1][teamCell], lastTeam);
        }
        EXPECT_TRUE(statusOf(window).startsWith(QStringLiteral("The last scan is back: ")));
        EXPECT_TRUE(statusOf(window).endsWith(QStringLiteral(" divisions left.")))
            << statusOf(window).toStdString();

        // Continue, once logged in, gives the grids of the uninterrupted import.
        auto* more = control<QPushButton>(window, "cmdContinue");
        EXPECT_FALSE(more->isVisible());
        logIn(window);
        ASSERT_FALSE(more->isHidden());
        more->click();
        EXPECT_EQ(rowsOf(window.teamsGrid()), allTeams);
        EXPECT_EQ(rowsOf(window.playersGrid()), all);
    }
}

}  // namespace
}  // namespace brantolo
