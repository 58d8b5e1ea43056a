// Texts a user may type into the division id box, with the ids they stand for: one table for the
// parser's tests and the window's.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace brantolo::test {

struct DivisionIdText {
    const char* name;  // letters, digits and '_' only: it names a test case
    QString text;
    std::optional<std::pair<std::int32_t, std::int32_t>> range;  // first and last id; none: refused
};

inline void PrintTo(const DivisionIdText& c, std::ostream* os) {
    *os << c.name;
}

// Read with a point decimal; a text with a '.' means something else where '.' groups digits.
inline std::vector<DivisionIdText> DivisionIdTexts() {
    using R = std::pair<std::int32_t, std::int32_t>;
    const std::nullopt_t refused = std::nullopt;
    return {
        {"one_id", QStringLiteral("12"), R{12, 12}},
        {"range", QStringLiteral("12-14"), R{12, 14}},
        {"range_with_blanks", QStringLiteral(" 12 - 13 "), R{12, 13}},
        {"descending_range", QStringLiteral("14-12"), R{14, 12}},  // holds no id
        {"negative_last_id", QStringLiteral("5--3"), R{5, -3}},    // split at the first "-"
        {"exponent", QStringLiteral("1e3"), R{1000, 1000}},
        {"half_to_even_down", QStringLiteral("12.5"), R{12, 12}},
        {"half_to_even_up", QStringLiteral("13.5"), R{14, 14}},
        {"halves_in_a_range", QStringLiteral("13.5-14.5"), R{14, 14}},
        {"tabs_around", QStringLiteral("\t7\t"), R{7, 7}},
        {"blanks_around", QStringLiteral("  12  "), R{12, 12}},
        {"plus_sign", QStringLiteral("+12"), R{12, 12}},
        {"zero", QStringLiteral("0"), R{0, 0}},
        {"largest_id", QStringLiteral("2147483647"), R{2147483647, 2147483647}},
        {"longest_range", QStringLiteral("1-2147483647"), R{1, 2147483647}},
        {"empty", QString(), refused},
        {"one_blank", QStringLiteral(" "), refused},
        {"blanks", QStringLiteral("   "), refused},
        {"tab", QStringLiteral("\t"), refused},
        {"minus_first", QStringLiteral("-5"), refused},
        {"minus_last", QStringLiteral("12-"), refused},
        {"minus_only", QStringLiteral("-"), refused},
        {"two_minus", QStringLiteral("12-13-14"), refused},
        {"letters", QStringLiteral("abc"), refused},
        {"word", QStringLiteral("twelve"), refused},
        {"digits_then_letter", QStringLiteral("12a"), refused},
        {"digits_then_letters", QStringLiteral("12abc"), refused},
        {"range_end_letter", QStringLiteral("1-x"), refused},
        {"two_ids_without_minus", QStringLiteral("12 13"), refused},
        {"hex", QStringLiteral("0x0C"), refused},
        {"two_points", QStringLiteral("1.2.3"), refused},
        {"beyond_int32", QStringLiteral("2147483648"), refused},
        {"below_int32", QStringLiteral("-2147483649"), refused},
        {"range_end_beyond_int32", QStringLiteral("1-2147483648"), refused},
        {"exponent_beyond_int32", QStringLiteral("1e10"), refused},
        {"huge_exponent", QStringLiteral("1e400"), refused},
        {"negative_exponent", QStringLiteral("1e-3"), refused},  // split at its "-": "1e" is no number
        {"arabic_indic_digits", QStringLiteral(u"\u0661\u0662"), refused},
        {"fullwidth_digits", QStringLiteral(u"\uFF11\uFF12"), refused},
        {"nul_inside", QStringLiteral("1") + QChar(0) + QStringLiteral("2"), refused},
    };
}

}  // namespace brantolo::test
