/*
 * Supplies the text conversions of a division import and its entry points. The pipeline calls back
 * into this code for each league answer it judges to be data: the answer becomes a table, and each
 * row's cells pass through the id and name conversions. The entry points only wrap their argument
 * as division ids and pass it on; no state is kept between calls.
 */
#include "collect/division_import.h"

#include "collect/import_pipeline.h"
#include "collect/service_answer.h"
#include "service/service_error.h"

#include <QStringList>

namespace brantolo::collect {
namespace {

// Only blanks and NUL count, so a letter after a hyphen or apostrophe is lowered: "saint-denis"
// becomes "Saint-denis".
bool beginsWord(char32_t previous) {
    switch (previous) {
        case U' ':
        case U'\0':
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::int32_t> ConvertId(QStringView text, const grid::NumberSettings& numbers) {
    const auto value = grid::LocaleNumber(text, numbers);
    if (!value) return std::nullopt;
    return grid::RoundToWhole(*value);
}

std::optional<IdRange> ParseDivisionIds(const QString& text, const grid::NumberSettings& numbers) {
    // Only the first dash splits: "12-13-14" leaves "13-14" on the right, which is no number, and
    // "-5" leaves nothing on the left.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QStringView view(text);
    const auto first = ConvertId(dash < 0 ? view : view.first(dash), numbers);
    if (!first) return std::nullopt;
    if (dash < 0) return IdRange{*first, *first};
    const auto last = ConvertId(view.sliced(dash + 1), numbers);
    if (!last) return std::nullopt;
    return IdRange{*first, *last};
}

QString ConvertTeamName(const QString& name) {
    QString tidied;
    tidied.reserve(name.size());
    char32_t previous = U' ';  // the text's start begins a word
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n;) {
        char32_t c = name[i].unicode();
        qsizetype units = 1;
        // A surrogate without its partner is handled as a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            units = 2;
        }
        // Done before the character is remembered as the previous one, so an underscore also
        // begins a word: "fc_ab" becomes "Fc Ab", then "FC Ab".
        if (c == U'_') c = U' ';
        const char32_t mapped = beginsWord(previous) ? QChar::toUpper(c) : QChar::toLower(c);
        // Qt's simple case mappings keep a code point within its plane, so the length stays.
        if (QChar::requiresSurrogates(mapped)) {
            tidied += QChar(QChar::highSurrogate(mapped));
            tidied += QChar(QChar::lowSurrogate(mapped));
        } else {
            tidied += QChar(static_cast<char16_t>(mapped));
        }
        previous = c;
        i += units;
    }
    // After the proper-casing an upper-case F stands only at a word's start.
    tidied.replace(QStringLiteral("Fc"), QStringLiteral("FC"));
    return tidied;
}

std::optional<service::ElementTable> LeagueTeamsFromAnswer(service::clsHTComm& comm, const QString& answer) {
    try {
        service::ElementTable table = comm.GetElements(
            answer, QStringLiteral("HattrickData"), {QStringLiteral("TeamID"), QStringLiteral("TeamName")});
        // An empty table alone is no failure: without a service error it is returned, and the
        // division counts as done with no teams.
        if (table.rows() == 0 && HoldsServiceError(comm, answer)) return std::nullopt;
        return table;
    } catch (const service::ServiceError&) {
        return std::nullopt;
    }
}

void AddDivision(ImportContext& context, std::int32_t npDivisionID, const DivisionHooks& hooks,
                 ImportTally& tally) {
    // The pipeline's record of unfinished work is dropped here, so callers learn of an early end
    // only from the tally.
    RunDivisionImport(context, DivisionIds(IdRange{npDivisionID, npDivisionID}), hooks, tally);
}

void AddDivisionRange(ImportContext& context, IdRange range, const DivisionHooks& hooks, ImportTally& tally) {
    RunDivisionImport(context, DivisionIds(range), hooks, tally);
}

void AddDivisions(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                  ImportTally& tally) {
    RunDivisionImport(context, divisions, hooks, tally);
}

}  // namespace brantolo::collect
