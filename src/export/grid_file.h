// A grid saved as a file a spreadsheet opens: CSV (RFC 4180, UTF-8 with a byte-order mark) or an
// Excel workbook (.xlsx). Both write the shown columns (width above 0) in column order under
// their captions, and the rows in the grid's order, reading the cells one row at a time; both
// write a file whole or not at all, so that a failure or a cancel leaves an earlier file as it was.
#pragma once

#include "base/result.h"
#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brantolo::exporting {

enum class FileKind { Csv, Workbook };

// The kind a file name asks for by its ending (".csv", ".xlsx", in any case); none for another.
std::optional<FileKind> KindOfFileName(const QString& path);

// How a column's cells go into a workbook: a quantity that reads as a number in the number
// settings is stored as that number; everything else, and a quantity that does not read as a
// number, is stored as its exact text.
enum class CellKind { Text, Quantity };
// The kind of every grid column; columns past the end of the list are text.
using ColumnKinds = std::vector<CellKind>;
// The player grid's: the ids, TSI, salary, form, experience, the four character values, goals,
// cards and the two ratios are quantities; Pos, names, Age ("17.005", years and days) and the
// rest are text.
ColumnKinds PlayerColumnKinds();
// The group grid's: the key columns are text, the aggregate (its last column) a quantity.
ColumnKinds GroupColumnKinds(const grid::Grid& group);

// The columns a file holds: those of width above 0, in column order.
std::vector<int> ShownColumns(const grid::Grid& grid);

// A save tells its progress after every this many rows.
inline constexpr int kRowsPerProgress = 4096;
// Called after every kRowsPerProgress rows with the count written; returning false cancels the save.
using KeepGoing = std::function<bool(int rowsWritten)>;

// The grid as CSV: a header line of the shown captions, a line per row, fields holding a comma,
// a double quote or a line break quoted with their quotes doubled, CR LF after every line. A field
// a spreadsheet could run as a formula (one that starts with "=", "+", "-", "@", a tab or a CR and
// is no number in the settings) is written quoted after an apostrophe: "'=1+1".
// Returns the count of rows written; on a failure or a cancel the reason, and the target is untouched.
Result<int> WriteCsv(const grid::Grid& grid, const QString& path, const grid::NumberSettings& numbers,
                     const KeepGoing& keepGoing = {});

// A sheet holds this many rows below its header row.
inline constexpr int kMostWorkbookRows = 1048575;

// The grid as a workbook of one sheet: the header row bold and frozen, each column as wide as
// the grid's and at least as wide as its widest text and its caption (up to 60 characters),
// quantity cells that read as numbers (LocaleNumber) stored as numbers. A grid of more rows than
// a sheet holds (mostRows) is refused before anything is written.
Result<int> WriteWorkbook(const grid::Grid& grid, const ColumnKinds& kinds, const QString& path,
                          const grid::NumberSettings& numbers, const KeepGoing& keepGoing = {},
                          int mostRows = kMostWorkbookRows);

// Both by kind.
Result<int> WriteGridFile(FileKind kind, const grid::Grid& grid, const ColumnKinds& kinds,
                          const QString& path, const grid::NumberSettings& numbers,
                          const KeepGoing& keepGoing = {});

}  // namespace brantolo::exporting
