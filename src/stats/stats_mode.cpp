#include "stats/stats_mode.h"

#include "grid/fixed_lists.h"

namespace brantolo::stats {

StatsModeState SetStatsMode(const QString& modeText, int modeIndex) {
    const bool filter = modeText == QLatin1String("Filter");
    StatsModeState state;
    state.column2Enabled = !filter;
    state.clearColumn2 = filter;
    state.column2White = !filter;
    state.conditionEnabled = filter;
    state.conditionWhite = filter;
    state.filterCaption = QLatin1Char('&') + modeText;
    const int list = modeIndex == 0 ? grid::OperatorList : modeIndex == 1 ? grid::AggregateList : 0;
    state.expressionEntries = grid::GetArray(list).value_or(QStringList{});
    return state;
}

FilterButtonAction ChooseFilterAction(const QString& statsText, const QString& aggregateText) {
    if (statsText == QLatin1String("Filter")) return FilterButtonAction::Filter;
    if (statsText == QLatin1String("Group")) {
        return aggregateText == QLatin1String("MATRIX") ? FilterButtonAction::Matrix
                                                        : FilterButtonAction::Group;
    }
    return FilterButtonAction::Nothing;
}

void GroupMatrix() {}

}  // namespace brantolo::stats
