#include "collect/league_levels.h"

#include "service/element_table.h"
#include "service/service_error.h"

#include <QCoreApplication>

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

// The elements' texts, one row per element of the first name, when every name is found as often
// as the first: a name missing from one entry would otherwise pair the entries' texts wrongly.
std::optional<service::ElementTable> entries(const QString& answer, const QStringList& names,
                                             const QString& errorElement) {
    if (names.isEmpty()) return std::nullopt;
    try {
        if (!errorElement.isEmpty() && service::GetElements(answer, kRoot, {errorElement}).rows() > 0)
            return std::nullopt;
        service::ElementTable table = service::GetElements(answer, kRoot, names);
        for (qsizetype k = 1; k < names.size(); ++k)
            if (service::GetElements(answer, kRoot, {names[k]}).rows() != table.rows()) return std::nullopt;
        return table;
    } catch (const service::ServiceError&) {
        return std::nullopt;
    }
}

QString levelsOf(const League& league) {
    if (league.levels == 1) return QStringLiteral("%1 has only level 1").arg(league.name);
    return QStringLiteral("%1 has levels 1 to %2").arg(league.name).arg(league.levels);
}

}  // namespace

std::optional<std::vector<League>> LeaguesFromAnswer(const QString& answer, const service::AnswerShape& shape,
                                                     const QCollator& collator) {
    const std::optional<service::ElementTable> table =
        entries(answer, shape.leagueElements, shape.errorElement);
    if (!table || table->rows() == 0) return std::nullopt;
    std::vector<League> leagues;
    leagues.reserve(std::size_t(table->rows()));
    for (int i = 1; i <= table->rows(); ++i) {
        const std::optional<std::int32_t> id = positive(table->cell(i, 1));
        const std::optional<std::int32_t> levels = positive(table->cell(i, 3));
        if (!id || !levels) return std::nullopt;
        leagues.push_back({*id, table->cell(i, 2).trimmed(), *levels});
    }
    std::stable_sort(leagues.begin(), leagues.end(), [&collator](const League& a, const League& b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return leagues;
}

std::optional<LevelDivisions> LevelsFromAnswer(const QString& answer, const service::AnswerShape& shape,
                                               int numberOfLevels) {
    const std::optional<service::ElementTable> table =
        entries(answer, shape.levelElements, shape.errorElement);
    if (!table || table->rows() != numberOfLevels) return std::nullopt;
    LevelDivisions levels(static_cast<std::size_t>(numberOfLevels));
    std::vector<bool> seen(static_cast<std::size_t>(numberOfLevels), false);
    for (int i = 1; i <= table->rows(); ++i) {
        const std::optional<std::int32_t> level = positive(table->cell(i, 1));
        if (!level || *level > numberOfLevels || seen[std::size_t(*level - 1)]) return std::nullopt;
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
            QStringLiteral("The level could not be read: %1; type one level, or two joined by \"-\".")
                .arg(levelsOf(league)));
    if (*first > *last)
        return Result<LevelSpan>::failure(
            QStringLiteral("The levels %1-%2 run backwards: %3; type the smaller number first.")
                .arg(*first)
                .arg(*last)
                .arg(levelsOf(league)));
    if (*first < 1 || *last > league.levels) {
        const QString asked = *first == *last ? QStringLiteral("Level %1").arg(*last)
                                              : QStringLiteral("Levels %1-%2").arg(*first).arg(*last);
        return Result<LevelSpan>::failure(
            QStringLiteral("%1 cannot be imported: %2.").arg(asked, levelsOf(league)));
    }
    return LevelSpan{*first, *last};
}

Result<std::vector<std::int32_t>> DivisionsOfLevels(const QString& text, const League& league,
                                                    const LevelDivisions& levels) {
    const Result<LevelSpan> span = ReadLevels(text, league);
    if (!span) return Result<std::vector<std::int32_t>>::failure(span.reason());
    std::vector<std::int32_t> ids;
    for (int level = span->first; level <= span->last; ++level) {
        if (std::size_t(level) > levels.size()) break;  // the levels answer was checked against league.levels
        const std::vector<std::int32_t>& of = levels[std::size_t(level - 1)];
        ids.insert(ids.end(), of.begin(), of.end());
    }
    return ids;
}

bool LeagueWorld::Available(const service::clsHTComm& comm) {
    return comm.WorldDetailsRequest().has_value();
}

Result<std::vector<League>> LeagueWorld::leagues(const service::clsHTComm& comm, const FetchAndWait& fetch) {
    if (leagues_) return *leagues_;
    const std::optional<service::DataRequest> request = comm.WorldDetailsRequest();
    if (!request)
        return Result<std::vector<League>>::failure(
            QStringLiteral("This game service does not list its countries and levels."));
    ++requests_;
    const service::TransferEngine::Result answer = fetch(*request);
    if (answer.failure)
        return Result<std::vector<League>>::failure(
            QStringLiteral("The game's list of countries could not be downloaded."));
    leagues_ = LeaguesFromAnswer(answer.text, comm.Answers(), NameCollator());
    if (!leagues_)
        return Result<std::vector<League>>::failure(
            QStringLiteral("The game's list of countries could not be read."));
    return *leagues_;
}

std::optional<League> LeagueWorld::league(std::int32_t leagueId) const {
    if (!leagues_) return std::nullopt;
    for (const League& league : *leagues_)
        if (league.id == leagueId) return league;
    return std::nullopt;
}

Result<LevelDivisions> LeagueWorld::levels(const service::clsHTComm& comm, const League& league,
                                           const FetchAndWait& fetch) {
    if (const auto kept = levels_.constFind(league.id); kept != levels_.constEnd()) return *kept;
    const std::optional<service::DataRequest> request = comm.LeagueLevelsRequest(league.id);
    if (!request)
        return Result<LevelDivisions>::failure(
            QStringLiteral("This game service does not list its countries and levels."));
    ++requests_;
    const service::TransferEngine::Result answer = fetch(*request);
    if (answer.failure)
        return Result<LevelDivisions>::failure(
            QStringLiteral("The levels of %1 could not be downloaded.").arg(league.name));
    const std::optional<LevelDivisions> read = LevelsFromAnswer(answer.text, comm.Answers(), league.levels);
    if (!read)
        return Result<LevelDivisions>::failure(
            QStringLiteral("The levels of %1 could not be read.").arg(league.name));
    levels_.insert(league.id, *read);
    return *read;
}

QCollator NameCollator() {
    const QLocale system = QLocale::system();
    return QCollator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
}

FetchAndWait FetchThrough(service::TransferEngine& engine, const service::HttpLimits& limits) {
    return [&engine, limits](const service::DataRequest& request) {
        auto answer = std::make_shared<std::optional<service::TransferEngine::Result>>();
        try {
            engine.start(request, limits,
                         [answer](service::TransferEngine::Result result) { *answer = std::move(result); });
        } catch (const service::ServiceError& error) {
            return service::TransferEngine::Result{{}, 0, error.what()};
        }
        // The engine calls back once, from the event loop; a stall timeout ends every transfer. A
        // transfer dropped meanwhile (cancelAll) never calls back: nothing is left to wait for.
        while (!answer->has_value() && engine.inFlight() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!answer->has_value()) return service::TransferEngine::Result{{}, 0, std::string("cancelled")};
        return std::move(**answer);
    };
}

}  // namespace brantolo::collect
