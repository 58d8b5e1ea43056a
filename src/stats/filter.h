// The player filter: removes every player row whose cell in one column satisfies a condition.
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>

#include <functional>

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

// Removes, in one batch, the rows for which CompareValues(op, condition, cell) holds. For the
// columns "TSI" and "Salary" a condition that is a number in the user's settings is first
// written as the grid writes those cells ("000,000"). No column chosen removes nothing.
// `removing`, when given, is told each row the filter removes, before it goes.
FilterResult FilterPlayers(grid::Grid& players, const FilterRequest& request,
                           const grid::NumberSettings& numbers,
                           const std::function<void(int row)>& removing = {});

}  // namespace brantolo::stats
