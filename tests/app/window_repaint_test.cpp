// A division import on the real window paints its lists at a steady pace, not once per team, and
// leaves them laid out for every row it brought.
#include "app/grid_view.h"
#include "app/main_window.h"
#include "app/repaint_pacer.h"
#include "common/paint_counter.h"
#include "common/test_support.h"
#include "common/window_control.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace brantolo {
namespace {

using app::GridView;
using app::RepaintPacer;
using test::control;
using test::PaintCounter;

TEST(WindowRepaint, AnImportPaintsItsListsAtMostOncePerPeriod) {
    standin::StandinServer server;
    ASSERT_GT(server.start(0), 0);
    test::ServiceSettingsFile settings(QString::fromStdString(server.baseAddress()));
    app::frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(window, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    QTest::mouseClick(control<QPushButton>(window, "cmdLogin"), Qt::LeftButton);
    auto* execute = control<QPushButton>(window, "cmdExecute");
    ASSERT_TRUE(execute->isEnabled());
    control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-5"));
    QCoreApplication::processEvents();

    PaintCounter players;
    PaintCounter teams;
    auto* playerList = control<GridView>(window, "lvwPlayers");
    auto* teamList = control<GridView>(window, "lvwTeams");
    playerList->viewport()->installEventFilter(&players);
    teamList->viewport()->installEventFilter(&teams);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(execute, Qt::LeftButton);
    ASSERT_TRUE(test::waitFor([&] { return execute->isEnabled(); }));
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(window.teamsGrid().count(), 5 * standin::kTeamsPerDivision);

    // One paint at the first team, at most one per period after it, one at the end; painting
    // once per team would make 40.
    const qint64 bound = elapsed / RepaintPacer::kPeriod.count() + 3;
    EXPECT_LE(players.paints, bound) << elapsed << " ms";
    EXPECT_LE(teams.paints, bound) << elapsed << " ms";
    EXPECT_GE(players.paints, 1);
    EXPECT_EQ(control<QLabel>(window, "Label5")->text(), QStringLiteral("Teams (40)"));
    EXPECT_EQ(control<QLabel>(window, "lblMainGridHeader")->text(),
              QStringLiteral("Players (%1)").arg(window.playersGrid().count()));

    // The lists are laid out for all their rows: the last row can be scrolled to.
    ASSERT_TRUE(test::waitFor([&] { return playerList->updatesEnabled() && players.paints > 0; }));
    QCoreApplication::processEvents();
    playerList->scrollToBottom();
    const int last = window.playersGrid().count() - 1;
    EXPECT_GT(playerList->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(
        playerList->viewport()->rect().contains(playerList->visualRect(window.playersGrid().index(last, 0))));
    EXPECT_EQ(playerList->indexAt(playerList->visualRect(window.playersGrid().index(last, 0)).center()).row(),
              last);
}

// The team-list import shows its rows and counts while it runs, paced as a division import is.
TEST(WindowRepaint, TheTeamListShowsItsRowsAndCountsWhileItRuns) {
    standin::StandinServer server(standin::StandinOptions{.latencyMs = 15});
    ASSERT_GT(server.start(0), 0);
    test::ServiceSettingsFile settings(QString::fromStdString(server.baseAddress()));
    QByteArray list;
    int teams = 0;
    for (const int division : {12, 13, 14})
        for (const standin::Team& team : standin::TeamsOfDivision(division)) {
            list += QByteArray::fromStdString(team.teamName) + ',' + QByteArray::number(team.id) + '\n';
            ++teams;
        }
    QFile file(QDir(settings.places().programFolder).filePath(QStringLiteral("teamlist.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    app::frmMain window(settings.places());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(window, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    QTest::mouseClick(control<QPushButton>(window, "cmdLogin"), Qt::LeftButton);
    auto* teamlist = control<QPushButton>(window, "cmdTeamlist");
    ASSERT_TRUE(teamlist->isEnabled());

    // What the teams header says while the import runs, read from the window's own event loop.
    QStringList shown;
    QTimer sample;
    sample.setInterval(5);
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (teamlist->isEnabled()) return;
        const QString text = control<QLabel>(window, "Label5")->text();
        if (shown.isEmpty() || shown.back() != text) shown << text;
    });
    sample.start();
    QTest::mouseClick(teamlist, Qt::LeftButton);
    ASSERT_TRUE(test::waitFor([&] { return teamlist->isEnabled(); }));
    ASSERT_EQ(window.teamsGrid().count(), teams);
    EXPECT_EQ(control<QLabel>(window, "Label5")->text(), QStringLiteral("Teams (%1)").arg(teams));
    const auto between = std::count_if(shown.begin(), shown.end(), [&](const QString& text) {
        return text != QStringLiteral("Teams") && text != QStringLiteral("Teams (%1)").arg(teams);
    });
    EXPECT_GE(between, 2) << shown.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace brantolo
