// Filter and group choices that name no column, no operator, a hidden or empty column, or an
// empty grid, on the real window: nothing crashes, no row is lost by a choice that holds no
// condition, and the one message is the filter's count.
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

constexpr int kFilter = 0;
constexpr int kGroup = 1;
// Entries of the column lists and of the operator and aggregate lists.
constexpr int kNoEntry = -1;
constexpr int kEmptyEntry = 0;
constexpr int kName = 3;
constexpr int kTeam = 4;
constexpr int kCountry = 5;  // hidden at start, and empty in every row
constexpr int kId = 2;
constexpr int kTsi = 7;
constexpr int kGreater = 0;
constexpr int kEqual = 2;
constexpr int kLess = 4;
constexpr int kNotEqual = 5;
constexpr int kCount = 0;
constexpr int kMax = 3;
constexpr int kMatrix = 5;

class StatsChoices : public ::testing::Test {
protected:
    void SetUp() override { importDivision(12); }

    void importDivision(int division) {
        ASSERT_GT(standin.start(0), 0);
        window = std::make_unique<WindowUnderTest>(standin.baseAddress());
        window->logIn();
        window->importDivisions(QString::number(division));
        total = ExpectedPlayers({division});
        ASSERT_EQ((*window)->playersGrid().count(), total)
            << control<QLabel>(**window, "statusPanel")->text().toStdString();
        ASSERT_TRUE(control<QPushButton>(**window, "cmdFilter")->isEnabled());
    }

    // Chooses the mode, then the entries (kNoEntry leaves a list without a choice), and presses
    // the button.
    void run(int mode, int column, int expression, const QString& condition = {}, int column2 = kNoEntry) {
        app::frmMain& w = **window;
        window->chooseStatsMode(mode);
        control<QComboBox>(w, "cmdFilterColumn")->setCurrentIndex(column);
        control<QComboBox>(w, "cmdFilterColumn2")->setCurrentIndex(column2);
        control<QComboBox>(w, "cmdFilterExpression")->setCurrentIndex(expression);
        control<QLineEdit>(w, "txtFilterCondition")->setText(condition);
        control<QPushButton>(w, "cmdFilter")->click();
    }

    QString filterMessage(int removed, int of) const {
        return QStringLiteral("Filter: %1 out of %2 players were filtered.").arg(removed).arg(of);
    }

    void TearDown() override {
        if (window) {
            EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
        }
    }

    PointDecimalLocale locale;
    standin::StandinServer standin;
    std::unique_ptr<WindowUnderTest> window;
    int total = 0;
};

// Filter choices that hold no condition remove no row; where a count is shown, it says so.
TEST_F(StatsChoices, FilterWithoutAConditionRemovesNothing) {
    struct Row {
        const char* name;
        int column;
        int expression;
        const char* condition;
        bool countRequired;  // the count must be shown (no operator chosen); else it may be left out
    };
    const Row rows[] = {
        {"empty column entry", kEmptyEntry, kGreater, "1", false},
        {"no column chosen", kNoEntry, kGreater, "1", false},
        {"no operator chosen", kName, kNoEntry, "a", true},
        {"no operator, TSI with letters", kTsi, kNoEntry, "abc", true},
        {"hidden empty column, != empty", kCountry, kNotEqual, "", true},
    };
    ASSERT_EQ((*window)->playersGrid().columnWidth(kCountry - 1), 0.0) << "Country is hidden at start";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int boxesBefore = int(window->messageBoxes().size());
        run(kFilter, row.column, row.expression, QString::fromLatin1(row.condition));
        EXPECT_EQ((*window)->playersGrid().count(), total);
        const QStringList boxes = window->messageBoxes().mid(boxesBefore);
        if (row.countRequired || !boxes.isEmpty()) {
            EXPECT_EQ(boxes, QStringList{filterMessage(0, total)});
        }
        // A TSI condition that is not a number is kept as typed.
        EXPECT_EQ(control<QLineEdit>(**window, "txtFilterCondition")->text(),
                  QString::fromLatin1(row.condition));
    }
}

// A hidden column is filtered like a shown one: every Country cell is empty.
TEST_F(StatsChoices, FilterOnAHiddenEmptyColumnRemovesEveryRow) {
    run(kFilter, kCountry, kEqual, QString());
    EXPECT_EQ((*window)->playersGrid().count(), 0);
    EXPECT_EQ(window->messageBoxes(), QStringList{filterMessage(total, total)});
    // Filtering the empty grid again removes nothing and says so.
    run(kFilter, kCountry, kEqual, QString());
    EXPECT_EQ(window->messageBoxes().last(), filterMessage(0, 0));
}

// TSI conditions that are numbers far beyond any TSI are still rewritten and compared.
TEST_F(StatsChoices, FilterTsiWithExtremeNumbersStillCounts) {
    for (const char* condition : {"1e400", "-1e400", "1e15", "0.0000001"}) {
        SCOPED_TRACE(condition);
        const int before = (*window)->playersGrid().count();
        run(kFilter, kTsi, kLess, QString::fromLatin1(condition));
        const int removed = before - (*window)->playersGrid().count();
        EXPECT_EQ(window->messageBoxes().last(), filterMessage(removed, before));
        EXPECT_FALSE(control<QLineEdit>(**window, "txtFilterCondition")->text().isEmpty());
    }
}

