/*
 * Turns a squad answer into grid rows in two stages. ReadPlayersAnswer obtains the text, reads it
 * into an element table and builds cells and keys without touching a grid; AddReadTeam then
 * inserts the team's row and the players' rows. AddTeam and AddTeamFromAnswer run both stages in
 * one call, after asking the teams grid whether the key is listed. Column numbers tie the element
 * names, the table and the cell builder together, so a change to one has to be carried to the
 * others.
 */
#include "collect/team_import.h"

#include "collect/service_answer.h"

#include <cmath>
#include <optional>

namespace brantolo::collect {
namespace {

// Columns of the players table, as numbered by PlayerElementNames().
enum Element {
    // Table columns count from 1, while the list of names counts from 0: the name of column e
    // stands at index e - 1.
    PlayerID = 1,
    PlayerName,
    CountryID,
    Age,
    TSI,
    Salary,
    PlayerForm,
    Experience,
    Leadership,
    Agreeability,
    Aggressiveness,
    Honesty,
    CareerGoals,
    Specialty,
    TransferListed,
    Cards,
    InjuryLevel,
    AgeDays
};

// Player-row cells that later cells read back.
enum Cell { TsiCell = 6, SalaryCell = 7, FormCell = 8, ExperienceCell = 9 };

// An element the answer lacks reads as 0 where a number is needed.
std::optional<double> numberOf(const QString& text, const grid::NumberSettings& numbers) {
    if (text.isEmpty()) return 0.0;
    return grid::LocaleNumber(text, numbers);
}

// A value the service sent as something other than a number is shown as received; the cells
// computed from it then stay empty.
QString formatted(const QString& text, QStringView pattern, const grid::NumberSettings& numbers,
                  double scale = 1.0) {
    // The scale divides before formatting; the salary passes 10, so a received 12500 is formatted
    // as 1250. Text that is no number is returned unscaled.
    const auto value = numberOf(text, numbers);
    return value ? grid::FormatByPattern(*value / scale, pattern, numbers) : text;
}

QString specialtyText(const QString& received, const QStringList& names, const service::AnswerShape& shape,
                      const grid::NumberSettings& numbers) {
    // An empty element reads as 0 and so takes the first name in the list. The extra specialties
    // are asked only for an index past the end of that list, so they cannot override a name in it.
    if (const auto value = numberOf(received, numbers)) {
        if (const auto index = grid::RoundToWhole(*value); index && *index >= 0) {
            if (*index < names.size()) return names[*index];
            if (const auto extra = shape.extraSpecialties.constFind(*index);
                extra != shape.extraSpecialties.cend())
                return *extra;
        }
    }
    // A specialty the names table does not know is still worth showing.
    return received;
}

QString injuryText(const QString& received) {
    // A level of -1 is shown as a dash; when no whole number comes out, the received text stays.
    const auto level = grid::RoundToWhole(grid::LeadingNumber(received));
    if (!level) return received;
    return *level == -1 ? QStringLiteral("-") : QString::number(*level);
}

// TSI per salary, scaled to form 7; form 8 counts as 7. Empty when it cannot be computed.
QString tsiPerSalary(const QStringList& cells, const grid::NumberSettings& numbers) {
    // Works on the finished cells, not on the table, so the salary is the one already divided by
    // 10. With TSI 1200, salary 300 and form 5 the result is 1200 / 300 * 7 / 5 = 5.6; with form 8
    // it is 4.
    const auto formValue = numberOf(cells[FormCell], numbers);
    const auto tsi = grid::LocaleNumber(cells[TsiCell], numbers);
    const auto salary = grid::LocaleNumber(cells[SalaryCell], numbers);
    if (!formValue || !tsi || !salary || *salary == 0) return {};
    auto form = grid::RoundToWhole(*formValue);
    // An empty form cell was read as 0 and ends here, before it could become a divisor.
    if (!form || *form == 0) return {};
    if (*form == 8) form = 7;
    const double ratio = *tsi / *salary * (7.0 / *form);
    if (!std::isfinite(ratio)) return {};
    return grid::FormatByPattern(ratio, u"0.00", numbers);
}

QString tsiWithExperience(const QStringList& cells, const grid::NumberSettings& numbers) {
    const auto tsi = grid::LocaleNumber(cells[TsiCell], numbers);
    const auto experience = grid::LocaleNumber(cells[ExperienceCell], numbers);
    if (!tsi || !experience) return {};
    // TSI 1005 with experience 9 gives 1005 * (3 / 10 + 1) = 1306.5, floored to 1306. A negative
    // experience makes the root NaN, which the next check turns into an empty cell.
    const double weighted = std::floor(*tsi * (std::sqrt(*experience) / 10.0 + 1.0));
    if (!std::isfinite(weighted)) return {};
    return grid::FormatByPattern(weighted, u"000,000", numbers);
}

// Further name elements are appended after the 18 fixed ones, so the second name part is in column
// 19 and the third in column 20.
constexpr int kFirstExtraNameColumn = AgeDays + 1;

// One element's text, or the non-empty name parts joined by one blank with a middle part (the
// nickname) in single quotes.
QString nameCell(const service::ElementTable& table, int i, const service::AnswerShape& shape) {
    const qsizetype parts = shape.nameElements.size();
    // A shape with no name elements or a single one needs no joining; its text is taken as it is,
    // untrimmed.
    if (parts <= 1) return table.cell(i, PlayerName);
    QStringList words;
    for (qsizetype p = 0; p < parts; ++p) {
        const QString text =
            table.cell(i, p == 0 ? int(PlayerName) : kFirstExtraNameColumn + int(p) - 1).trimmed();
        if (text.isEmpty()) continue;
        // The position in the shape decides, not the words kept so far: parts A, B, C give A 'B'
        // C, and with B empty they give A C. With two parts neither is quoted.
        const bool middle = p > 0 && p < parts - 1;
        words << (middle ? QLatin1Char('\'') + text + QLatin1Char('\'') : text);
    }
    return words.join(QLatin1Char(' '));
}

// One player's 21 cells.
QStringList playerCells(const service::ElementTable& table, int i, const service::AnswerShape& shape,
                        const QString& teamName, const QStringList& specialtyNames,
                        const grid::NumberSettings& numbers) {
    const auto at = [&](Element e) -> const QString& { return table.cell(i, e); };
    QStringList cells;
    cells.reserve(21);
    // The order here fixes the cell numbers that Cell and the grid's columns rely on: TSI must
    // land at 6, salary at 7, form at 8 and experience at 9. A cell inserted before them shifts
    // what the two computed cells read.
    cells << QString() << at(PlayerID) << nameCell(table, i, shape) << teamName << QString()
          << at(Age) + QLatin1Char('.') + formatted(at(AgeDays), u"000", numbers)
          << formatted(at(TSI), u"000,000", numbers) << formatted(at(Salary), u"000,000", numbers, 10.0)
          << at(PlayerForm) << formatted(at(Experience), u"00", numbers) << at(Leadership) << at(Agreeability)
          << at(Aggressiveness) << at(Honesty) << formatted(at(CareerGoals), u"000", numbers)
          << specialtyText(at(Specialty), specialtyNames, shape, numbers) << at(TransferListed) << at(Cards)
          << injuryText(at(InjuryLevel));
    // The computed cells come last, as 19 and 20, because they read back cells that must already
    // be in the list. They parse with the same number settings that formatted those cells.
    cells << tsiPerSalary(cells, numbers);
    cells << tsiWithExperience(cells, numbers);
    return cells;
}

}  // namespace

const QStringList& PlayerElementNames() {
    // Must stay in the order of Element. The list is built once, on the first call, and is shared
    // by reference afterwards.
    static const QStringList names{QStringLiteral("PlayerID"),
                                   QStringLiteral("PlayerName"),
                                   QStringLiteral("CountryID"),
                                   QStringLiteral("Age"),
                                   QStringLiteral("TSI"),
                                   QStringLiteral("Salary"),
                                   QStringLiteral("PlayerForm"),
                                   QStringLiteral("Experience"),
                                   QStringLiteral("Leadership"),
                                   QStringLiteral("Agreeability"),
                                   QStringLiteral("Aggressiveness"),
                                   QStringLiteral("Honesty"),
                                   QStringLiteral("CareerGoals"),
                                   QStringLiteral("Specialty"),
                                   QStringLiteral("TransferListed"),
                                   QStringLiteral("Cards"),
                                   QStringLiteral("InjuryLevel"),
                                   QStringLiteral("AgeDays")};
    return names;
}

QStringList PlayerElementNames(const service::AnswerShape& shape) {
    // A copy, so replacing the name element leaves the shared list unchanged.
    QStringList names = PlayerElementNames();
    if (shape.nameElements.isEmpty()) return names;
    names[PlayerName - 1] = shape.nameElements.front();
    names << shape.nameElements.mid(1);
    return names;
}

PlayerRows BuildPlayerRows(const service::ElementTable& table, const QString& teamName,
                           const QStringList& specialtyNames, const grid::NumberSettings& numbers) {
    // Without a shape given, the table is taken to have the password profile's form.
    return BuildPlayerRows(table, service::PasswordDataProfile::Shape(), teamName, specialtyNames, numbers);
}

PlayerRows BuildPlayerRows(const service::ElementTable& table, const service::AnswerShape& shape,
                           const QString& teamName, const QStringList& specialtyNames,
                           const grid::NumberSettings& numbers) {
    PlayerRows built;
    built.rows.reserve(table.rows());
    built.keys.reserve(table.rows());
    // Table rows count from 1. Each pass appends one row and one key, so both vectors keep the
    // same length and index i in one belongs to index i in the other.
    for (int i = 1; i <= table.rows(); ++i) {
        built.rows.push_back(playerCells(table, i, shape, teamName, specialtyNames, numbers));
        built.keys.push_back(QLatin1Char('#') + table.cell(i, PlayerID));
    }
    return built;
}

QString TeamKey(std::int32_t npTeamID) {
    // Team 42 gets "#42". Looking up and inserting both go through this function, so the two keys
    // match.
    return QLatin1Char('#') + QString::number(npTeamID);
}

TeamOutcome AddTeam(ImportContext& context, std::int32_t npTeamID, const QString& name) {
    if (context.teams.hasKey(TeamKey(npTeamID))) return TeamOutcome::AlreadyListed;
    // The download is passed on as a function and not run here, so an exception it throws is
    // caught inside ReadPlayersAnswer and becomes a failed read.
    return AddTeamFromAnswer(context, npTeamID, name, [&] { return context.comm.GetPlayers(npTeamID); });
}

TeamOutcome AddTeamFromAnswer(ImportContext& context, std::int32_t npTeamID, const QString& name,
                              const std::function<QString()>& answer) {
    if (context.teams.hasKey(TeamKey(npTeamID))) return TeamOutcome::AlreadyListed;
    // The answer is read while the arguments are evaluated, so the team's row enters the grid only
    // after the download has ended.
    return AddReadTeam(context, npTeamID, name, ReadPlayersAnswer(ReadingOf(context), name, answer));
}

AnswerReading ReadingOf(const ImportContext& context) {
    // The shape is a reference into the data client; the returned AnswerReading holds copies,
    // which lets a worker use it without going back to the context.
    const service::AnswerShape& shape = context.comm.Answers();
    return {shape, PlayerElementNames(shape), context.specialtyNames, context.numbers};
}

ReadTeam ReadPlayersAnswer(const AnswerReading& reading, const QString& teamName,
                           const std::function<QString()>& answer) {
    try {
        const QString text = answer();
        // Each player's values are read from its own Player element: one a player lacks leaves
        // that player's cell empty and never moves the next player's value into its row.
        const service::ElementTable table =
            service::GetRecordElements(text, QStringLiteral("HattrickData"), reading.elementNames);
        // An empty table alone is no failure: a squad without players gives zero rows too. Only
        // the error element makes it one, and the text is parsed again for it only in this case.
        if (table.rows() == 0 && HoldsServiceError(reading.shape, text)) return {true, {}};
        const PlayerRows built =
            BuildPlayerRows(table, reading.shape, teamName, reading.specialtyNames, reading.numbers);
        ReadTeam read;
        for (std::size_t i = 0; i < built.rows.size(); ++i) read.rows.append(built.rows[i], built.keys[i]);
        return read;
    } catch (...) {
        // Covers a download that threw as well as text that could not be read; rows built up to
        // then are dropped.
        return {true, {}};
    }
}

TeamOutcome AddReadTeam(ImportContext& context, std::int32_t npTeamID, const QString& name,
                        const ReadTeam& read) {
    try {
        // The row goes in before the failure is looked at, so a failed team stays listed. The
        // negative result catches a team already in the grid, since this function does not ask
        // hasKey; such a team is reported as already listed even if its read failed.
        if (context.teams.appendRow({name, QString::number(npTeamID)}, TeamKey(npTeamID), true) < 0)
            return TeamOutcome::AlreadyListed;
        if (read.failed) return TeamOutcome::Failed;
        // A player already listed (by another team's answer, or twice in this one) is skipped by
        // the grid; the others are still added.
        context.players.appendRows(read.rows);
        return TeamOutcome::Added;
    } catch (...) {
        // If inserting the players throws, the team's row added above remains.
        return TeamOutcome::Failed;
    }
}

}  // namespace brantolo::collect
