// Number texts: how numbers are written into grid cells and read back from them, under the
// user's decimal and digit-group separators, and the program's two rounding rules.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace brantolo::grid {

// The user's regional number settings, read when an operation runs and passed down.
struct NumberSettings {
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');

    // Decimal and group separator of the default QLocale (the system locale unless one was set).
    static NumberSettings system();
    // Point decimal, comma grouping ("1,234.5") and the reverse ("1.234,5").
    static constexpr NumberSettings pointDecimal() { return {QLatin1Char('.'), QLatin1Char(',')}; }
    static constexpr NumberSettings commaDecimal() { return {QLatin1Char(','), QLatin1Char('.')}; }
};

// The value of the decimal number at the start of a text ("." as the only point, optional sign
// and exponent E/D in either case); blanks, tabs and line feeds anywhere are ignored; 0 when the
// text does not start with a number. Never fails. A value beyond the double range gives the
// largest finite double of its sign (the same holds for LocaleNumber), so neither gives NaN or inf.
double LeadingNumber(QStringView text);

// A whole text read as a number in the user's settings: blanks around it, a sign, group
// separators between digits of the integer part, at most one decimal separator, an exponent.
// No value when the text is not such a number.
std::optional<double> LocaleNumber(QStringView text, const NumberSettings& settings);

// Shortest text that reads back as the number, at most 15 significant digits, the user's decimal
// separator, no grouping; an exponent ("1E+15", "1E-05") only outside 0.0001 to 1e15. NaN and
// infinities give the empty text.
QString NumberText(double number, const NumberSettings& settings);

// The number written by a pattern of "0" and "#" places, with "," for grouping by threes and "."
// for the decimals (halves rounded away from zero on the 15-significant-digit decimal value).
// A number that rounds to zero gets no "-"; NaN and infinities give the empty text; a pattern
// without digit places writes the NumberText.
QString FormatByPattern(double number, QStringView pattern, const NumberSettings& settings);
// The same for a number given as text (read with LocaleNumber); no value when it is not one.
std::optional<QString> FormatByPattern(QStringView number, QStringView pattern,
                                       const NumberSettings& settings);

// Nearest whole number, halves to even; no value outside the signed 32-bit range (or for NaN).
std::optional<std::int32_t> RoundToWhole(double number);
// Nearest whole number, halves to even, clamped to the signed 32-bit range (NaN gives 0).
std::int32_t RoundToWholeSaturating(double number);

}  // namespace brantolo::grid
