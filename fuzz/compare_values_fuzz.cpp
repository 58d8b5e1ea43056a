// Fuzzes the cell-text rules of filter, grouping and export: the comparison operators against
// each other, StripSeparators, the grouping number and the export rewrite against the rules
// spelled with the number-text functions. Every check holds for all inputs.
#include "export/grid_text.h"
#include "fuzz_check.h"
#include "grid/number_text.h"
#include "stats/compare_values.h"
#include "stats/group.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace brantolo;

using fuzz::check;

// Raw 16-bit units (lone surrogates included) when the first byte is odd, UTF-8 otherwise.
QString decode(const std::uint8_t* data, std::size_t size, bool units) {
    // fromUtf8 puts a replacement character where the bytes are not valid UTF-8, so lone
    // surrogates can only come from the unit form below.
    if (!units) return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString text;
    // Each pair is read low byte first, so 3D D8 gives the lone surrogate 0xD83D. The bound i + 1
    // < size drops an odd last byte instead of reading past the end.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

// Asks CompareValues for the eight operators on one pair and checks the answers against each
// other. Checks 39 to 44 of this kind leave exactly one of ">", "<" and "=" true for a pair, so an
// operator that drifts from the others breaks at least one of them.
void checkComparisons(const QString& condition, const QString& cell) {
    const auto is = [&](const char16_t* op) {
        return stats::CompareValues(QStringView(op), condition, cell);
    };
    const bool after = is(u">"), afterOrEqual = is(u">>"), equal = is(u"="), beforeOrEqual = is(u"<<"),
               before = is(u"<"), differ = is(u"!="), like = is(u"LIKE"), notLike = is(u"!LIKE");
    check(after != beforeOrEqual, "\">\" and \"<<\" exclusive and exhaustive", condition, cell);
    check(before != afterOrEqual, "\"<\" and \">>\" exclusive and exhaustive", condition, cell);
    check(equal != differ, "\"=\" iff not \"!=\"", condition, cell);
    check(like != notLike, "LIKE iff not !LIKE", condition, cell);
    check(!(after && before), "never both after and before", condition, cell);
    // With the two exclusions above this means that equal holds exactly when neither strict order
    // does; an order that ranks two different texts the same would fail here.
    check(equal == (afterOrEqual && beforeOrEqual), "equal iff both inclusive orders hold", condition, cell);
    // QString equality compares UTF-16 units, so texts that differ only in case or in composed and
    // decomposed accents must count as different.
    check(equal == (condition == cell), "\"=\" is equality of the texts", condition, cell);
    // A pair of empty texts is left out: this check asks nothing of LIKE there.
    check(!equal || cell.isEmpty() || like, "a non-empty cell contains itself", condition, cell);
    // The condition is the text looked for and the cell is the one searched, so the argument order
    // matters.
    check(!like || cell.size() >= condition.size(), "a contained text is not longer", condition, cell);
    check(stats::CompareValues(u"<", cell, condition) == after, "swapping the texts swaps the order",
          condition, cell);
    // "LIKE " with its trailing blank must not pass for "LIKE": operators are matched whole,
    // without trimming.
    check(!stats::CompareValues(u"", condition, cell) && !stats::CompareValues(u"LIKE ", condition, cell),
          "unknown operators are false", condition, cell);
}

void checkStrip(const QString& text) {
    const QString stripped = stats::StripSeparators(text);
    check(!stripped.contains(QLatin1Char('.')) && !stripped.contains(QLatin1Char(',')),
          "no separator is left", text, stripped);
    // "1.234,5" has seven units, one point and one comma, so five must be left.
    check(stripped.size() == text.size() - text.count(QLatin1Char('.')) - text.count(QLatin1Char(',')),
          "only separators are removed", text, stripped);
    check(stats::StripSeparators(stripped) == stripped, "stripping twice changes nothing", text, stripped);
    // Stripping comes before reading, so the point and the comma in "1.234,5" are both gone before
    // LeadingNumber sees the text, and neither can act as a decimal sign.
    check(stats::GroupNumber(text) == grid::RoundToWholeSaturating(grid::LeadingNumber(stripped)),
          "GroupNumber follows its rule", text, stripped);
}

void checkRewrite(const QString& text) {
    for (const grid::NumberSettings& numbers :
         {grid::NumberSettings::pointDecimal(), grid::NumberSettings::commaDecimal()}) {
        const QString copied = exporting::RewriteCell(text, numbers);
        check(copied == exporting::RewriteCellByRule(text, numbers), "RewriteCell follows its rule", text,
              copied);
        if (grid::LeadingNumber(text) <= 0)
            check(copied == text, "a text not above 0 is copied as it is", text, copied);
        // An empty result is accepted without a read-back, as it holds no number to read.
        if (copied != text && !copied.isEmpty()) {
            check(grid::LocaleNumber(copied, numbers).has_value(), "a rewritten cell reads back as a number",
                  text, copied);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte only selects the decoding, so it must exist before it is read. An input of
    // one byte goes on with two empty texts.
    if (size == 0) return 0;
    const bool units = (data[0] & 1) != 0;
    ++data;
    --size;
    // The condition runs up to the first zero byte, the cell is the rest.
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    // The split is made on bytes before decoding. "a", 0, "b", "c" gives a condition of one byte
    // and a cell of two; five bytes without a zero give two and three. As the condition stops
    // before the first zero byte, its 16-bit units never hold one, and ASCII characters in that
    // form can only turn up in the cell.
    const std::size_t split = zero != nullptr ? static_cast<std::size_t>(zero - data) : size / 2;
    const std::size_t rest = zero != nullptr ? split + 1 : split;
    const QString condition = decode(data, split, units);
    const QString cell = decode(data + rest, size - rest, units);

    checkComparisons(condition, cell);
    checkStrip(cell);
    checkRewrite(cell);
    checkRewrite(condition);
    return 0;
}
