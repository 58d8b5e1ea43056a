// The window right after start-up, and the column check list driving the player grid's widths.
#include "app/main_window.h"
#include "common/test_support.h"
#include "common/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// Checks the main window as it stands after construction, then how the column check list sets the
// player grid's widths. The inherited fixture supplies the window, the settings places and the
// lookup of controls by object name. Tests switch columns through userToggle, which writes the
// check state into the list model; the window answers by giving the player grid new widths, which
// widths() reads back in twips, 15 to a pixel. Row r of the check list stands for column r of the
// player grid, so one index serves both.
class WindowStart : public test::ShownWindow {
protected:
    std::vector<float> widths() {
        std::vector<float> w;
        for (int c = 0; c < window->playersGrid().columns(); ++c)
            w.push_back(window->playersGrid().columnWidth(c));
        return w;
    }
    // A user's change of a column-list check box, as the view delivers it.
    void userToggle(int row) {
        grid::Grid& list = window->columnsGrid();
        // Written through setData with the check-state role, not setChecked: setChecked raises no
        // itemCheck and leaves the widths alone, as ACheckMarkSetByCodeRaisesNoToggle shows. The
        // new state is the opposite of the current one, so calling this twice for a row brings it
        // back.
        list.setData(list.index(row, 0), list.checked(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

TEST_F(WindowStart, CaptionSizeAndFixedBorder) {
    EXPECT_EQ(window->windowTitle(), "Brantolo 0.31");
    // Sizes are compared in twips: 11490 is 766 pixels and 8445 is 563. The status bar in the
    // table below ends at the same height, 8100 + 345 = 8445.
    EXPECT_EQ(window->width() * 15, 11490);
    EXPECT_EQ(window->height() * 15, 8445);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window cannot be resized";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
}

// Without a settings file in either place the start already names both places, and a login
// sends nothing and names them again.
TEST_F(WindowStart, WithoutASettingsFileTheStartAndALoginNameThePlacesLooked) {
    // The variable has to be gone before the new window is built, because the fixture's own window
    // already exists by now. It stays unset until the test ends, so the login below runs under the
    // same condition.
    const test::ScopedEnvironment noNamedFile("BRANTOLO_CONFIG", std::nullopt);
    window = std::make_unique<app::frmMain>(places.places());
    window->show();
    // The program's folder is named first and the configuration folder second; the comparison is
    // of the whole text, so swapping the two places fails the test.
    const QString line = QStringLiteral("No settings file found at %1 or %2.")
                             .arg(places.programFile(QStringLiteral("brantolo.ini")),
                                  places.places().configFolder + QStringLiteral("/brantolo.ini"));
    EXPECT_EQ(control<QLabel>("statusPanel")->text(), line);
    control<QLineEdit>("txtUsername")->setText(QStringLiteral("demo"));
    control<QLineEdit>("txtReadOnlyPassword")->setText(QStringLiteral("pw"));
    // Both fields are filled first, so an empty name or password cannot be what stops the login.
    // The checks follow without running the event loop: the refusal must be complete, with the
    // button enabled again, when click() returns.
    control<QPushButton>("cmdLogin")->click();
    EXPECT_EQ(control<QLabel>("statusPanel")->text(), line);
    EXPECT_TRUE(control<QPushButton>("cmdLogin")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdExecute")->isEnabled());
}

// Expects the fixture's window untouched, since any toggle, login or added row could change what
// is enabled, shown or captioned.
TEST_F(WindowStart, EveryControlStartsAsLaidOut) {
    struct Row {
        const char* name;
        const char* className;
        bool enabled;
        bool visible;
        QString caption;  // button or label caption, or text box text
        QRect twips;
    };
    // Rectangles are x, y, width, height in twips, and every figure is a multiple of 15, so each
    // edge falls on a whole pixel: Frame1's 9405 by 1035 is 627 by 69. Label5, lblMainGridHeader
    // and Label6 share the corner 75, 30, so positions are not all measured from the window's own
    // corner.
    const std::vector<Row> table = {
        {"Frame1", "QGroupBox", true, true, "Login/logout", {75, 30, 9405, 1035}},
        {"lblLogin", "QLabel", true, true, "Username:", {180, 465, 870, 255}},
        {"txtUsername", "QLineEdit", true, true, "", {1020, 420, 1275, 315}},
        {"Label1", "QLabel", true, true, "Read-only password:", {2580, 465, 1830, 240}},
        {"txtReadOnlyPassword", "QLineEdit", true, true, "", {4155, 420, 1290, 315}},
        {"cmdLogin", "QPushButton", true, true, "&Login", {6870, 390, 1170, 375}},
        {"cmdLogout", "QPushButton", false, true, "&Logout", {8100, 390, 1170, 375}},
        {"Picture4", "QLabel", true, true, "", {9555, 105, 1860, 960}},
        {"Label5", "QLabel", true, true, "Teams", {75, 30, 1560, 225}},
        {"lblMainGridHeader", "QLabel", true, true, "Players", {75, 30, 1560, 225}},
        {"lvwTeams", "brantolo::app::GridView", true, true, "", {60, 1455, 2310, 2400}},
        {"lvwPlayers", "brantolo::app::GridView", true, true, "", {2385, 1455, 9075, 5400}},
        {"lvwGroup", "brantolo::app::GridView", true, false, "", {2400, 1725, 9045, 360}},
        {"Label6", "QLabel", true, true, "Columns", {75, 30, 1560, 225}},
        {"lvwColumns", "brantolo::app::GridView", true, true, "", {45, 4275, 2310, 3165}},
        {"cboStats", "QComboBox", false, true, "", {60, 45, 1095, 315}},
        {"lblDummy(1)", "QLabel", true, true, "Cols:", {1275, 105, 675, 225}},
        {"cmdFilterColumn", "QComboBox", false, true, "", {1680, 45, 1395, 315}},
        {"cmdFilterColumn2", "QComboBox", false, true, "", {3120, 45, 1395, 315}},
        {"lblDummy(3)", "QLabel", true, true, "Exp:", {4635, 105, 870, 225}},
        {"cmdFilterExpression", "QComboBox", false, true, "", {5010, 45, 1035, 315}},
        {"lblDummy(2)", "QLabel", true, true, "Value:", {6180, 105, 870, 225}},
        {"txtFilterCondition", "QLineEdit", false, true, "", {6690, 45, 960, 315}},
        {"cmdFilter", "QPushButton", false, true, "&Filter/Group", {7770, 30, 1170, 375}},
        {"cboTypeToAdd", "QComboBox", false, true, "Division", {60, 7665, 1380, 315}},
        {"Label3", "QLabel", true, true, "ID:", {1545, 7725, 225, 240}},
        {"txtDivisionID", "QLineEdit", false, true, "", {1830, 7665, 1185, 315}},
        {"cmdExecute", "QPushButton", false, true, "Add division", {3105, 7650, 1170, 375}},
        {"cmdTeamlist", "QPushButton", false, true, "&Add teamlist", {4320, 7650, 1170, 375}},
        {"cmdHideGroup", "QPushButton", false, true, "&Hide Group", {6750, 7650, 1095, 375}},
        {"cmdDeleteAll", "QPushButton", false, true, "&Delete all", {7890, 7650, 1095, 375}},
        {"cmdClipboard", "QPushButton", true, true, "&>> Clipboard", {9030, 7650, 1170, 375}},
        {"cmdClipgroup", "QPushButton", true, true, "&>> Clipgroup", {10245, 7650, 1170, 375}},
        {"StatusBar1", "QStatusBar", true, true, "", {0, 8100, 11490, 345}},
        {"pgbProgress", "QProgressBar", true, false, "", {30, 8175, 11445, 255}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        QWidget* w = control<QWidget>(row.name);
        // Fatal, unlike the checks after it, because the next lines dereference the pointer. A
        // control that is renamed therefore ends the test at its row, and later rows are not
        // reached.
        ASSERT_NE(w, nullptr);
        // className() gives the exact class, so a control replaced by a subclass with its own
        // Q_OBJECT fails here even though the casts below would still accept it.
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(w->isEnabled(), row.enabled);
        EXPECT_EQ(w->isVisible(), row.visible);
        EXPECT_EQ(window->twipsGeometry(w), row.twips);
        // The casts pick which text the caption is compared with. Grids, the status bar and the
        // progress bar match none of them, so their empty caption in the table is not checked.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(b->text(), row.caption);
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->text(), row.caption);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->text(), row.caption);
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(g->title(), row.caption);
        }
        // With no entry selected currentText() is empty, which is why the filter lists have an
        // empty caption while cboTypeToAdd, starting at entry 0, has "Division".
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            EXPECT_EQ(c->currentText(), row.caption);
        }
    }
    EXPECT_EQ(control<QLineEdit>("txtReadOnlyPassword")->echoMode(), QLineEdit::Password);
    // The fixture has no settings file, which the line tells from the start.
    EXPECT_TRUE(control<QLabel>("statusPanel")->text().startsWith("No settings file found at "));
    EXPECT_EQ(control<QProgressBar>("pgbProgress")->minimum(), 0);
    EXPECT_EQ(control<QProgressBar>("pgbProgress")->maximum(), 1000);
    EXPECT_FALSE(control<QLabel>("Picture4")->pixmap().isNull());
    EXPECT_EQ(control<QLabel>("Picture4")->pixmap().size(), QSize(120, 60));
}

TEST_F(WindowStart, DropDownListsHoldTheirEntries) {
    auto entries = [](QComboBox* c) {
        QStringList list;
        for (int i = 0; i < c->count(); ++i) list << c->itemText(i);
        return list;
    };
    auto* stats = control<QComboBox>("cboStats");
    EXPECT_EQ(entries(stats), (QStringList{"Filter", "Group"}));
    // Index -1 means nothing is selected, which differs from selecting the blank entry 0 that the
    // column lists also have.
    EXPECT_EQ(stats->currentIndex(), -1);
    auto* column = control<QComboBox>("cmdFilterColumn");
    auto* column2 = control<QComboBox>("cmdFilterColumn2");
    ASSERT_EQ(column->count(), 21);
    ASSERT_EQ(column2->count(), 21);
    // The blank first entry shifts the list against the grid: "Transferlisted" is entry 17 here,
    // while the grid's "TransferListed" is column 16. An entry's index is therefore not a grid
    // column number.
    EXPECT_EQ(column->itemText(0), "");
    // The two column lists have their own wording: entries 13 and 16 differ between them, and both
    // differ in case from the grid at "Transferlisted". Code that looks up a column by caption
    // cannot use one list's text for another.
    EXPECT_EQ(column->itemText(13), "Aggressiveness");
    EXPECT_EQ(column2->itemText(13), "Aggresiveness");
    EXPECT_EQ(column->itemText(16), "Speciality");
    EXPECT_EQ(column2->itemText(16), "Specialty");
    EXPECT_EQ(column->itemText(17), "Transferlisted");
    EXPECT_EQ(column->itemText(20), "TSI/Salary");
    EXPECT_EQ(column->currentIndex(), -1);
    EXPECT_EQ(entries(control<QComboBox>("cmdFilterExpression")),
              (QStringList{">", ">>", "=", "<<", "<", "!=", "LIKE", "!LIKE"}));
    EXPECT_EQ(control<QComboBox>("cboTypeToAdd")->currentIndex(), 0);
    // Both lists are disabled at start, and a disabled widget's palette() answers with its
    // disabled colours, so this pins the white background for the greyed state too.
    EXPECT_EQ(control<QComboBox>("cmdFilterColumn2")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(control<QComboBox>("cmdFilterExpression")->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(WindowStart, PlayerGridAndColumnListAfterStartUp) {
    grid::Grid& players = window->playersGrid();
    grid::Grid& list = window->columnsGrid();
    ASSERT_EQ(players.columns(), 21);
    ASSERT_EQ(list.count(), 21);
    // Compared by caption rather than index, so the loop ties three things together for each
    // column: the list's text, its check mark and whether the view hides the column.
    const QStringList shown{"Pos", "Name", "Team", "Age", "TSI", "Salary"};
    auto* view = control<app::GridView>("lvwPlayers");
    for (int c = 0; c < 21; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(list.text(c), players.columnCaption(c));
        EXPECT_EQ(list.checked(c), shown.contains(players.columnCaption(c)));
        EXPECT_EQ(view->isColumnHidden(c), !shown.contains(players.columnCaption(c)));
    }
    EXPECT_EQ(players.columnCaption(16), "TransferListed");
    // The grid model keeps widths in twips as floats, the view in whole pixels, so the view's
    // figure is rounded.
    EXPECT_EQ(view->columnWidth(2), 161) << "2410 twips are 160.7 pixels of 15 twips";
    EXPECT_EQ(window->teamsGrid().columns(), 2);
    EXPECT_EQ(window->teamsGrid().columnWidth(1), 0.0F) << "TeamID is not shown";
}

// Widths after the user's check-box changes, from the start state.
TEST_F(WindowStart, ColumnWidthsFollowTheCheckList) {
    // Values serve both as rows to toggle and as columns to expect. Their order must stay that of
    // the grid's columns; columns 8 to 20 are written as plain numbers.
    enum { Pos, ID, Name, Team, Country, Age, TSI, Salary };
    struct Case {
        const char* name;
        std::vector<int> toggles;
        std::vector<std::pair<int, float>> expected;  // every other column 0
        bool allOthersShown = false;
        float othersWidth = 0;
    };
    std::vector<int> allHidden;
    for (int r = 8; r < 21; ++r) allHidden.push_back(r);
    // The expected widths share out 8675 twips by weight: ID 1.5, Name and Team 2.5, Country 2,
    // the others 1. At start-up the weights add up to 9, so Pos gets 8675 / 9 = 964 and Name 2.5
    // times that share, 2410. Halves go to the even number: with Pos, ID and Name the sum is 5,
    // and ID's 2602.5 becomes 2602 while Name's 4337.5 becomes 4338. Because of the rounding a row
    // of widths need not add up to 8675.
    const std::vector<Case> cases = {
        {"start-up", {}, {{Pos, 964}, {Name, 2410}, {Team, 2410}, {Age, 964}, {TSI, 964}, {Salary, 964}}},
        {"checking ID",
         {ID},
         {{Pos, 826}, {ID, 1239}, {Name, 2065}, {Team, 2065}, {Age, 826}, {TSI, 826}, {Salary, 826}}},
        {"unchecking Name", {Name}, {{Pos, 1335}, {Team, 3337}, {Age, 1335}, {TSI, 1335}, {Salary, 1335}}},
        {"only Pos, ID and Name", {ID, Team, Age, TSI, Salary}, {{Pos, 1735}, {ID, 2602}, {Name, 4338}}},
        {"only Pos", {Name, Team, Age, TSI, Salary}, {{Pos, 8675}}},
        {"all 21",
         {ID, Country, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {{Pos, 340}, {ID, 510}, {Name, 850}, {Team, 850}, {Country, 680}},
         true,
         340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so toggles always start from the six columns shown at
        // start-up; a row listed in toggles is switched on or off depending on that state.
        window = std::make_unique<app::frmMain>(places.places());
        for (int row : c.toggles) userToggle(row);
        const std::vector<float> w = widths();
        for (int col = 0; col < 21; ++col) {
            float want = c.allOthersShown ? c.othersWidth : 0.0F;
            for (auto [column, width] : c.expected)
                if (column == col) want = width;
            // Exact comparison of floats works here because the widths are whole numbers, which a
            // float of this size holds exactly.
            EXPECT_EQ(w[col], want) << "column " << col;
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    }
}

TEST_F(WindowStart, EveryColumnHiddenLeavesAllWidthsAtZero) {
    // These are the six columns checked at start-up. After the last one no weight is left to
    // divide the width by, and the result must be plain zeros.
    for (int row : {0, 2, 3, 5, 6, 7}) userToggle(row);
    for (float w : widths()) EXPECT_EQ(w, 0.0F);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Hiding the last column must also leave the view repainting and the cursor restored, not only
    // the widths right.
    EXPECT_TRUE(control<QWidget>("lvwPlayers")->updatesEnabled());
    userToggle(1);  // showing one column again gives it the whole width
    EXPECT_EQ(window->playersGrid().columnWidth(1), 8675.0F);
}

TEST_F(WindowStart, AUserClickOnACheckBoxTogglesItsColumn) {
    auto* view = control<app::GridView>("lvwColumns");
    const QModelIndex id = window->columnsGrid().index(1, 0);
    // The row must be scrolled into view first, since visualRect gives no usable rectangle for an
    // item outside the viewport.
    view->scrollTo(id);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(id);
    // Without this flag the style reserves no room for a check box and the rectangle asked for
    // below would be empty.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    // Sent to the viewport, because visualRect is in its coordinates and it is the widget that
    // receives the mouse in an item view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(window->columnsGrid().checked(1));
    // The same width as in the "checking ID" case: 1.5 of 10.5 parts of 8675.
    EXPECT_EQ(window->playersGrid().columnWidth(1), 1239.0F);
    EXPECT_FALSE(control<app::GridView>("lvwPlayers")->isColumnHidden(1));
}

TEST_F(WindowStart, ACheckMarkSetByCodeRaisesNoToggle) {
    QSignalSpy spy(&window->columnsGrid(), &grid::Grid::itemCheck);
    window->columnsGrid().setChecked(1, true);
    // Neither the signal nor the width may change, so code can set check marks without setting off
    // a recalculation; the player grid's widths then have to be brought in line separately.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(window->playersGrid().columnWidth(1), 0.0F);
}

TEST_F(WindowStart, AUserDragOfAColumnEdgeReachesTheGrid) {
    auto* view = control<app::GridView>("lvwPlayers");
    // Resizing the header section goes the opposite way to the other tests, from view to model:
    // 100 pixels must arrive as 100 * 15 = 1500 twips.
    view->header()->resizeSection(2, 100);  // as a drag of the edge does
    EXPECT_EQ(window->playersGrid().columnWidth(2), 1500.0F);
}

}  // namespace
}  // namespace brantolo