// Every control of the statistics bar as a text: what it shows, its entries and choice, whether
// it is on and shown, and its background.
QString StatsBarState(app::frmMain& window) {
    QString state;
    for (QWidget* child : test::control<QWidget>(window, "Picture5")->findChildren<QWidget*>()) {
        state += child->objectName() + (child->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off")) +
                 (child->isVisible() ? QStringLiteral(" shown ") : QStringLiteral(" hidden ")) +
                 child->palette().color(child->backgroundRole()).name();
        if (const auto* combo = qobject_cast<QComboBox*>(child)) {
            state += QStringLiteral(" choice %1 of").arg(combo->currentIndex());
            for (int i = 0; i < combo->count(); ++i) state += QLatin1Char(' ') + combo->itemText(i);
        }
        if (const auto* line = qobject_cast<QLineEdit*>(child))
            state += QStringLiteral(" text ") + line->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(child))
            state += QStringLiteral(" caption ") + button->text();
        if (const auto* label = qobject_cast<QLabel*>(child))
            state += QStringLiteral(" label ") + label->text();
        state += QLatin1Char('\n');
    }
    return state;
}

// Delete all leaves the statistics bar as the user set it, and a filter and a grouping then work
// on the empty grid.
TEST_F(StatsChoices, DeleteAllKeepsTheStatisticsBarAndItWorksOnTheEmptyGrid) {
    app::frmMain& w = **window;
    for (const int mode : {kGroup, kFilter}) {
        SCOPED_TRACE(mode == kGroup ? "group" : "filter");
        window->chooseStatsMode(mode);
        test::control<QComboBox>(**window, "cmdFilterColumn")->setCurrentIndex(kTeam);
        if (mode == kGroup) test::control<QComboBox>(**window, "cmdFilterColumn2")->setCurrentIndex(kTsi);
        test::control<QComboBox>(**window, "cmdFilterExpression")->setCurrentIndex(1);
        test::control<QLineEdit>(**window, "txtFilterCondition")->setText(QStringLiteral("typed 1"));
        const QString before = StatsBarState(w);
        ASSERT_TRUE(before.contains(QStringLiteral("typed 1")));

        test::control<QPushButton>(**window, "cmdDeleteAll")->setEnabled(true);
        test::control<QPushButton>(**window, "cmdDeleteAll")->click();
        ASSERT_EQ(w.playersGrid().count(), 0);
        EXPECT_EQ(StatsBarState(w), before);
    }

    auto* filter = test::control<QPushButton>(**window, "cmdFilter");
    ASSERT_TRUE(filter->isEnabled());
    run(kFilter, kName, kEqual, QStringLiteral("x"));
    EXPECT_EQ(window->messageBoxes(), QStringList{filterMessage(0, 0)});
    run(kGroup, kTeam, kCount);
    const grid::Grid& group = w.groupGrid();
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(group.columnCaption(0), QStringLiteral("Team"));
    EXPECT_EQ(group.columnCaption(group.columns() - 1), QStringLiteral("COUNT"));
    EXPECT_TRUE(test::control<QWidget>(**window, "lvwGroup")->isVisible());
    EXPECT_EQ(window->messageBoxes().size(), 1);
}

// Group choices without a key column, without an aggregate, or with MATRIX change no player row
// and show no message.
TEST_F(StatsChoices, GroupWithoutAKeyOrAggregateKeepsThePlayers) {
    struct Row {
        const char* name;
        int column;
        int expression;
    };
    const Row rows[] = {
        {"empty key entry", kEmptyEntry, kCount},
        {"no key chosen", kNoEntry, kCount},
        {"no aggregate chosen", kTeam, kNoEntry},
        {"MATRIX", kTeam, kMatrix},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        run(kGroup, row.column, row.expression);
        EXPECT_EQ((*window)->playersGrid().count(), total);
    }
    EXPECT_TRUE(window->messageBoxes().isEmpty());
    // The one grouping among them that names a key builds one row per team.
    EXPECT_EQ((*window)->groupGrid().count(), 8);
}

// A hidden column whose every cell is empty groups into one group holding every row.
TEST_F(StatsChoices, GroupByAHiddenEmptyColumnCountsEveryRow) {
    run(kGroup, kCountry, kCount);
    const grid::Grid& group = (*window)->groupGrid();
    ASSERT_EQ(group.count(), 1);
    EXPECT_EQ(group.cell(0, 0), QString());
    EXPECT_EQ(group.cell(0, 1), QString::number(total));
    EXPECT_EQ(group.columnCaption(0), QStringLiteral("Country"));
}

// The ids of the last division's players lie beyond the signed 32-bit range: grouped by Team
// with MAX over ID, every team's number saturates at the end of the range (never wraps) because
// the grouping reads its numbers as signed 32-bit values.
TEST(StatsIdsBeyond32Bits, GroupMaxOfIdsSaturates) {
    PointDecimalLocale locale;
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress());
    window.logIn();
    window.importDivisions(QString::number(standin::kLastDivision));
    for (const standin::Team& team : standin::TeamsOfDivision(standin::kLastDivision))
        for (const standin::Player& player : standin::SquadOfTeam(team.id))
            ASSERT_GT(std::stoll(player.playerId), 2147483647LL);
    window.chooseStatsMode(kGroup);
    control<QComboBox>(*window, "cmdFilterColumn")->setCurrentIndex(kTeam);
    control<QComboBox>(*window, "cmdFilterColumn2")->setCurrentIndex(kId);
    control<QComboBox>(*window, "cmdFilterExpression")->setCurrentIndex(kMax);
    control<QPushButton>(*window, "cmdFilter")->click();
    const grid::Grid& group = window->groupGrid();
    ASSERT_EQ(group.count(), 8);
    for (int r = 0; r < group.count(); ++r) EXPECT_EQ(group.cell(r, 1), QStringLiteral("2147483647")) << r;
}

}  // namespace
}  // namespace brantolo::faults
