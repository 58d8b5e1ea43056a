#include "stats/stats_mode.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(SetStatsMode, GroupOpensTheSecondColumnAndOffersTheAggregates) {
    const StatsModeState state = SetStatsMode("Group", 1);
    EXPECT_TRUE(state.column2Enabled);
    EXPECT_FALSE(state.clearColumn2) << "the second-column choice stays in Group mode";
    EXPECT_TRUE(state.column2White);
    EXPECT_FALSE(state.conditionEnabled);
    EXPECT_FALSE(state.conditionWhite);
    EXPECT_EQ(state.filterCaption, "&Group");
    EXPECT_EQ(state.expressionEntries, QStringList({"COUNT", "SUM", "MIN", "MAX", "AVG", "MATRIX"}));
}

TEST(SetStatsMode, FilterClosesTheSecondColumnAndOffersTheOperators) {
    const StatsModeState state = SetStatsMode("Filter", 0);
    EXPECT_FALSE(state.column2Enabled);
    EXPECT_TRUE(state.clearColumn2);
    EXPECT_FALSE(state.column2White);
    EXPECT_TRUE(state.conditionEnabled);
    EXPECT_TRUE(state.conditionWhite);
    EXPECT_EQ(state.filterCaption, "&Filter");
    EXPECT_EQ(state.expressionEntries, QStringList({">", ">>", "=", "<<", "<", "!=", "LIKE", "!LIKE"}));
}

TEST(SetStatsMode, AnIndexWithoutAListLeavesTheExpressionListEmpty) {
    EXPECT_TRUE(SetStatsMode("", -1).expressionEntries.isEmpty());
    EXPECT_TRUE(SetStatsMode("Other", 2).expressionEntries.isEmpty());
    EXPECT_TRUE(SetStatsMode("Other", 2).column2Enabled) << "only \"Filter\" closes the second column";
}

TEST(ChooseFilterAction, DispatchesByModeAndAggregate) {
    struct Case {
        const char* stats;
        const char* aggregate;
        FilterButtonAction expected;
    };
    const Case cases[] = {
        {"Filter", "", FilterButtonAction::Filter},      {"Filter", "MATRIX", FilterButtonAction::Filter},
        {"Group", "COUNT", FilterButtonAction::Group},   {"Group", "", FilterButtonAction::Group},
        {"Group", "MATRIX", FilterButtonAction::Matrix}, {"Group", "matrix", FilterButtonAction::Group},
        {"", "COUNT", FilterButtonAction::Nothing},      {"group", "COUNT", FilterButtonAction::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseFilterAction(c.stats, c.aggregate), c.expected) << c.stats << " / " << c.aggregate;
    }
}

}  // namespace
}  // namespace brantolo
