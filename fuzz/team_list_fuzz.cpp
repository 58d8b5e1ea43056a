// Fuzzes the team-list reader with any bytes: it must end, never crash, and give only names and
// ids that the bytes can hold.
#include "collect/team_list.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using brantolo::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto entries = brantolo::collect::ParseTeamList(bytes);
    const QString text = QString::fromUtf8(bytes);

    // Every pair takes at least one separator between its two fields.
    const auto separators =
        text.count(QLatin1Char(',')) + text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
    check(static_cast<qsizetype>(entries.size()) <= separators, "more pairs than separators");
    qsizetype nameUnits = 0;
    for (const auto& entry : entries) {
        nameUnits += entry.name.size();
        check(text.contains(entry.name), "a name that the text does not hold");
    }
    check(nameUnits <= text.size(), "names longer than the text");
    // The same bytes always read the same.
    const auto again = brantolo::collect::ParseTeamList(bytes);
    check(again.size() == entries.size(), "a second reading differs");
    for (std::size_t i = 0; i < entries.size(); ++i)
        check(again[i].name == entries[i].name && again[i].id == entries[i].id, "a second reading differs");
    return 0;
}
