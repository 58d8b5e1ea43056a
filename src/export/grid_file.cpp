/*
 * Picks the writer from a file name's ending, classes grid columns as text or quantity, lists the
 * visible ones, and hands a save to the CSV or workbook writer.
 */
#include "export/grid_file.h"

namespace brantolo::exporting {

std::optional<FileKind> KindOfFileName(const QString& path) {
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return FileKind::Csv;
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return FileKind::Workbook;
    return std::nullopt;
}

// Kinds are matched to grid columns by position, so a column inserted or moved in the player grid
// needs the same change here.
ColumnKinds PlayerColumnKinds() {
    constexpr CellKind T = CellKind::Text;
    constexpr CellKind Q = CellKind::Quantity;
    // Pos, ID, Name, Team, Country, Age, TSI, Salary, Form, Experience, Leadership,
    // Agreeability, Aggressiveness, Honesty, Goals, Specialty, TransferListed, Cards, Injury,
    // TSI/Salary, TSI-XP.
    return {T, Q, T, T, T, T, Q, Q, Q, Q, Q, Q, Q, Q, Q, T, T, Q, T, Q, Q};
}

ColumnKinds GroupColumnKinds(const grid::Grid& group) {
    ColumnKinds kinds(static_cast<std::size_t>(group.columns()), CellKind::Text);
    // back() on an empty vector is undefined, hence the check for a grid without columns.
    if (!kinds.empty()) kinds.back() = CellKind::Quantity;
    return kinds;
}

std::vector<int> ShownColumns(const grid::Grid& grid) {
    std::vector<int> shown;
    for (int column = 0; column < grid.columns(); ++column) {
        // Keeps grid indices: widths 50, 0, 30 give {0, 2}, which still index the column kinds
        // correctly.
        if (grid.columnWidth(column) > 0) shown.push_back(column);
    }
    return shown;
}

Result<int> WriteGridFile(FileKind kind, const grid::Grid& grid, const ColumnKinds& kinds,
                          const QString& path, const grid::NumberSettings& numbers,
                          const KeepGoing& keepGoing) {
    // CSV takes no kinds, since it writes every cell as text.
    if (kind == FileKind::Csv) return WriteCsv(grid, path, numbers, keepGoing);
    return WriteWorkbook(grid, kinds, path, numbers, keepGoing);
}

}  // namespace brantolo::exporting
