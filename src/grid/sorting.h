// Sorting by a header click and the position numbers of the player grid.
#pragma once

#include "grid/grid.h"

namespace brantolo::grid {

// A header click: the sort key becomes the clicked column, the order flips (so the first click
// sorts descending), the sorted flag goes on and the rows are sorted (stable, by code units).
void SortByColumnClick(Grid& grid, int column);

// Writes the position numbers "001", "002", ... into cell 0 in display order; no re-sort.
void RenumberRows(Grid& players);

}  // namespace brantolo::grid
