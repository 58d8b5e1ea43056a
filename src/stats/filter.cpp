/*
 * Removes from the grid the players whose cell in one column satisfies a typed condition. The work
 * has two steps: planning only reads the grid and marks the matching rows, and applying takes
 * those rows out and words the message. The plan carries row numbers between them, so the grid
 * must keep its rows until it is applied.
 */
#include "stats/filter.h"

#include <QCoreApplication>

#include "stats/column_entry.h"
#include "stats/compare_values.h"

namespace brantolo::stats {
namespace {

// TSI and Salary cells are zero-padded and grouped; a typed '5000' must look like '005,000'
// before the texts are compared.
QString conditionInGridForm(const FilterRequest& request, const grid::NumberSettings& numbers) {
    if (request.columnText != QLatin1String("TSI") && request.columnText != QLatin1String("Salary")) {
        return request.condition;
    }
    // Without the padding, '5000' would sort after '012,000', because texts compare from the first
    // character. A condition that cannot be formatted is compared as typed.
    return grid::FormatByPattern(request.condition, u"000,000", numbers).value_or(request.condition);
}

// Rows between two looks at the stop flag.
constexpr int kRowsPerStopCheck = 16384;

}  // namespace

FilterPlan PlanFilter(const grid::Grid& players, const FilterRequest& request,
                      const grid::NumberSettings& numbers, bool withKeys, const std::atomic<bool>* stop) {
    FilterPlan plan;
    plan.condition = conditionInGridForm(request, numbers);
    plan.total = players.count();
    const int cell = CellOfEntry(request.columnEntry);
    if (cell < 0) return plan;
    plan.gone.assign(static_cast<std::size_t>(plan.total), 0);
    grid::Utf16Widener wide;
    for (int row = 0; row < plan.total; ++row) {
        // Row 0 is looked at too, so a stop already asked for ends the plan before any comparison;
        // the next looks come at rows 16384 and 32768.
        if (stop && row % kRowsPerStopCheck == 0 && stop->load(std::memory_order_relaxed)) {
            FilterPlan stopped;
            stopped.condition = plan.condition;
            stopped.total = plan.total;
            stopped.stopped = true;
            return stopped;
        }
        players.prefetchCell(static_cast<std::size_t>(row), cell);
        // A match means removal: '>' with '005,000' marks '012,000' and keeps '005,000'.
        if (!CompareValues(request.op, plan.condition, wide(players.cellText(row, cell)))) continue;
        plan.gone[static_cast<std::size_t>(row)] = 1;
        ++plan.removed;
        if (withKeys) plan.removedKeys.push_back(players.key(row).toUtf8());
    }
    if (plan.removed > 0) plan.removal = players.planRemoval(plan.gone);
    return plan;
}

FilterResult ApplyFilter(grid::Grid& players, FilterPlan& plan,
                         const std::function<void(int row)>& removing) {
    FilterResult result;
    result.condition = plan.condition;
    result.total = plan.total;
    if (plan.removed > 0 && !plan.stopped && players.count() == plan.total) {
        if (removing) {
            // Runs before the removal, while the plan's row numbers still point at the marked
            // players.
            for (int row = 0; row < plan.total; ++row)
                if (plan.gone[static_cast<std::size_t>(row)]) removing(row);
        }
        // The removal is moved out, so apply a plan only once.
        result.removed = players.applyRemoval(std::move(plan.removal));
    }
    result.message =
        QCoreApplication::translate("Filter", "%1 out of %n player(s) were filtered.", nullptr, result.total)
            .arg(result.removed);
    return result;
}

FilterResult FilterPlayers(grid::Grid& players, const FilterRequest& request,
                           const grid::NumberSettings& numbers,
                           const std::function<void(int row)>& removing) {
    FilterPlan plan = PlanFilter(players, request, numbers);
    return ApplyFilter(players, plan, removing);
}

}  // namespace brantolo::stats
