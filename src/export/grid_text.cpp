#include "export/grid_text.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace brantolo::exporting {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isIgnoredBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Up to this many digits a number read from a cell is exact in a double and in an int64, and its
// 15-digit decimal value is its own digits, so the digit-level path below gives what the
// number-text functions give.
constexpr qsizetype kExactDigits = 15;

// The digits of a cell that is a plain number in the user's settings: digits, group separators
// between digits, an optional decimal separator with digits after it. Nothing else.
struct PlainNumber {
    QStringView integer;  // digits with group separators
    QStringView fraction;
    int digitCount = 0;
};

// How the fast path sees a cell.
enum class Shape {
    Unchanged,  // its leading number is not above 0: copied as it is
    Plain,      // a plain positive number, rewritten digit by digit
    Other,      // anything else: the general rule decides
};

// LeadingNumber(text) > 0 decided without reading the number, for texts of digits, "." and ",".
bool leadingNumberPositive(QStringView text) {
    qsizetype i = 0;
    bool nonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i) nonZero = nonZero || text[i] != QLatin1Char('0');
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && isDigit(text[i]); ++i) nonZero = nonZero || text[i] != QLatin1Char('0');
    }
    return nonZero;
}

// Reads the text as LocaleNumber does, for the texts the fast path accepts.
std::optional<PlainNumber> readPlain(QStringView text, const grid::NumberSettings& numbers) {
    PlainNumber number;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            ++number.digitCount;
        } else if (text[i] != numbers.group || number.digitCount == 0 || i + 1 >= n ||
                   !isDigit(text[i + 1])) {
            break;
        }
    }
    number.integer = text.first(i);
    if (i < n && text[i] == numbers.decimal) {
        const qsizetype start = ++i;
        for (; i < n && isDigit(text[i]); ++i) ++number.digitCount;
        if (i == start) return std::nullopt;
        number.fraction = text.sliced(start, i - start);
    }
    if (i != n || number.digitCount == 0) return std::nullopt;
    return number;
}

Shape shapeOf(QStringView text) {
    qsizetype first = 0;
    while (first < text.size() && isIgnoredBlank(text[first])) ++first;
    if (first == text.size()) return Shape::Unchanged;
    const QChar lead = text[first];
    // Anything else before the first digit makes the leading number 0, a "-" makes it negative.
    if (!isDigit(lead) && lead != QLatin1Char('.') && lead != QLatin1Char('+')) return Shape::Unchanged;
    for (const QChar c : text) {
        if (!isDigit(c) && c != QLatin1Char('.') && c != QLatin1Char(',')) return Shape::Other;
    }
    return leadingNumberPositive(text) ? Shape::Plain : Shape::Unchanged;
}

