// The statistics bar, the filter, the grouping and the clipboard buttons on the real window,
// with player rows put into the grid directly and both pairs of number separators.
#include "app/main_window.h"
#include "common/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using brantolo::test::control;

namespace brantolo {
namespace {

using test::closeNextMessageBox;

// Cells of the player row that these tests fill.
enum Cell {
    // The values are positions in the 21-cell row that addPlayers builds. Positions not named
    // here, such as 4, 8 and 10 to 14, keep the filler text.
    Pos = 0,
    Id = 1,
    Name = 2,
    Team = 3,
    Age = 5,
    Tsi = 6,
    Salary = 7,
    Experience = 9,
    Speciality = 15,
    Injury = 18
};

// Cell texts exactly as the grid would hold them, so numbers must already carry their leading
// zeros and the group separator of the locale under test. The struct holds only pointers;
// addPlayers copies the texts into QStrings, so they need to live no longer than that call.
struct Player {
    const char* name;
    const char* team;
    const char* age;
    const char* tsi;
    const char* salary;
    const char* experience;
    const char* speciality;
    const char* injury;
};

// Fixture that gives each test its own shown window under the '.' decimal setting. Tests that
// compare both settings change the locale and then put a new window in place of this one.
class WindowStats : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale is set before the window is built, so that its constructor already
        // runs under it. Tests that switch separators keep the same order.
        useSeparators('.', ',');
        window = std::make_unique<app::frmMain>();
        window->show();
        // A fatal failure here makes GoogleTest skip the test body, so no test clicks on a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The clipboard is shared by the whole process, so text copied by an earlier test would
        // otherwise still be there.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The window goes first, so it is destroyed under the locale it worked with. The default
        // locale is process-wide and has to be put back for the tests that follow.
        window.reset();
        QLocale::setDefault(QLocale::system());
    }

