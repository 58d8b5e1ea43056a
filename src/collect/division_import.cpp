#include "collect/division_import.h"

#include "collect/service_answer.h"
#include "service/service_error.h"

#include <QStringList>

namespace brantolo::collect {
namespace {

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

template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

bool stopRequested(const DivisionHooks& hooks) {
    return hooks.stopRequested && hooks.stopRequested();
}

// The league table's teams, or no value when the answer cannot be had or read. The service's
// error document (an expired session) reads as a table without teams, so it is told apart here.
std::optional<service::ElementTable> leagueTeams(ImportContext& context, std::int32_t npDivisionID) {
    try {
        const QString answer = context.comm.GetDivisionDetails(npDivisionID);
        service::ElementTable table = context.comm.GetElements(
            answer, QStringLiteral("HattrickData"), {QStringLiteral("TeamID"), QStringLiteral("TeamName")});
        if (table.rows() == 0 && HoldsServiceError(context.comm, answer)) return std::nullopt;
        return table;
    } catch (const service::ServiceError&) {
        return std::nullopt;
    }
}

// Returns false when the import is to end.
bool importDivision(ImportContext& context, std::int32_t npDivisionID, const DivisionHooks& hooks,
                    ImportTally& tally) {
    const auto table = leagueTeams(context, npDivisionID);
    if (!table) {
        ++tally.divisionsFailed;
        call(hooks.enableDeleteAll);
        // A long range of failing divisions still lets the window answer, and be closed.
        call(hooks.processEvents);
        return true;
    }

    const int n = table->rows();
    call(hooks.setProgress, 0);
    call(hooks.showProgress);
    // The window answers between the league download and the first team's, so that it never
    // waits for two downloads in a row.
    call(hooks.processEvents);
    bool goOn = true;
    double total = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double step = (hooks.progressMaximum ? hooks.progressMaximum() : 0) / static_cast<double>(n);
        if (const auto id = ConvertId(table->cell(i, 1), context.numbers))
            CountTeam(tally, AddTeam(context, *id, ConvertTeamName(table->cell(i, 2))));
        else
            ++tally.teamsFailed;  // a league table entry that names no team id
        total += step;
        call(hooks.setProgress, grid::RoundToWholeSaturating(total));
        call(hooks.teamDone);
        call(hooks.processEvents);
        if (stopRequested(hooks)) {
            goOn = false;
            break;
        }
    }
    call(hooks.enableDeleteAll);
    return goOn;
}

}  // namespace

std::optional<std::int32_t> ConvertId(QStringView text, const grid::NumberSettings& numbers) {
    const auto value = grid::LocaleNumber(text, numbers);
    if (!value) return std::nullopt;
    return grid::RoundToWhole(*value);
}

std::optional<IdRange> ParseDivisionIds(const QString& text, const grid::NumberSettings& numbers) {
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
        if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            units = 2;
        }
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

void AddDivision(ImportContext& context, std::int32_t npDivisionID, const DivisionHooks& hooks,
                 ImportTally& tally) {
    importDivision(context, npDivisionID, hooks, tally);
}

void AddDivisionRange(ImportContext& context, IdRange range, const DivisionHooks& hooks, ImportTally& tally) {
    // A 64-bit counter, so that a range ending at the largest id ends.
    for (std::int64_t id = range.first; id <= range.last; ++id) {
        if (!importDivision(context, static_cast<std::int32_t>(id), hooks, tally)) return;
        // A division without teams asks nothing after its teams; a long range still ends.
        if (stopRequested(hooks)) return;
    }
}

}  // namespace brantolo::collect
