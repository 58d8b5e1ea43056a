// Fuzzes the team-name tidying with any UTF-16 text (lone surrogates and NUL included): the length
// never changes, tidying twice gives what tidying once gives, and no "_" or "Fc" is left.
#include "collect/division_import.h"
#include "fuzz_check.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using brantolo::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString name =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    const QString tidied = brantolo::collect::ConvertTeamName(name);
    check(tidied.size() == name.size(), "the length changed", name);
    check(brantolo::collect::ConvertTeamName(tidied) == tidied, "tidying twice differs", name);
    check(!tidied.contains(QLatin1Char('_')), "an underscore is left", name);
    check(!tidied.contains(QStringLiteral("Fc")), "an \"Fc\" is left", name);
    // A character changes only into its own upper or lower case, an underscore only into a space.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar before = name[i];
        const QChar after = tidied[i];
        if (before == QLatin1Char('_'))
            check(after == QLatin1Char(' '), "an underscore became something else", name);
        else if (before.isSurrogate())
            check(after.isSurrogate(), "a surrogate became a BMP character", name);
        else if (!before.isSurrogate())
            check(after == before || after == before.toUpper() || after == before.toLower(),
                  "a character became another one", name);
    }
    return 0;
}
