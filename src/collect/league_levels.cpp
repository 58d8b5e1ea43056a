#include "collect/league_levels.h"

#include "collect/import_tally.h"
#include "service/element_table.h"
#include "service/service_error.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace brantolo::collect {

namespace {

const QString kRoot = QStringLiteral("HattrickData");

// A whole number written in ASCII digits alone, blanks around it ignored.
std::optional<std::int32_t> digits(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The same from 1 on: an id or a number of levels.
std::optional<std::int32_t> positive(QStringView text) {
    const std::optional<std::int32_t> value = digits(text);
    if (!value || *value < 1) return std::nullopt;
    return value;
}

// The elements' texts, one row per element of the first name, each row's texts from that
// element's own parent: a name missing from one entry leaves that entry's cell empty and never
// pairs the entries' texts wrongly. None for the service's error document or an unreadable text.
std::optional<service::ElementTable> entries(const QString& answer, const QStringList& names,
                                             const QString& errorElement) {
    if (names.isEmpty()) return std::nullopt;
    try {
        if (!errorElement.isEmpty() && service::GetElements(answer, kRoot, {errorElement}).rows() > 0)
            return std::nullopt;
        return service::GetRecordElements(answer, kRoot, names);
    } catch (const service::ServiceError&) {
        return std::nullopt;
    }
}

// One league of a world answer, as the service sent it.
struct LeagueEntry {
    QStringList values;  // the shape's league elements, in its order; empty where missing
    bool noCountry = false;
};

// The leagues of a world answer, each from its own entry element; none for a text that cannot
// be read or the service's error document.
std::optional<std::vector<LeagueEntry>> leagueEntries(const QString& answer,
                                                      const service::AnswerShape& shape) {
    if (shape.leagueEntry.isEmpty() || shape.leagueElements.isEmpty()) return std::nullopt;
    std::vector<LeagueEntry> found;
    QXmlStreamReader xml(answer);
    qsizetype depth = 0;
    qsizetype dataDepth = -1;   // HattrickData's depth
    qsizetype entryDepth = -1;  // the open league entry's depth
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth == entryDepth) entryDepth = -1;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QStringView name = xml.name();
        if (dataDepth < 0) {
            if (name == kRoot) dataDepth = depth;
            continue;
        }
        if (name == shape.errorElement) return std::nullopt;
        if (entryDepth < 0) {
            if (name == shape.leagueEntry) {
                entryDepth = depth;
                found.push_back({QStringList(shape.leagueElements.size(), QString()), false});
            }
            continue;
        }
        if (depth != entryDepth + 1) continue;
        LeagueEntry& entry = found.back();
        if (name == shape.leagueCountry) {
            entry.noCountry = xml.attributes().value(QLatin1String("Available")) == QLatin1String("False");
            continue;
        }
        const qsizetype k = shape.leagueElements.indexOf(name.toString());
        if (k < 0) continue;
        --depth;  // readElementText reads up to the element's end
        entry.values[k] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError() || dataDepth < 0) return std::nullopt;
    return found;
}

QString levelsOf(const League& league) {
    if (league.levels == 1)
        return QCoreApplication::translate("LeagueLevels", "%1 has only level 1").arg(league.name);
    return QCoreApplication::translate("LeagueLevels", "%1 has levels 1 to %2")
        .arg(league.name)
        .arg(league.levels);
}

}  // namespace

