// Fuzzes the number texts: any text through both readers and the patterns of the grids, and the
// written texts back through the readers. Every check is an invariant that holds for all inputs.
#include "fuzz_check.h"
#include "grid/number_text.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using namespace brantolo;

using fuzz::check;

// Patterns in use, with how many decimals each shows and whether a zero shows nothing.
struct PatternInUse {
    // The decimals set the rounding step that the written text is held to, so they must match the
    // pattern beside them.
    const char16_t* text;
    int decimals;
    bool zeroIsEmpty;
};
constexpr PatternInUse kPatterns[] = {
    {u"000", 0, false},     {u"00", 0, false},         {u"000,000", 0, false}, {u"0.00", 2, false},
    {u"0000000", 0, false}, {u"0000000.00", 2, false}, {u"###,###", 0, true},  {u"###,###.00", 2, false},
};

// The relative slack is taken from b, so the expected value goes second. For b = 1e15 it is 10;
// with absolute 0 a zero must come back as exactly zero.
bool near(double a, double b, double absolute) {
    // The pattern rounds on the 15-significant-digit value, so large numbers may move a little more.
    return std::fabs(a - b) <= absolute + std::fabs(b) * 1e-14;
}

// Takes a finite value, writes it as plain text and by each pattern, and reads the results back
// under the same settings. The input is only passed along for the failure report.
void checkWritten(double value, const grid::NumberSettings& settings, const QString& input) {
    check(std::isfinite(value), "readers give finite numbers", input);

    const QString text = grid::NumberText(value, settings);
    check(!text.isEmpty(), "a finite number has a text", input);
    const std::optional<double> back = grid::LocaleNumber(text, settings);
    // This has to come before the checks that dereference back.
    check(back.has_value(), "NumberText reads back with LocaleNumber", input);
    check(near(*back, value, 0.0), "NumberText keeps 15 significant digits", input);
    // The value read back may differ slightly from the one written, but writing it again must give
    // the same text, so repeated saving and loading cannot drift.
    check(grid::NumberText(*back, settings) == text, "NumberText is stable on its own value", input);
    check(!text.contains(settings.group), "NumberText has no grouping", input);
    // LeadingNumber takes no settings, so only point-decimal texts can be compared with it. The
    // match is exact, without the tolerance used above.
    if (settings.decimal == QLatin1Char('.')) {
        check(grid::LeadingNumber(text) == *back, "LeadingNumber reads a point-decimal NumberText whole",
              input);
    }

    for (const PatternInUse& pattern : kPatterns) {
        const QString written = grid::FormatByPattern(value, pattern.text, settings);
        for (const QChar c : written) {
            check(c.isDigit() || c == QLatin1Char('-') || c == settings.decimal || c == settings.group,
                  "a pattern writes digits, sign and separators only", input);
        }
        // Two decimals give a step of 0.01 and so an allowed error of 0.005; no decimals give a
        // step of 1 and an error of 0.5.
        const double unit = std::pow(10.0, -pattern.decimals);
        if (written.isEmpty()) {
            // Only "###,###" may write nothing, and only for values up to about half a unit from
            // zero: 0.3 may vanish, 0.7 may not.
            check(pattern.zeroIsEmpty && near(0.0, value, unit / 2), "only a zero is written as nothing",
                  input);
            continue;
        }
        check(written != QLatin1String("-"), "never a lone sign", input);
        const std::optional<double> read = grid::LocaleNumber(written, settings);
        check(read.has_value(), "a pattern's text reads back with LocaleNumber", input);
        // The extra billionth of a step lets a tie go either way despite binary fractions: 1.005
        // may be written as 1.00 or as 1.01.
        check(near(*read, value, unit / 2 + unit * 1e-9), "a pattern rounds to its nearest step", input);
        // A small negative such as -0.001 under "0.00" must lose its sign when it rounds to zero.
        // The comparison with 0.0 also holds for a negative zero.
        check(!(*read == 0.0 && written.startsWith(QLatin1Char('-'))), "a zero gets no sign", input);
    }

    const std::optional<std::int32_t> whole = grid::RoundToWhole(value);
    const std::int32_t saturated = grid::RoundToWholeSaturating(value);
    if (whole) {
        check(*whole == saturated, "both whole roundings agree inside the range", input);
        // A tie such as 2.5 passes with either neighbour, as both are 0.5 away.
        check(std::fabs(*whole - value) <= 0.5, "a whole number is the nearest", input);
    } else {
        // A value such as 3e9 has no whole number in 32 bits, so the saturating form must return
        // one of the two ends of the range.
        check(saturated == std::numeric_limits<std::int32_t>::max() ||
                  saturated == std::numeric_limits<std::int32_t>::min(),
              "outside the range the saturating rounding clamps", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // LeadingNumber returns a plain double for every text, so this must hold even for an input
    // without a number.
    check(std::isfinite(grid::LeadingNumber(input)), "LeadingNumber is finite", input);

    for (const grid::NumberSettings& settings :
         {grid::NumberSettings::pointDecimal(), grid::NumberSettings::commaDecimal()}) {
        const std::optional<double> value = grid::LocaleNumber(input, settings);
        for (const PatternInUse& pattern : kPatterns) {
            const std::optional<QString> written = grid::FormatByPattern(input, pattern.text, settings);
            // Both optionals must agree before the next check dereferences written.
            check(written.has_value() == value.has_value(), "a text formats exactly when it is a number",
                  input);
            if (value)
                check(*written == grid::FormatByPattern(*value, pattern.text, settings),
                      "text and value agree", input);
        }
        if (value) checkWritten(*value, settings, input);
    }

    // The raw bytes as a double reach values that no short text spells.
    if (size >= sizeof(double)) {
        double raw = 0;
        // memcpy is used because data need not be aligned for a double. The first eight bytes
        // serve here a second time, after being read as text.
        std::memcpy(&raw, data, sizeof raw);
        // checkWritten requires a finite value, so NaN and infinity take the other branch, where
        // the text must be empty.
        if (std::isfinite(raw)) {
            for (const grid::NumberSettings& settings :
                 {grid::NumberSettings::pointDecimal(), grid::NumberSettings::commaDecimal()}) {
                checkWritten(raw, settings, input);
            }
        } else {
            check(grid::NumberText(raw, grid::NumberSettings::pointDecimal()).isEmpty(),
                  "no text for NaN or infinity", input);
        }
    }
    return 0;
}
