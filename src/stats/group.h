// Grouping the player rows by the text of one column (or a pair of columns for COUNT) into the
// group grid, with one aggregate per group: COUNT, SUM, MIN, MAX or AVG.
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>

namespace brantolo::stats {

struct GroupRequest {
    int keyEntry = -1;     // chosen entry of cmdFilterColumn, -1 when none is chosen
    QString keyText;       // its text, the caption of the first group column
    int secondEntry = -1;  // chosen entry of cmdFilterColumn2; counts only with a non-empty text
    QString secondText;
    QString aggregate;  // text of cmdFilterExpression
};

// Rebuilds `group` from the player rows: its columns (captions, default width) and one row per
// group in the order the keys first occur. Returns false, leaving `group` untouched, when no key
// column is chosen. Numbers are read as whole 32-bit numbers from the cell without its "." and
// ","; a value beyond that range is clamped to it. An aggregate text other than COUNT, SUM,
// MIN, MAX and AVG builds the groups and captions and leaves the value cells empty.
// The number a cell gives to SUM, AVG, MIN and MAX: the leading number of the text without its
// "." and "," (so '001,234' gives 1234, '1.23' 123, '-' and 'Quick' 0), whole (halves to even),
// clamped to the signed 32-bit range.
std::int32_t GroupNumber(QStringView cell);

// A set `stop` gives the grouping up between rows: false, `group` untouched. The player grid must
// not change meanwhile; `group` may be a grid of no view, built on another thread.
bool GroupPlayers(const grid::Grid& players, grid::Grid& group, const GroupRequest& request,
                  const grid::NumberSettings& numbers, const std::atomic<bool>* stop = nullptr);

}  // namespace brantolo::stats
