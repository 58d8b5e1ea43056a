// The long passes of the real window on a grid big enough for them to run off the window's
// thread: the filter, the grouping and the save leave the grids as they were until their result
// is applied in one step, keep the conflicting controls off meanwhile, and a close stops a
// filter (nothing applied) but waits for a save (the file whole).
#include "app/grid_view.h"
#include "app/main_window.h"
#include "common/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

using test::control;

// Well above the rows a pass runs at once on the window's thread.
constexpr int kRows = 60000;
constexpr int kNameCell = 2;
constexpr int kExperienceCell = 9;

class WindowPasses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        makeWindow();
    }
    void TearDown() override { window.reset(); }

    void makeWindow() {
        window.reset();
        window = start();
        grid::RowBatch batch;
        for (int i = 0; i < kRows; ++i) {
            QStringList cells(21, QStringLiteral("0"));
            cells[0] = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            cells[1] = QString::number(100000 + i);
            cells[kNameCell] = QStringLiteral("Player %1").arg(i % 1000);  // 1000 names, 60 rows each
            cells[3] = QStringLiteral("Team %1").arg(i / 25);
            cells[kExperienceCell] = QStringLiteral("%1").arg(i % 20, 2, 10, QLatin1Char('0'));
            batch.append(cells, QLatin1Char('#') + cells[1]);
        }
        window->playersGrid().appendRows(batch);
        openStatistics();
    }

    std::unique_ptr<app::frmMain> start() {
        service::FilePlaces p = places.places();
        p.dataFolder = data.path();
        auto w = std::make_unique<app::frmMain>(p);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_TRUE(test::waitFor([&] { return !w->keptScanRestoring(); }, std::chrono::seconds(30)));
        return w;
    }
    // As at the end of an import that added rows.
    void openStatistics() {
        for (const char* name : {"cboStats", "cmdFilterColumn", "cmdFilterColumn2", "cmdFilterExpression"})
            control<QComboBox>(*window, name)->setEnabled(true);
        control<QLineEdit>(*window, "txtFilterCondition")->setEnabled(true);
        control<QPushButton>(*window, "cmdFilter")->setEnabled(true);
        control<QPushButton>(*window, "cmdDeleteAll")->setEnabled(true);
    }
    void choose(const char* box, const QString& text) {
        auto* combo = control<QComboBox>(*window, box);
        combo->setCurrentIndex(combo->findText(text));
        ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
        if (QByteArray(box) == "cboStats") emit combo->activated(combo->currentIndex());
    }
    // Experience above 09: half the rows.
    void clickFilter() {
        choose("cboStats", QStringLiteral("Filter"));
        choose("cmdFilterColumn", QStringLiteral("Experience"));
        choose("cmdFilterExpression", QStringLiteral(">"));
        control<QLineEdit>(*window, "txtFilterCondition")->setText(QStringLiteral("09"));
        control<QPushButton>(*window, "cmdFilter")->click();
    }
    void clickGroup(const QString& column) {
        choose("cboStats", QStringLiteral("Group"));
        choose("cmdFilterColumn", column);
        control<QComboBox>(*window, "cmdFilterColumn2")->setCurrentIndex(-1);
        choose("cmdFilterExpression", QStringLiteral("COUNT"));
        control<QPushButton>(*window, "cmdFilter")->click();
    }
    bool passEnds() {
        return test::waitFor([&] { return !window->passRunning(); }, std::chrono::seconds(60));
    }
    // What must hold while a pass runs: the controls that change the grids are off, a header
    // click sorts nothing, and the grid is as it was.
    void expectHeldWhileRunning(const QString& firstName) {
        EXPECT_TRUE(window->passRunning());
        for (const char* name : {"cmdFilter", "cmdDeleteAll", "cmdExecute", "cmdTeamlist", "cmdLogin"})
            EXPECT_FALSE(control<QPushButton>(*window, name)->isEnabled()) << name;
        EXPECT_FALSE(control<app::GridView>(*window, "lvwColumns")->isEnabled());
        auto* view = control<app::GridView>(*window, "lvwPlayers");
        EXPECT_FALSE(view->header()->sectionsClickable());
        window->playersGrid().raiseColumnClick(kNameCell);
        EXPECT_FALSE(window->playersGrid().isSorted());
        EXPECT_EQ(window->playersGrid().count(), kRows);
        EXPECT_EQ(window->playersGrid().cell(0, kNameCell), firstName);
    }

    test::TemporaryPlaces places;
    QTemporaryDir data;
    std::unique_ptr<app::frmMain> window;
};

