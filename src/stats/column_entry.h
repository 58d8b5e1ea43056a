// Which player-row cell a column drop-down entry stands for: entry k (1..20) is grid column k,
// that is cell k-1; entry 0 (the empty one) and no choice at all stand for no cell.
#pragma once

namespace brantolo::stats {

inline constexpr int kColumnEntries = 20;

// The cell of the entry, or -1 when the entry stands for no column.
constexpr int CellOfEntry(int entry) {
    return entry >= 1 && entry <= kColumnEntries ? entry - 1 : -1;
}

}  // namespace brantolo::stats
