#include "grid/sorting.h"

#include <iterator>

namespace brantolo::grid {

void SortByColumnClick(Grid& grid, int column) {
    const Grid::SortOrder flipped = grid.sortOrder() == Grid::Ascending ? Grid::Descending : Grid::Ascending;
    grid.setSortState(column, flipped, true);
}

void RenumberRows(Grid& players) {
    // The text of FormatByPattern(n, "000") for a positive whole n (at least three digits,
    // zero-padded), written directly: this runs for every row after every header click.
    players.setTexts([](int row) {
        char16_t digits[12];
        char16_t* end = digits + std::size(digits);
        char16_t* begin = end;
        for (unsigned n = static_cast<unsigned>(row) + 1; n > 0 || end - begin < 3; n /= 10)
            *--begin = u'0' + n % 10;
        return QString(reinterpret_cast<const QChar*>(begin), end - begin);
    });
}

}  // namespace brantolo::grid
