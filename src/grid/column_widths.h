// Column visibility and proportional widths of a grid: the player grid's weights, the resize
// arithmetic, and building the player grid's columns with the column check list.
#pragma once

#include "grid/grid.h"

#include <vector>

namespace brantolo::grid {

// Twips of a list view's width that are not given to columns.
inline constexpr int kGridMargin = 400;
// Width that marks a column as to be shown until the next resize replaces it by its share.
inline constexpr float kShownMarker = 15.0F;
// The player grid's fixed width in twips.
inline constexpr int kPlayerGridWidth = 9075;

// Weights of the 21 player-grid columns, a fresh table on every call.
std::vector<int> ColumnWeights();

// Gives every column with an entry its share of (width - margin); columns of width 0 keep 0 and
// their weights become 0 in vpColumns. With every column hidden all widths stay 0.
void ResizeGrid(Grid& opListview, std::vector<int>& vpColumns, double listviewWidthTwips);

// Rebuilds the player grid's 21 columns and fills the column check list once; the six default
// columns get the shown marker and a check mark. Returns false if the catalogue is missing.
bool BuildPlayerColumns(Grid& players, Grid& columnList);

// ResizeGrid on the player grid with a fresh weight table.
void ResizePlayerGrid(Grid& players);

}  // namespace brantolo::grid