std::int64_t digitsValue(QStringView text) {
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (isDigit(c)) value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The whole number written with "###,###": grouped by threes, no leading zeros, 0 as nothing.
void appendGrouped(QString& out, std::int64_t value, QChar group) {
    if (value == 0) return;
    char digits[24];
    int count = 0;
    for (; value > 0; value /= 10) digits[count++] = static_cast<char>('0' + value % 10);
    for (int k = count - 1; k >= 0; --k) {
        out += QLatin1Char(digits[k]);
        if (k > 0 && k % 3 == 0) out += group;
    }
}

// Halves to even on the exact decimal digits: the same as rounding the double for numbers of
// at most kExactDigits digits, whose distance from a half is far above the double's error.
std::int64_t roundedHalfEven(std::int64_t whole, QStringView fraction) {
    if (fraction.isEmpty() || fraction[0] < QLatin1Char('5')) return whole;
    if (fraction[0] > QLatin1Char('5')) return whole + 1;
    for (const QChar c : fraction.sliced(1)) {
        if (c != QLatin1Char('0')) return whole + 1;
    }
    return whole % 2 == 0 ? whole : whole + 1;
}

// The fast path for a plain number: appends its copied text and returns true, or returns false
// with `out` untouched when the general rule has to decide.
bool appendPlain(QString& out, QStringView text, const grid::NumberSettings& numbers) {
    const std::optional<PlainNumber> number = readPlain(text, numbers);
    if (!number) {
        out += text;  // not a number in the user's settings
        return true;
    }
    if (number->digitCount > kExactDigits) return false;
    const std::int64_t whole = digitsValue(number->integer);
    if (text.contains(QLatin1Char(','))) {
        if (number->fraction.size() > 2) return false;  // would need rounding to two decimals
        appendGrouped(out, whole, numbers.group);
        out += numbers.decimal;
        out += number->fraction;
        for (qsizetype k = number->fraction.size(); k < 2; ++k) out += QLatin1Char('0');
        return true;
    }
    appendGrouped(out, roundedHalfEven(whole, number->fraction), numbers.group);
    return true;
}

// The columns after the first whose width is above 0, in column order.
std::vector<int> shownColumns(const grid::Grid& grid) {
    std::vector<int> shown;
    for (int column = 1; column < grid.columns(); ++column) {
        if (grid.columnWidth(column) > 0) shown.push_back(column);
    }
    return shown;
}

// A field as HTML text: the four characters with a meaning in HTML as references, a lone
// surrogate as U+FFFD (HTML has no reference for it either).
void appendHtmlEscaped(QString& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&') {
            out += u"&amp;";
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else if (c == u'"') {
            out += u"&quot;";
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
}

// Appends the copied text of a cell, without a text of its own for the common cells.
void appendRewritten(QString& out, QStringView text, const grid::NumberSettings& numbers) {
    switch (shapeOf(text)) {
        case Shape::Unchanged:
            out += text;
            return;
        case Shape::Plain:
            if (appendPlain(out, text, numbers)) return;
            break;
        case Shape::Other:
            break;
    }
    out += RewriteCellByRule(text, numbers);
}

}  // namespace

QString RewriteCellByRule(QStringView text, const grid::NumberSettings& numbers) {
    if (grid::LeadingNumber(text) <= 0) return text.toString();
    const std::optional<double> value = grid::LocaleNumber(text, numbers);
    if (!value) return text.toString();
    if (text.contains(QLatin1Char(','))) return grid::FormatByPattern(*value, u"###,###.00", numbers);
    // Beyond the 32-bit range the whole number is still written in full: the copied text must
    // not claim a different value than the cell holds.
    return grid::FormatByPattern(std::nearbyint(*value), u"###,###", numbers);
}

QString RewriteCell(QStringView text, const grid::NumberSettings& numbers) {
    QString out;
    appendRewritten(out, text, numbers);
    return out;
}

void ListviewToArray(const grid::Grid& opListview, QStringList& vpArray, const QString& spSeparator,
                     const grid::NumberSettings& numbers) {
    const QString joint = QLatin1Char(' ') + spSeparator + QLatin1Char(' ');
    const int rows = opListview.count();
    const std::vector<int> shown = shownColumns(opListview);
    vpArray.reserve(vpArray.size() + rows);
    QString line;
    grid::Utf16Widener wide;
    for (int row = 0; row < rows; ++row) {
        line.clear();
        opListview.prefetchCell(static_cast<std::size_t>(row), 0);
        opListview.cellText(row, 0).appendTo(line);
        for (const int column : shown) {
            line += joint;
            appendRewritten(line, wide(opListview.cellText(row, column)), numbers);
        }
        vpArray.append(QString(line.constData(), line.size()));
    }
}

QString ListviewToHtml(const grid::Grid& opListview, const grid::NumberSettings& numbers) {
    const std::vector<int> shown = shownColumns(opListview);
    // The charset lets a spreadsheet read the UTF-8 that the clipboard carries.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    QString field;
    grid::Utf16Widener wide;
    for (int row = 0; row < opListview.count(); ++row) {
        html += u"<tr><td>";
        appendHtmlEscaped(html, wide(opListview.cellText(row, 0)));
        html += u"</td>";
        for (const int column : shown) {
            field.clear();
            appendRewritten(field, wide(opListview.cellText(row, column)), numbers);
            html += u"<td>";
            appendHtmlEscaped(html, field);
            html += u"</td>";
        }
        html += u"</tr>\n";
    }
    html += u"</table></body></html>\n";
    return html;
}

QString ArrayToString(const QStringList& vpArray) {
    qsizetype size = 0;
    for (const QString& line : vpArray) size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : vpArray) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

int UboundX(const QStringList& vpArray) {
    return static_cast<int>(vpArray.size()) - 1;
}

}  // namespace brantolo::exporting
