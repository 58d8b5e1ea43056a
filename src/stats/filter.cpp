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
    return grid::FormatByPattern(request.condition, u"000,000", numbers).value_or(request.condition);
}

}  // namespace

FilterResult FilterPlayers(grid::Grid& players, const FilterRequest& request,
                           const grid::NumberSettings& numbers,
                           const std::function<void(int row)>& removing) {
    FilterResult result;
    result.condition = conditionInGridForm(request, numbers);
    result.total = players.count();

    const int cell = CellOfEntry(request.columnEntry);
    if (cell >= 0) {
        const QString& op = request.op;
        const QString& condition = result.condition;
        grid::Utf16Widener wide;
        result.removed = players.removeRowsIf([&](int row) {
            const bool gone = CompareValues(op, condition, wide(players.cellText(row, cell)));
            if (gone && removing) removing(row);
            return gone;
        });
    }
    result.message =
        QCoreApplication::translate("Filter", "%1 out of %n player(s) were filtered.", nullptr, result.total)
            .arg(result.removed);
    return result;
}

}  // namespace brantolo::stats
