/*
 * Checks two small decisions behind the statistics controls: which inputs a mode opens and what
 * the expression list offers, and which action the button starts. Both functions are called with
 * plain values and judged by what they return, so no window or grid is needed.
 */
#include "stats/stats_mode.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(SetStatsMode, GroupOpensTheSecondColumnAndOffersTheAggregates) {
    // The mode is passed twice, as a text and as a list index, and the test has to keep the two in
    // step.
    const stats::StatsModeState state = stats::SetStatsMode("Group", 1);
    EXPECT_TRUE(state.column2Enabled);
    EXPECT_FALSE(state.clearColumn2) << "the second-column choice stays in Group mode";
    EXPECT_TRUE(state.column2White);
    EXPECT_FALSE(state.conditionEnabled);
    EXPECT_FALSE(state.conditionWhite);
    EXPECT_EQ(state.filterCaption, "&Group");
    // Lists compare element by element, so the order of the entries is fixed here as well.
    EXPECT_EQ(state.expressionEntries, QStringList({"COUNT", "SUM", "MIN", "MAX", "AVG", "MATRIX"}));
}

TEST(SetStatsMode, FilterClosesTheSecondColumnAndOffersTheOperators) {
    const stats::StatsModeState state = stats::SetStatsMode("Filter", 0);
    EXPECT_FALSE(state.column2Enabled);
    EXPECT_TRUE(state.clearColumn2);
    EXPECT_FALSE(state.column2White);
    EXPECT_TRUE(state.conditionEnabled);
    EXPECT_TRUE(state.conditionWhite);
    EXPECT_EQ(state.filterCaption, "&Filter");
    EXPECT_EQ(state.expressionEntries, QStringList({">", ">>", "=", "<<", "<", "!=", "LIKE", "!LIKE"}));
}

TEST(SetStatsMode, AnIndexWithoutAListLeavesTheExpressionListEmpty) {
    EXPECT_TRUE(stats::SetStatsMode("", -1).expressionEntries.isEmpty());
    // The index has no list, yet the unknown mode text still opens the second column, as the next
    // check shows.
    EXPECT_TRUE(stats::SetStatsMode("Other", 2).expressionEntries.isEmpty());
    EXPECT_TRUE(stats::SetStatsMode("Other", 2).column2Enabled) << "only \"Filter\" closes the second column";
}

TEST(ChooseFilterAction, DispatchesByModeAndAggregate) {
    struct Case {
        const char* stats;
        const char* aggregate;
        stats::FilterButtonAction expected;
    };
    // In Filter mode the aggregate is ignored, even "MATRIX". Both texts match by exact case:
    // "matrix" falls back to plain grouping, and "group" starts nothing.
    const Case cases[] = {
        {"Filter", "", stats::FilterButtonAction::Filter},
        {"Filter", "MATRIX", stats::FilterButtonAction::Filter},
        {"Group", "COUNT", stats::FilterButtonAction::Group},
        {"Group", "", stats::FilterButtonAction::Group},
        {"Group", "MATRIX", stats::FilterButtonAction::Matrix},
        {"Group", "matrix", stats::FilterButtonAction::Group},
        {"", "COUNT", stats::FilterButtonAction::Nothing},
        {"group", "COUNT", stats::FilterButtonAction::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stats::ChooseFilterAction(c.stats, c.aggregate), c.expected)
            << c.stats << " / " << c.aggregate;
    }
}

}  // namespace
}  // namespace brantolo
