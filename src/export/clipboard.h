// Putting text, or a whole grid as text, on the system clipboard.
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>

namespace brantolo::exporting {

// Empties the clipboard and puts the text on it as plain text. Does nothing without a
// QGuiApplication, which owns the clipboard.
void CopyToClipboard(const QString& spText);

// The grid's lines (ListviewToArray, ArrayToString) on the clipboard as plain text, and the same
// fields as an HTML table (ListviewToHtml) beside them.
void CopyListviewToClipboard(const grid::Grid& opListview, const QString& spSeparator,
                             const grid::NumberSettings& numbers);

}  // namespace brantolo::exporting
