// GetElements and GetRecordElements on arbitrary text: they must never crash, hang or fail with
// anything but a ServiceError, and wherever the quick pass reads a text itself it must read it,
// and where each element stands, as the DOM does.
#include "service/element_scan.h"
#include "service/element_table.h"
#include "service/service_error.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The lists are static, so the reference returned here, and the string views taken from its names
// later, stay valid for the whole run.
const QStringList& namesFor(std::uint8_t selector) {
    static const QStringList lists[] = {
        {"TeamID", "TeamName"},
        {"PlayerID", "PlayerName", "CountryID", "Age", "TSI", "Salary", "PlayerForm", "Experience",
         "Leadership", "Agreeability", "Aggressiveness", "Honesty", "CareerGoals", "Specialty",
         "TransferListed", "Cards", "InjuryLevel", "AgeDays"},
        {"IsAuthenticated"},
        {"RecommendedURL"},
        {"X", "Y", "X", "HattrickData"},
        {"a", "b"},
    };
    // The modulo makes every selector valid: 64 % 6 is 4, the list that names "X" twice and also
    // names the root element.
    return lists[selector % std::size(lists)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t selector = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Bit 0 is shifted out because it is the flag passed to GetElements. The top bit stays in the
    // index although it also picks the root name below, so 0x80 gives index 64.
    const QStringList& names = namesFor(selector >> 1);
    const QString node =
        (selector & 0x80) ? QStringLiteral(" HattrickData ") : QStringLiteral("HattrickData");
    // Only ServiceError is an accepted failure; another exception escapes and ends the run. The
    // second reader has its own try block, so it runs even when the first one throws.
    try {
        const brantolo::service::ElementTable table =
            brantolo::service::GetElements(text, node, names, (selector & 1) != 0);
        // A repeated name keeps its own column: "X", "Y", "X", "HattrickData" must give four.
        if (table.columns() != names.size()) std::abort();
        // Both loops run one step past the end on purpose, so cell() has to cope with a row or
        // column equal to the count.
        for (int i = 0; i <= table.rows(); ++i)
            for (int k = 0; k <= table.columns(); ++k) (void)table.cell(i, k);
    } catch (const brantolo::service::ServiceError&) {
    }
    try {
        const brantolo::service::ElementTable records =
            brantolo::service::GetRecordElements(text, node, names);
        if (records.columns() != names.size()) std::abort();
        for (int i = 0; i <= records.rows(); ++i)
            for (int k = 0; k <= records.columns(); ++k) (void)records.cell(i, k);
    } catch (const brantolo::service::ServiceError&) {
    }

    // A repeated name shares the bucket of its first use, which keeps the numbers dense: X is 0, Y
    // is 1, the second X is skipped and HattrickData is 2.
    QHash<QStringView, int> buckets;
    for (const QString& name : names)
        if (!buckets.contains(name)) buckets.insert(name, int(buckets.size()));
    // An empty result means the quick pass left the text alone, and then there is nothing to
    // compare.
    if (const auto quick = brantolo::service::ScanElements(text, u"HattrickData", buckets)) {
        const brantolo::service::ScannedElements dom =
            brantolo::service::DomElements(text, u"HattrickData", buckets);
        if (quick->rootFound != dom.rootFound) std::abort();
        // Texts and parents are compared only once both passes agree that the root exists.
        if (dom.rootFound && (quick->texts != dom.texts || quick->parents != dom.parents)) std::abort();
    }
    return 0;
}
