// The window's fixed lists: operators, aggregates, the player-grid column catalogue, the
// specialty names and the two column drop-down lists of the statistics bar.
#pragma once

#include <QStringList>

#include <optional>

namespace brantolo::grid {

enum ArrayType { OperatorList = 1, AggregateList = 2, ColumnCatalogue = 3 };

// List 1, 2 or 3 as a fresh list on every call; no list at all for any other number.
std::optional<QStringList> GetArray(int opArrayType);

// Display names of the specialties, indexed by the number the service sends.
QStringList SpecialtyNames();

// Entries of cmdFilterColumn and cmdFilterColumn2: "" then grid columns 1..20, spelled as shown.
QStringList FilterColumnEntries();
QStringList FilterColumn2Entries();

}  // namespace brantolo::grid
