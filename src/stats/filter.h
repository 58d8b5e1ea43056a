// The player filter: removes every player row whose cell in one column satisfies a condition.
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace brantolo::stats {

struct FilterRequest {
    int columnEntry = -1;  // chosen entry of cmdFilterColumn, -1 when none is chosen
    QString columnText;    // its text
    QString op;            // text of cmdFilterExpression, empty when none is chosen
    QString condition;     // text of txtFilterCondition
};

struct FilterResult {
    QString condition;  // what txtFilterCondition shows afterwards (rewritten for TSI and Salary)
    int removed = 0;
    int total = 0;
    QString message;  // "<removed> out of <total> players were filtered."
};

// What a filter removes, found without changing the grid: made on any thread while nothing
// changes the grid, applied later on the grid's own thread.
struct FilterPlan {
    QString condition;       // the condition in the grid's form
    int total = 0;           // rows of the grid when planned
    int removed = 0;         // rows marked in `gone`
    std::vector<char> gone;  // one per row, 1 for a row that goes; empty when no column is chosen
    std::vector<QByteArray> removedKeys;  // the keys of those rows (UTF-8), when asked for
    grid::Grid::Removal removal;          // their removal, worked out
    bool stopped = false;                 // the plan was given up: it removes nothing
};

// Plans the filter. With `withKeys` the keys of the rows that go are gathered too. A set `stop`
// gives the plan up between rows.
FilterPlan PlanFilter(const grid::Grid& players, const FilterRequest& request,
                      const grid::NumberSettings& numbers, bool withKeys = false,
                      const std::atomic<bool>* stop = nullptr);

// Removes the planned rows in one short step; the grid must hold the rows it was planned on.
FilterResult ApplyFilter(grid::Grid& players, FilterPlan& plan,
                         const std::function<void(int row)>& removing = {});

// Removes, in one batch, the rows for which CompareValues(op, condition, cell) holds. For the
// columns "TSI" and "Salary" a condition that is a number in the user's settings is first
// written as the grid writes those cells ("000,000"). No column chosen removes nothing.
// `removing`, when given, is told each row the filter removes, before it goes.
FilterResult FilterPlayers(grid::Grid& players, const FilterRequest& request,
                           const grid::NumberSettings& numbers,
                           const std::function<void(int row)>& removing = {});

}  // namespace brantolo::stats
