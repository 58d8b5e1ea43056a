// Comparing one cell text with one filter condition, and stripping the separators from a cell
// so that its digits can be read as one number. Texts only: cells are never read as numbers here.
#pragma once

#include <QString>
#include <QStringView>

namespace brantolo::stats {

// Whether the cell satisfies "cell <op> condition" for the operators ">", ">>" (after or equal),
// "=", "<<" (before or equal), "<", "!=", "LIKE" (condition occurs in the cell) and "!LIKE".
// Texts are ordered by their UTF-16 code units, case-sensitive, with no locale collation; an
// empty cell contains nothing, an empty condition occurs in every non-empty cell. Any other
// operator text, the empty one included, gives false.
bool CompareValues(QStringView op, QStringView condition, QStringView cell);

// The text without any "." or ",", whatever the user's number settings are.
QString StripSeparators(QStringView text);

}  // namespace brantolo::stats