    // The user's regional settings: '.' decimal with ',' groups, or ',' decimal with '.' groups.
    static void useSeparators(char decimal, char) {
        // Only the first argument decides: ',' gives the German locale and any other character the
        // US one. The second parameter is ignored, which is why some callers pass 0.
        QLocale::setDefault(decimal == ',' ? QLocale(QLocale::German, QLocale::Germany)
                                           : QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Appends the rows straight to the grid and then enables the statistics bar. It may be called
    // on a grid that already has rows, since numbering goes on from the current count.
    void addPlayers(const std::vector<Player>& players) {
        grid::Grid& grid = window->playersGrid();
        for (const Player& p : players) {
            QStringList cells(21, QStringLiteral("0"));
            // Taken before the row is appended, so the first row of an empty grid gets Pos "001",
            // Id "100001" and key "#100001". As n follows the row count, ids and keys stay
            // distinct only if no row is removed between two calls.
            const int n = grid.count() + 1;
            cells[Pos] = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
            cells[Id] = QString::number(100000 + n);
            cells[Name] = QString::fromUtf8(p.name);
            cells[Team] = QString::fromUtf8(p.team);
            cells[Age] = QString::fromUtf8(p.age);
            cells[Tsi] = QString::fromUtf8(p.tsi);
            cells[Salary] = QString::fromUtf8(p.salary);
            cells[Experience] = QString::fromUtf8(p.experience);
            cells[Speciality] = QString::fromUtf8(p.speciality);
            cells[Injury] = QString::fromUtf8(p.injury);
            grid.appendRow(cells, QLatin1Char('#') + cells[Id]);
        }
        // As at the end of an import that added rows.
        for (QWidget* w : std::initializer_list<QWidget*>{control<QComboBox>(*window, "cboStats"),
                                                          control<QComboBox>(*window, "cmdFilterColumn"),
                                                          control<QComboBox>(*window, "cmdFilterExpression"),
                                                          control<QLineEdit>(*window, "txtFilterCondition"),
                                                          control<QPushButton>(*window, "cmdFilter")})
            w->setEnabled(true);
    }

    void chooseMode(const QString& mode) {
        const int index = control<QComboBox>(*window, "cboStats")->findText(mode);
        control<QComboBox>(*window, "cboStats")->setCurrentIndex(index);
        // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
        // signal is emitted here. It also goes out when the mode was already selected, as when a
        // user picks the same entry again.
        emit control<QComboBox>(*window, "cboStats")->activated(index);
    }
    // Returns void because the ASSERT macros need that. A missing entry sets the index to -1 and
    // fails the test, but the assertion leaves only this helper; the caller carries on.
    static void choose(QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
    }

    // Runs the filter with the column entry, operator and value; returns the message box text.
    QString filter(const QString& column, const QString& op, const QString& value) {
        // The mode comes first because choosing it refills the operator list and leaves no
        // operator selected; an operator picked earlier would be lost.
        chooseMode(QStringLiteral("Filter"));
        choose(control<QComboBox>(*window, "cmdFilterColumn"), column);
        choose(control<QComboBox>(*window, "cmdFilterExpression"), op);
        control<QLineEdit>(*window, "txtFilterCondition")->setText(value);
        // Armed before the click, since a modal box would keep mouseClick from returning until
        // something closes it. The fields of box are read only after the click has returned.
        auto box = closeNextMessageBox();
        QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
        // EXPECT rather than ASSERT, as this function returns a value.
        EXPECT_TRUE(box->seen);
        EXPECT_EQ(box->title, QStringLiteral("Filter"));
        EXPECT_TRUE(box->informationIcon);
        return box->text;
    }

    // Runs one grouping and leaves the result in the group grid for groupRows. Unlike filter, it
    // waits for no message box.
    void group(const QString& column, const QString& aggregate, const QString& second = {}) {
        chooseMode(QStringLiteral("Group"));
        choose(control<QComboBox>(*window, "cmdFilterColumn"), column);
        // Index -1 means no selection. It is set explicitly so that a second column chosen by an
        // earlier call in the same test cannot slip into this grouping.
        if (second.isEmpty())
            control<QComboBox>(*window, "cmdFilterColumn2")->setCurrentIndex(-1);
        else
            choose(control<QComboBox>(*window, "cmdFilterColumn2"), second);
        choose(control<QComboBox>(*window, "cmdFilterExpression"), aggregate);
        QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
    }

    QStringList names() const {
        QStringList list;
        for (int r = 0; r < window->playersGrid().count(); ++r) list << window->playersGrid().cell(r, Name);
        return list;
    }
    // Every group row as its cells joined by "|", captions first.
    QStringList groupRows() const {
        const grid::Grid& g = window->groupGrid();
        QStringList rows, captions;
        for (int c = 0; c < g.columns(); ++c) captions << g.columnCaption(c);
        // The captions are always the first entry, so a grid without rows still gives a list of
        // one, and a changed column count shows up in the comparison.
        rows << captions.join(QLatin1Char('|'));
        for (int r = 0; r < g.count(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.columns(); ++c) cells << g.cell(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Presses the player grid's clipboard button, checks the message and returns the plain text
    // only; the HTML form has to be read from the clipboard's mime data.
    QString copyPlayers() {
        auto box = closeNextMessageBox();
        QTest::mouseClick(control<QPushButton>(*window, "cmdClipboard"), Qt::LeftButton);
        EXPECT_TRUE(box->seen);
        EXPECT_EQ(box->title, QStringLiteral("Clipboard"));
        EXPECT_EQ(box->text, QStringLiteral("The data in the grid has been\r\ncopied to the clipboard."));
        return QGuiApplication::clipboard()->text();
    }

    // Assigning a new window builds it before the old one is destroyed, so for a moment both
    // exist.
    std::unique_ptr<app::frmMain> window;
};

// Written with ',' as group separator, so it fits only the '.' decimal setting. The expected
// counts and row orders below depend on these values and their order: three players of Team A,
// three aged 25, one Experience text above "5", and one TSI of seven digits.
const std::vector<Player> kSquad = {
    {"Bo Jansson", "Team A", "25.123", "012,345", "002,500", "07", "-", "-"},
    {"Al Smith", "Team B", "25.005", "004,999", "001,000", "12", "Head", "-"},
    {"Cy Olsen", "Team A", "31.010", "500,000", "010,000", "05", "-", "3"},
    {"Di Parks", "Team C", "19.100", "1,234,567", "020,000", "50", "Quick", "0"},
    {"Ed Ericson", "Team A", "25.050", "005,000", "003,000", "06", "-", "-"},
};

// Goes to Group and then to Filter, because each mode enables one of two fields, second column or
// condition, and disables the other. An enabled field is white, a disabled one has the button
// colour.
TEST_F(WindowStats, ChoosingAModePreparesTheBar) {
    const QColor white(Qt::white);
    const QColor face = QApplication::palette().color(QPalette::Button);
    addPlayers(kSquad);
    chooseMode(QStringLiteral("Group"));
    EXPECT_TRUE(control<QComboBox>(*window, "cmdFilterColumn2")->isEnabled());
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterColumn2")->palette().color(QPalette::Base), white);
    EXPECT_FALSE(control<QLineEdit>(*window, "txtFilterCondition")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*window, "txtFilterCondition")->palette().color(QPalette::Base), face);
    EXPECT_EQ(control<QPushButton>(*window, "cmdFilter")->text(), QStringLiteral("&Group"));
    QStringList entries;
    for (int i = 0; i < control<QComboBox>(*window, "cmdFilterExpression")->count(); ++i)
        entries << control<QComboBox>(*window, "cmdFilterExpression")->itemText(i);
    EXPECT_EQ(entries, QStringList({"COUNT", "SUM", "MIN", "MAX", "AVG", "MATRIX"}));
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterExpression")->currentIndex(), -1);

    // These choices are made under Group so that the switch to Filter has something to act on: the
    // second column must be cleared, while the first column and the condition text must survive.
    choose(control<QComboBox>(*window, "cmdFilterColumn"), QStringLiteral("Team"));
    choose(control<QComboBox>(*window, "cmdFilterColumn2"), QStringLiteral("Injury"));
    // setText works although the field is disabled in this mode; disabling stops only input by the
    // user.
    control<QLineEdit>(*window, "txtFilterCondition")->setText(QStringLiteral("kept"));
    chooseMode(QStringLiteral("Filter"));
    EXPECT_FALSE(control<QComboBox>(*window, "cmdFilterColumn2")->isEnabled());
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterColumn2")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterColumn2")->palette().color(QPalette::Base), face);
    EXPECT_TRUE(control<QLineEdit>(*window, "txtFilterCondition")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*window, "txtFilterCondition")->palette().color(QPalette::Base), white);
    EXPECT_EQ(control<QPushButton>(*window, "cmdFilter")->text(), QStringLiteral("&Filter"));
    entries.clear();
    for (int i = 0; i < control<QComboBox>(*window, "cmdFilterExpression")->count(); ++i)
        entries << control<QComboBox>(*window, "cmdFilterExpression")->itemText(i);
    EXPECT_EQ(entries, QStringList({">", ">>", "=", "<<", "<", "!=", "LIKE", "!LIKE"}));
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterExpression")->currentIndex(), -1);
    // Nothing else changed.
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterColumn")->currentText(), QStringLiteral("Team"));
    EXPECT_EQ(control<QLineEdit>(*window, "txtFilterCondition")->text(), QStringLiteral("kept"));
}

TEST_F(WindowStats, TheButtonDoesNothingBeforeAModeIsChosen) {
    addPlayers(kSquad);
    choose(control<QComboBox>(*window, "cmdFilterColumn"), QStringLiteral("Name"));
    // Set directly instead of through choose, which would fail if the operator list has no such
    // entry before a mode is chosen.
    control<QComboBox>(*window, "cmdFilterExpression")
        ->setCurrentIndex(
            control<QComboBox>(*window, "cmdFilterExpression")->findText(QStringLiteral("LIKE")));
    // Armed only to show that no message appears; seen must still be false after the click.
    auto box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
    EXPECT_FALSE(box->seen);
    EXPECT_EQ(window->playersGrid().count(), 5);
    EXPECT_TRUE(control<app::GridView>(*window, "lvwGroup")->isHidden());
}

TEST_F(WindowStats, FilterRemovesWhatHoldsAndCounts) {
    addPlayers(kSquad);
    // A known header text, so that the last check can tell that the four filters, which bring five
    // rows down to one, did not touch it.
    control<QLabel>(*window, "lblMainGridHeader")->setText(QStringLiteral("Players (5)"));
    // Two-digit texts: only "50" sorts after "5".
    EXPECT_EQ(filter(QStringLiteral("Experience"), QStringLiteral(">"), QStringLiteral("5")),
              QStringLiteral("1 out of 5 players were filtered."));
    // The comparison is by text: "07", "12", "05" and "06" all sort before "5", so only Di Parks
    // with "50" goes. Compared as numbers, 7, 12, 50 and 6 would all be above 5 and four rows
    // would go.
    EXPECT_EQ(names(), QStringList({"Bo Jansson", "Al Smith", "Cy Olsen", "Ed Ericson"}));
    // The TSI condition is written as the grid writes TSI; "<" then compares padded texts.
    EXPECT_EQ(filter(QStringLiteral("TSI"), QStringLiteral("<"), QStringLiteral("5000")),
              QStringLiteral("1 out of 4 players were filtered."));
    // The typed 5000 is rewritten to "005,000". Al Smith's "004,999" sorts below it and is
    // removed; Ed Ericson's "005,000" is equal and stays.
    EXPECT_EQ(control<QLineEdit>(*window, "txtFilterCondition")->text(), QStringLiteral("005,000"));
    EXPECT_EQ(names(), QStringList({"Bo Jansson", "Cy Olsen", "Ed Ericson"}));
    // Age "=" 25 finds no age-and-days text; "LIKE" "25." finds every 25-year-old.
    EXPECT_EQ(filter(QStringLiteral("Age"), QStringLiteral("="), QStringLiteral("25")),
              QStringLiteral("0 out of 3 players were filtered."));
    EXPECT_EQ(filter(QStringLiteral("Age"), QStringLiteral("LIKE"), QStringLiteral("25.")),
              QStringLiteral("2 out of 3 players were filtered."));
    EXPECT_EQ(names(), QStringList({"Cy Olsen"}));
    // No renumbering, and the header keeps its count.
    EXPECT_EQ(window->playersGrid().text(0), QStringLiteral("003"));
    EXPECT_EQ(control<QLabel>(*window, "lblMainGridHeader")->text(), QStringLiteral("Players (5)"));
}

TEST_F(WindowStats, FilterWithoutAColumnOrOperatorRemovesNothing) {
    addPlayers(kSquad);
    chooseMode(QStringLiteral("Filter"));
    // Entry 0 counts as no column. With "!=" a comparison that did take place would hold for cells
    // that differ from the condition, so five remaining rows show that none was made.
    control<QComboBox>(*window, "cmdFilterColumn")->setCurrentIndex(0);
    choose(control<QComboBox>(*window, "cmdFilterExpression"), QStringLiteral("!="));
    auto box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
    EXPECT_EQ(box->text, QStringLiteral("0 out of 5 players were filtered."));
    choose(control<QComboBox>(*window, "cmdFilterColumn"), QStringLiteral("Name"));
    control<QComboBox>(*window, "cmdFilterExpression")->setCurrentIndex(-1);
    // A new watcher for the second click: both messages read the same, so the text left from the
    // first could not be told from a new one.
    box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdFilter"), Qt::LeftButton);
    EXPECT_EQ(box->text, QStringLiteral("0 out of 5 players were filtered."));
    EXPECT_EQ(window->playersGrid().count(), 5);
}

TEST_F(WindowStats, GroupingShowsTheGroupGridOnceAndCounts) {
    addPlayers(kSquad);
    // Measured before the first grouping, as the base for the height checks below.
    const QRect players = window->twipsGeometry(control<app::GridView>(*window, "lvwPlayers"));
    group(QStringLiteral("Team"), QStringLiteral("COUNT"));
    EXPECT_EQ(groupRows(), QStringList({"Team|COUNT", "Team A|3", "Team B|1", "Team C|1"}));
    EXPECT_FALSE(control<app::GridView>(*window, "lvwGroup")->isHidden());
    EXPECT_TRUE(control<QPushButton>(*window, "cmdHideGroup")->isEnabled());
    const QRect shrunk = window->twipsGeometry(control<app::GridView>(*window, "lvwPlayers"));
    const QRect groupPlace = window->twipsGeometry(control<app::GridView>(*window, "lvwGroup"));
    // The 2500 twips taken from the player grid are the group grid's 2440 plus a gap of 60, so
    // both together end where the player grid ended before. A player grid of 6000 shrinks to 3500;
    // the group grid starts 3560 below its top and ends at 6000.
    EXPECT_EQ(shrunk.height(), players.height() - 2500);
    EXPECT_EQ(groupPlace.height(), 2440);
    EXPECT_EQ(groupPlace.top(), players.top() + shrunk.height() + 60);

    // A second grouping changes no height.
    group(QStringLiteral("Speciality"), QStringLiteral("COUNT"), QStringLiteral("Injury"));
    // With COUNT the second column is a second grouping key. Groups stand in the order in which
    // they first occur: Bo Jansson and Ed Ericson share "-|-", then come Al Smith, Cy Olsen and Di
    // Parks. Sorting by text would put "-|3" before "Head|-".
    EXPECT_EQ(groupRows(),
              QStringList({"Speciality|Injury|COUNT", "-|-|2", "Head|-|1", "-|3|1", "Quick|0|1"}));
    EXPECT_EQ(window->twipsGeometry(control<app::GridView>(*window, "lvwPlayers")).height(), shrunk.height());
    EXPECT_EQ(window->twipsGeometry(control<app::GridView>(*window, "lvwGroup")), groupPlace);

    // Hidden by its button, the grid comes back with the next grouping, taking the room again.
    QTest::mouseClick(control<QPushButton>(*window, "cmdHideGroup"), Qt::LeftButton);
    EXPECT_TRUE(control<app::GridView>(*window, "lvwGroup")->isHidden());
    // Without a second column MIN works on the grouping column itself, hence the caption "MIN
    // (Name)", and a name counts as 0.
    group(QStringLiteral("Name"), QStringLiteral("MIN"));
    EXPECT_FALSE(control<app::GridView>(*window, "lvwGroup")->isHidden());
    EXPECT_EQ(window->twipsGeometry(control<app::GridView>(*window, "lvwPlayers")).height(), shrunk.height());
    // No name starts with a digit.
    EXPECT_EQ(groupRows().mid(0, 2), QStringList({"Name|MIN (Name)", "Bo Jansson|0"}));
}

TEST_F(WindowStats, GroupingSeesOnlyTheRowsAFilterLeft) {
    addPlayers(kSquad);
    filter(QStringLiteral("Team"), QStringLiteral("="), QStringLiteral("Team A"));
    // With SUM the second column is the one added up, not a second key. The filter took out the
    // three Team A rows, so each remaining team has one player, and the sum is written with seven
    // digits and no group separator: 4999 becomes "0004999".
    group(QStringLiteral("Team"), QStringLiteral("SUM"), QStringLiteral("TSI"));
    EXPECT_EQ(groupRows(), QStringList({"Team|SUM (TSI)", "Team B|0004999", "Team C|1234567"}));
}

TEST_F(WindowStats, AverageOfTheWorkedExampleUnderBothSeparators) {
    struct Case {
        char decimal;
        QStringList rows;
    };
    // The two settings differ in width as well as in separator: seven digits before the point, but
    // five before the comma. Quick is (12500 + 12501) / 2 = 12500.5, which shows as "0012500.50"
    // or "12500,50".
    const Case cases[] = {
        {'.', {"Speciality|AVG (TSI)", "Head|0007500.00", "Quick|0012500.50", "Power|0009000.00"}},
        {',', {"Speciality|AVG (TSI)", "Head|07500,00", "Quick|12500,50", "Power|09000,00"}},
    };
    for (const Case& c : cases) {
        useSeparators(c.decimal, 0);
        window = std::make_unique<app::frmMain>();
        window->show();
        // The group separator is the opposite of the decimal one, so the same digits become
        // "007,500" in the first case and "007.500" in the second.
        const char* g = c.decimal == ',' ? "." : ",";
        auto tsi = [&](const char* thousands, const char* rest) { return std::string(thousands) + g + rest; };
        // Kept in named strings because Player stores only the pointers from c_str().
        const std::string t7500 = tsi("007", "500"), t12500 = tsi("012", "500"), t12501 = tsi("012", "501"),
                          t9000 = tsi("009", "000");
        // Head: four times 7500; Quick: 12500 and 12501; Power: 9000 once.
        addPlayers({{"a", "T", "20.001", t7500.c_str(), "0", "01", "Head", "-"},
                    {"b", "T", "20.001", t12500.c_str(), "0", "01", "Quick", "-"},
                    {"c", "T", "20.001", t7500.c_str(), "0", "01", "Head", "-"},
                    {"d", "T", "20.001", t7500.c_str(), "0", "01", "Head", "-"},
                    {"e", "T", "20.001", t7500.c_str(), "0", "01", "Head", "-"},
                    {"f", "T", "20.001", t9000.c_str(), "0", "01", "Power", "-"},
                    {"g", "T", "20.001", t12501.c_str(), "0", "01", "Quick", "-"}});
        group(QStringLiteral("Speciality"), QStringLiteral("AVG"), QStringLiteral("TSI"));
        EXPECT_EQ(groupRows(), c.rows) << c.decimal;
    }
}

TEST_F(WindowStats, ClipboardLinesUnderBothSeparators) {
    struct Case {
        char decimal;
        const char* tsi;
        const char* salary;
        const char* line;
    };
    // The expected lines differ in more than the separators. With ',' decimals the age keeps its
    // days and TSI only loses its leading zero; with '.' decimals the age is cut to 25 and TSI and
    // salary gain two decimals.
    const Case cases[] = {
        {',', "012.345", "002.500", "007 - John Smith - Team A - 25.123 - 12.345 - 2.500\r\n"},
        {'.', "012,345", "002,500", "007 - John Smith - Team A - 25 - 12,345.00 - 2,500.00\r\n"},
    };
    for (const Case& c : cases) {
        useSeparators(c.decimal, 0);
        window = std::make_unique<app::frmMain>();
        window->show();
        addPlayers({{"John Smith", "Team A", "25.123", c.tsi, c.salary, "07", "-", "-"}});
        // Replaces the "001" that addPlayers wrote, so the start of the copied line shows that Pos
        // is taken from the row as it stands.
        window->playersGrid().setText(0, QStringLiteral("007"));
        EXPECT_EQ(copyPlayers(), QString::fromLatin1(c.line)) << c.decimal;
    }
}

TEST_F(WindowStats, ClipboardLeavesHiddenColumnsOutButAlwaysLeadsWithPos) {
    addPlayers({{"John Smith", "Team A", "25.123", "012,345", "002,500", "07", "-", "-"},
                {"Al Smith", "Team B", "19.000", "000,900", "000,400", "03", "-", "-"}});
    // Rows of the column list are numbered like the cells of a player row: 3 is Team and 0 is Pos.
    // Both are unchecked, yet only Team is missing from the copied lines.
    grid::Grid& columns = window->columnsGrid();
    // Unchecking Team and Pos in the column list, as the user does.
    for (int row : {3, 0}) columns.setData(columns.index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    // A padded number below 1000 starts with "0," and so stays as the grid writes it.
    EXPECT_EQ(copyPlayers(), QStringLiteral("001 - John Smith - 25 - 12,345.00 - 2,500.00\r\n"
                                            "002 - Al Smith - 19 - 000,900 - 000,400\r\n"));
}

TEST_F(WindowStats, ClipgroupCopiesTheGroupGridAndAnEmptyGridLeavesTheClipboard) {
    // A marker text: finding it unchanged after both buttons were pressed on empty grids shows
    // that neither wrote to the clipboard. One watcher covers both clicks, as no message is
    // expected from either.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdClipboard"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*window, "cmdClipgroup"), Qt::LeftButton);
    EXPECT_FALSE(box->seen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    addPlayers(kSquad);
    group(QStringLiteral("Team"), QStringLiteral("COUNT"));
    box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdClipgroup"), Qt::LeftButton);
    EXPECT_EQ(box->title, QStringLiteral("Clipboard"));
    // The copied text has no caption line, and its last line ends with a line break too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Team A - 3\r\nTeam B - 1\r\nTeam C - 1\r\n"));
    // The copy offers plain text and an HTML table at once. The check uses contains, so markup
    // around the table does not matter.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->html().contains(
        QStringLiteral("<table>\n<tr><td>Team A</td><td>3</td></tr>\n<tr><td>Team B</td><td>1</td></tr>\n"
                       "<tr><td>Team C</td><td>1</td></tr>\n</table>")));

    box = closeNextMessageBox();
    QTest::mouseClick(control<QPushButton>(*window, "cmdClipboard"), Qt::LeftButton);
    // The HTML cells carry the same converted values as the text lines, 25 and 12,345.00, and the
    // row ends after the salary. Only the first player's row is compared.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->html().contains(
        QStringLiteral("<tr><td>001</td><td>Bo Jansson</td><td>Team A</td><td>25</td><td>12,345.00</td>"
                       "<td>2,500.00</td></tr>\n")))
        << "the player grid's table too";
}

}  // namespace
}  // namespace brantolo
