/*
 * Sets up the player grid's columns and shares its width among them. Width 0 is what marks a
 * column hidden: BuildPlayerColumns writes it and ResizeGrid reads it back. Weights, catalogue
 * captions and grid columns pair up by index.
 */
#include "grid/column_widths.h"

#include "grid/fixed_lists.h"

#include <cmath>

namespace brantolo::grid {

std::vector<int> ColumnWeights() {
    return {2, 3, 5, 5, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
}

void ResizeGrid(Grid& opListview, std::vector<int>& vpColumns, double listviewWidthTwips) {
    const auto usable = static_cast<int>(std::nearbyint(listviewWidthTwips - kGridMargin));
    int sum = 0;
    for (std::size_t i = 0; i < vpColumns.size(); ++i) {
        // An index past the grid's last column also reads as width 0, so a spare weight takes no
        // share.
        if (opListview.columnWidth(static_cast<int>(i)) == 0.0F) vpColumns[i] = 0;
        sum += vpColumns[i];
    }
    // Every column hidden: there is nothing to share, and every width already is 0.
    if (sum == 0) return;
    for (std::size_t i = 0; i < vpColumns.size(); ++i) {
        // With the six starting columns the weights sum to 18 and 8675 twips are shared: Pos gets
        // 2/18, 964, and Name 5/18, 2410.
        const double share = (static_cast<double>(vpColumns[i]) / sum) * usable;
        opListview.setColumnWidth(static_cast<int>(i), static_cast<float>(std::nearbyint(share)));
    }
}

bool BuildPlayerColumns(Grid& players, Grid& columnList) {
    players.clearRows();
    players.clearColumns();
    const auto catalogue = GetArray(ColumnCatalogue);
    if (!catalogue) return false;
    static const QStringList shownAtStart{"Pos", "Name", "Team", "Age", "TSI", "Salary"};
    for (const QString& caption : *catalogue) {
        const bool shown = shownAtStart.contains(caption, Qt::CaseSensitive);
        players.appendColumn(caption, shown ? kShownMarker : 0.0F);
        columnList.appendRow({caption}, {}, shown);
    }
    return true;
}

void ResizePlayerGrid(Grid& players) {
    // ResizeGrid zeroes the weights of hidden columns, so a reused table would keep a column at 0
    // after it is shown again.
    std::vector<int> weights = ColumnWeights();
    ResizeGrid(players, weights, kPlayerGridWidth);
}

}  // namespace brantolo::grid
