#include "grid/sorting.h"

namespace brantolo {

void SortByColumnClick(Grid& grid, int column) {
    const Grid::SortOrder flipped = grid.sortOrder() == Grid::Ascending ? Grid::Descending : Grid::Ascending;
    grid.setSortState(column, flipped, true);
}

void RenumberRows(Grid& players) {
    // "000" for a positive whole number: at least three digits, zero-padded.
    players.setTexts([](int row) { return QString::number(row + 1).rightJustified(3, QLatin1Char('0')); });
}

}  // namespace brantolo
