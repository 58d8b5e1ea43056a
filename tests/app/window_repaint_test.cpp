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

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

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

}  // namespace
}  // namespace brantolo