std::optional<std::vector<League>> LeaguesFromAnswer(const QString& answer, const service::AnswerShape& shape,
                                                     const QCollator& collator) {
    const std::optional<std::vector<LeagueEntry>> found = leagueEntries(answer, shape);
    if (!found) return std::nullopt;
    std::vector<League> leagues;
    leagues.reserve(found->size());
    for (const LeagueEntry& entry : *found) {
        // A league that is no country (one of the game's own competitions), or one that has no
        // active team (finished), is not offered: it has no levels to import.
        if (entry.noCountry) continue;
        const QString activeTeams = entry.values.value(3);
        if (!activeTeams.trimmed().isEmpty() && digits(activeTeams) == 0) continue;
        const std::optional<std::int32_t> id = positive(entry.values.value(0));
        const std::optional<std::int32_t> levels = positive(entry.values.value(2));
        // The name as the service sends it, in the account's language.
        const QString name = entry.values.value(1);
        if (!id || !levels || name.trimmed().isEmpty()) return std::nullopt;
        leagues.push_back({*id, name, *levels});
    }
    if (leagues.empty()) return std::nullopt;
    std::stable_sort(leagues.begin(), leagues.end(), [&collator](const League& a, const League& b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return leagues;
}

std::optional<LevelDivisions> LevelsFromAnswer(const QString& answer, const service::AnswerShape& shape) {
    const std::optional<service::ElementTable> table =
        entries(answer, shape.levelElements, shape.errorElement);
    if (!table || table->rows() == 0) return std::nullopt;
    const int listed = table->rows();
    LevelDivisions levels(static_cast<std::size_t>(listed));
    std::vector<bool> seen(static_cast<std::size_t>(listed), false);
    for (int i = 1; i <= listed; ++i) {
        // Each level 1 to the number listed, once: a level left out would leave a hole.
        const std::optional<std::int32_t> level = positive(table->cell(i, 1));
        if (!level || *level > listed || seen[std::size_t(*level - 1)]) return std::nullopt;
        seen[std::size_t(*level - 1)] = true;
        const std::optional<std::int32_t> count = digits(table->cell(i, 2));
        if (!count) return std::nullopt;
        std::vector<std::int32_t>& ids = levels[std::size_t(*level - 1)];
        const QString list = table->cell(i, 3);
        if (!list.trimmed().isEmpty()) {
            for (QStringView part : QStringView(list).split(QLatin1Char(','))) {
                const std::optional<std::int32_t> id = positive(part);
                if (!id) return std::nullopt;
                ids.push_back(*id);
            }
        }
        if (std::int64_t(ids.size()) != *count) return std::nullopt;
    }
    return levels;
}

Result<LevelSpan> ReadLevels(const QString& text, const League& league) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QStringView view(text);
    const std::optional<std::int32_t> first = digits(dash < 0 ? view : view.first(dash));
    const std::optional<std::int32_t> last = dash < 0 ? first : digits(view.sliced(dash + 1));
    if (!first || !last)
        return Result<LevelSpan>::failure(
            QCoreApplication::translate(
                "LeagueLevels", "The level could not be read: %1; type one level, or two joined by \"-\".")
                .arg(levelsOf(league)));
    if (*first > *last)
        return Result<LevelSpan>::failure(
            QCoreApplication::translate("LeagueLevels",
                                        "The levels %1-%2 run backwards: %3; type the smaller number first.")
                .arg(*first)
                .arg(*last)
                .arg(levelsOf(league)));
    if (*first < 1 || *last > league.levels) {
        const QString asked =
            *first == *last
                ? QCoreApplication::translate("LeagueLevels", "Level %1").arg(*last)
                : QCoreApplication::translate("LeagueLevels", "Levels %1-%2").arg(*first).arg(*last);
        return Result<LevelSpan>::failure(
            QCoreApplication::translate("LeagueLevels", "%1 cannot be imported: %2.")
                .arg(asked, levelsOf(league)));
    }
    return LevelSpan{*first, *last};
}

Result<std::vector<std::int32_t>> DivisionsOfLevels(const QString& text, const League& league,
                                                    const LevelDivisions& levels) {
    // The levels listed are the league's levels, whatever another list counted.
    League listed = league;
    listed.levels = int(levels.size());
    const Result<LevelSpan> span = ReadLevels(text, listed);
    if (!span) return Result<std::vector<std::int32_t>>::failure(span.error());
    std::vector<std::int32_t> ids;
    for (int level = span->first; level <= span->last; ++level) {
        const std::vector<std::int32_t>& of = levels[std::size_t(level - 1)];
        ids.insert(ids.end(), of.begin(), of.end());
    }
    return ids;
}

bool LeagueWorld::Available(const service::clsHTComm& comm) {
    return comm.WorldDetailsRequest().has_value();
}

namespace {

// The service's refusal of a list, told by its words and its number.
QString refusalText(const service::ServiceRefusal& refusal) {
    QString words = RefusalWords(refusal);
    if (refusal.code &&
        !words.endsWith(QCoreApplication::translate("LeagueLevels", "error %1").arg(*refusal.code)))
        words += QCoreApplication::translate("LeagueLevels", " (error %1)").arg(*refusal.code);
    return words;
}

// The error document an answer is, as the transfer read it or as its text says.
std::optional<service::ServiceRefusal> refusalOf(const service::TransferEngine::Result& answer) {
    if (answer.refusal) return answer.refusal;
    return service::ReadServiceRefusal(answer.text);
}

}  // namespace

Result<std::vector<League>> LeagueWorld::leagues(const service::clsHTComm& comm, const FetchAndWait& fetch) {
    if (leagues_) return *leagues_;
    const std::optional<service::DataRequest> request = comm.WorldDetailsRequest();
    if (!request)
        return Result<std::vector<League>>::failure(QCoreApplication::translate(
            "LeagueWorld", "This game service does not list its countries and levels."));
    ++requests_;
    const service::TransferEngine::Result answer = fetch(*request);
    if (answer.failure)
        return Result<std::vector<League>>::failure(QCoreApplication::translate(
            "LeagueWorld", "The game's list of countries could not be downloaded."));
    if (const std::optional<service::ServiceRefusal> refusal = refusalOf(answer))
        return Result<std::vector<League>>::failure(
            QCoreApplication::translate("LeagueWorld", "The game refused its list of countries: %1.")
                .arg(refusalText(*refusal)));
    leagues_ = LeaguesFromAnswer(answer.text, comm.Answers(), NameCollator());
    if (!leagues_)
        return Result<std::vector<League>>::failure(
            QCoreApplication::translate("LeagueWorld", "The game's list of countries could not be read."));
    return *leagues_;
}

std::optional<League> LeagueWorld::league(std::int32_t leagueId) const {
    if (!leagues_) return std::nullopt;
    for (const League& league : *leagues_)
        if (league.id == leagueId) return league;
    return std::nullopt;
}

QString LeagueWorld::levelsNote(std::int32_t leagueId) const {
    return notes_.value(leagueId);
}

Result<LevelDivisions> LeagueWorld::levels(const service::clsHTComm& comm, const League& league,
                                           const FetchAndWait& fetch) {
    if (const auto kept = levels_.constFind(league.id); kept != levels_.constEnd()) return *kept;
    const std::optional<service::DataRequest> request = comm.LeagueLevelsRequest(league.id);
    if (!request)
        return Result<LevelDivisions>::failure(QCoreApplication::translate(
            "LeagueWorld", "This game service does not list its countries and levels."));
    ++requests_;
    const service::TransferEngine::Result answer = fetch(*request);
    if (answer.failure)
        return Result<LevelDivisions>::failure(
            QCoreApplication::translate("LeagueWorld", "The levels of %1 could not be downloaded.")
                .arg(league.name));
    if (const std::optional<service::ServiceRefusal> refusal = refusalOf(answer))
        return Result<LevelDivisions>::failure(
            QCoreApplication::translate("LeagueWorld", "The game refused the levels of %1: %2.")
                .arg(league.name, refusalText(*refusal)));
    const std::optional<LevelDivisions> read = LevelsFromAnswer(answer.text, comm.Answers());
    if (!read)
        return Result<LevelDivisions>::failure(
            QCoreApplication::translate("LeagueWorld", "The levels of %1 could not be read.")
                .arg(league.name));
    // The list of levels is the one that names the divisions: where the list of countries counts
    // otherwise, the levels listed are the country's levels, and the difference is told.
    const int listed = int(read->size());
    if (listed != league.levels) {
        notes_.insert(league.id, QCoreApplication::translate(
                                     "LeagueWorld",
                                     "The game lists %1 levels of %2, though its list of countries "
                                     "counts %3; the %1 listed are used.")
                                     .arg(listed)
                                     .arg(league.name)
                                     .arg(league.levels));
        if (leagues_)
            for (League& kept : *leagues_)
                if (kept.id == league.id) kept.levels = listed;
    }
    levels_.insert(league.id, *read);
    return *read;
}

QCollator NameCollator() {
    const QLocale system = QLocale::system();
    return QCollator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
}

FetchAndWait FetchThrough(service::TransferEngine& engine, const service::HttpLimits& limits) {
    return [&engine, limits](const service::DataRequest& request) {
        return service::AwaitTransfer(engine, request, limits);
    };
}

}  // namespace brantolo::collect
