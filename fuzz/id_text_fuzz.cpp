// Fuzzes the id field reader under both number settings: a parsed id always writes back as a text
// that reads the same, and a first id is never negative (a "-" before it would split the text).
#include "collect/division_import.h"
#include "fuzz_check.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace brantolo;

using fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The same text is read under both settings, and each text written below is read back under
    // the settings that produced its ids.
    for (const grid::NumberSettings numbers :
         {grid::NumberSettings::pointDecimal(), grid::NumberSettings::commaDecimal()}) {
        if (const auto id = collect::ConvertId(text, numbers)) {
            // A reading that fails does not equal *id either, so this catches a lost id as well as
            // a changed one.
            check(collect::ConvertId(QString::number(*id), numbers) == *id, "an id does not re-read", text);
            check(collect::ConvertId(QStringLiteral(" %1\t").arg(*id), numbers) == *id, "blanks change an id",
                  text);
        }
        const auto range = collect::ParseDivisionIds(text, numbers);
        // A refused text is a valid outcome; the checks below concern accepted ones only.
        if (!range) continue;
        check(range->first >= 0, "a negative first id", text);
        check(!text.isEmpty(), "an id in the empty text", text);
        // The first dash is the separator, so "5--3" divides into "5" and "-3": a sign can only
        // belong to the last id.
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            check(range->first == range->last, "one id read as a range", text);
            // The first id is known not to be negative here, so its text has no dash and must take
            // the single-id path again.
            const auto again = collect::ParseDivisionIds(QString::number(range->first), numbers);
            check(again && again->first == range->first && again->last == range->last,
                  "an id does not re-parse", text);
        } else {
            // Each side must give what ConvertId gives for it alone, so the range reader adds no
            // number rules of its own.
            check(collect::ConvertId(QStringView(text).first(dash), numbers) == range->first,
                  "first id differs", text);
            check(collect::ConvertId(QStringView(text).sliced(dash + 1), numbers) == range->last,
                  "last id differs", text);
            // The rebuilt text divides at the same place even when the last id is negative,
            // because the first id brings no dash. No order between the two ids is required.
            const auto again = collect::ParseDivisionIds(
                QStringLiteral("%1-%2").arg(range->first).arg(range->last), numbers);
            check(again && again->first == range->first && again->last == range->last,
                  "a range does not re-parse", text);
        }
    }
    return 0;
}