TEST_F(WindowPasses, AFilterLeavesTheGridUntilItsRowsGoInOneStepAndTheKeptScanLosesThemToo) {
    auto box = test::closeNextMessageBox();
    clickFilter();
    expectHeldWhileRunning(QStringLiteral("Player 0"));
    ASSERT_TRUE(passEnds());
    ASSERT_TRUE(test::waitFor([&] { return box->seen; }));
    EXPECT_EQ(box->text, QStringLiteral("30000 out of 60000 players were filtered."));
    grid::Grid& players = window->playersGrid();
    ASSERT_EQ(players.count(), kRows / 2);
    for (int row = 0; row < players.count(); ++row)
        ASSERT_LE(players.cell(row, kExperienceCell), QStringLiteral("09")) << row;
    // The index follows the rows that stayed.
    EXPECT_EQ(players.rowOfKey(QStringLiteral("#100010")), -1);
    EXPECT_EQ(players.rowOfKey(QStringLiteral("#100029")), 19);
    EXPECT_EQ(players.rowOfKey(QStringLiteral("#100020")), 10);
    EXPECT_TRUE(control<QPushButton>(*window, "cmdDeleteAll")->isEnabled());
    EXPECT_TRUE(control<app::GridView>(*window, "lvwPlayers")->header()->sectionsClickable());

    // The next start brings back only the rows the filter left.
    window.reset();
    window = start();
    EXPECT_EQ(window->playersGrid().count(), kRows / 2);
}

TEST_F(WindowPasses, AGroupingShowsTheOldGroupsUntilTheNewOnesAreWhole) {
    clickGroup(QStringLiteral("Team"));
    ASSERT_TRUE(passEnds());
    grid::Grid& groups = window->groupGrid();
    ASSERT_EQ(groups.count(), kRows / 25);
    EXPECT_EQ(groups.cell(0, 0), QStringLiteral("Team 0"));
    EXPECT_EQ(groups.cell(0, 1), QStringLiteral("25"));
    EXPECT_TRUE(control<app::GridView>(*window, "lvwGroup")->isVisible());

    clickGroup(QStringLiteral("Name"));
    expectHeldWhileRunning(QStringLiteral("Player 0"));
    EXPECT_EQ(groups.count(), kRows / 25);
    EXPECT_EQ(groups.columnCaption(0), QStringLiteral("Team"));
    ASSERT_TRUE(passEnds());
    EXPECT_EQ(groups.count(), 1000);
    EXPECT_EQ(groups.columnCaption(0), QStringLiteral("Name"));
    EXPECT_EQ(groups.cell(999, 0), QStringLiteral("Player 999"));
    EXPECT_EQ(groups.cell(999, 1), QStringLiteral("60"));
}

TEST_F(WindowPasses, ACloseStopsAFilterOrAGroupingAndAppliesNothing) {
    for (const bool filtering : {true, false}) {
        SCOPED_TRACE(filtering ? "filter" : "group");
        if (filtering)
            clickFilter();
        else
            clickGroup(QStringLiteral("Name"));
        ASSERT_TRUE(window->passRunning());
        window->close();
        // It waits for the pass, which ends without changing a grid; then it goes.
        ASSERT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
        EXPECT_FALSE(window->passRunning());
        EXPECT_EQ(window->playersGrid().count(), kRows);
        EXPECT_EQ(window->groupGrid().count(), 0);
        makeWindow();
    }
}

TEST_F(WindowPasses, ASaveWritesTheWholeFileWhileTheWindowAnswersAndACloseWaitsForIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("players.csv"));
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    answer.start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    answer.stop();
    expectHeldWhileRunning(QStringLiteral("Player 0"));
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(test::waitFor([&] { return !window->isVisible(); }, std::chrono::seconds(60)));
    EXPECT_FALSE(window->passRunning());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The header line, every row, and nothing after the last CR LF.
    ASSERT_EQ(lines.size(), kRows + 2);
    EXPECT_TRUE(lines[kRows].startsWith(QByteArray::number(kRows)));
    EXPECT_TRUE(lines.back().isEmpty());
}

}  // namespace
}  // namespace brantolo
