// A grid as text for the clipboard: one line per row, the shown columns joined by a separator,
// numbers rewritten for reading (no padding zeros, the user's grouping).
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace brantolo::exporting {

// A cell as copied: a positive number with a "," in its text gets two decimals ("###,###.00",
// kept in double precision); any other positive number becomes whole, halves to even
// ("###,###", 0 gives the empty text; beyond the 32-bit range the whole number is still written
// in full). Texts that are not wholly a number in the user's settings, and texts whose leading
// number is not above 0, stay as they are.
QString RewriteCell(QStringView text, const grid::NumberSettings& numbers);
// The same rule straight from the number-text functions, without RewriteCell's digit-level
// shortcut for plain numbers; both give the same text for every input.
QString RewriteCellByRule(QStringView text, const grid::NumberSettings& numbers);

// Appends one line per row in display order: the row text unchanged, then for every further
// column of width > 0 the rewritten cell after " <separator> ". Hidden columns add nothing.
void ListviewToArray(const grid::Grid& opListview, QStringList& vpArray, const QString& spSeparator,
                     const grid::NumberSettings& numbers);

// The same rows as an HTML table for spreadsheets: one <tr> per line, one <td> per field, each
// field the text the line holds for it, escaped for HTML. A lone surrogate, which no character
// encoding can carry, is written as U+FFFD, the replacement character.
QString ListviewToHtml(const grid::Grid& opListview, const grid::NumberSettings& numbers);

// The lines, each followed by CR LF.
QString ArrayToString(const QStringList& vpArray);

// Index of the last line, -1 for none.
int UboundX(const QStringList& vpArray);

}  // namespace brantolo::exporting
