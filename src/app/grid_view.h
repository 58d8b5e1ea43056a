// GridView: a report-style list view of a Grid. Maps the grid's twips to pixels, hides columns
// of width 0, turns header clicks into the grid's columnClick, and writes a user's column drag
// back into the grid's width.
#pragma once

#include "grid/grid.h"

#include <QTreeView>

namespace brantolo::app {

// Twips per logical pixel.
inline constexpr double kTwipsPerPixel = 15.0;
int twipsToPixels(double twips);

class GridView final : public QTreeView {
    Q_OBJECT

public:
    explicit GridView(grid::Grid* grid, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridView)

    grid::Grid* grid() const { return grid_; }

private:
    void applyWidth(int column);
    void applyAllWidths();
    void onSectionResized(int column, int oldSize, int newSize);

    grid::Grid* grid_;
    bool applying_ = false;
};

}  // namespace brantolo::app
