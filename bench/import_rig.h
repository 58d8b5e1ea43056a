// What a window holds for an import, without the window: a session, the login and data clients,
// the transfer engine and the two grids an import fills, against a stand-in service.
#pragma once

#include "collect/division_import.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"
#include "service/transfer_engine.h"
#include "standin_data.h"
#include "standin_server.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace brantolo::bench {

// Distinct players of the divisions first..last, from the stand-in's data.
inline int playersOfDivisions(int first, int last) {
    std::unordered_set<std::string> ids;
    for (int division = first; division <= last; ++division)
        for (const standin::Team& team : standin::TeamsOfDivision(division))
            for (const standin::Player& player : standin::SquadOfTeam(team.id)) ids.insert(player.playerId);
    return static_cast<int>(ids.size());
}

// What an import of divisions from the stand-in must give: all their teams and all their players.
struct ImportWork {
    int teams = 0;
    int rows = 0;

    static ImportWork ofDivisions(int first, int last) {
        return {(last - first + 1) * standin::kTeamsPerDivision, playersOfDivisions(first, last)};
    }
};

// Why an import did less than `work`, empty when it did all of it: no division or team failed,
// every team was added and the grid holds every player. A benchmark whose import fell short has
// not measured what it names and refuses its figure with this text.
inline std::string shortfall(const collect::ImportTally& tally, int rows, const ImportWork& work) {
    if (work.rows <= 0) return "the stand-in has no players to import";
    if (tally.stop != collect::ImportStop::None || tally.divisionsMissing > 0 || tally.teamsMissing > 0 ||
        !tally.refusals.empty() || tally.waitsTooLong > 0)
        return collect::ImportSummary(tally).toStdString();
    if (tally.divisionsFailed > 0) return std::to_string(tally.divisionsFailed) + " divisions failed";
    if (tally.teamsFailed > 0) return std::to_string(tally.teamsFailed) + " teams failed";
    if (tally.teamsAdded != work.teams)
        return std::to_string(tally.teamsAdded) + " teams added of " + std::to_string(work.teams);
    if (rows != work.rows) return std::to_string(rows) + " player rows of " + std::to_string(work.rows);
    return {};
}

// Players spread over divisions first..last, with the division each plays in, as the stand-in
// made them: what the cells of an import are checked against.
struct SampledPlayer {
    int division = 0;
    standin::Player player;
};
inline std::vector<SampledPlayer> samplePlayers(int first, int last, int samples = 500) {
    std::vector<SampledPlayer> sampled;
    const long long divisions = last - first + 1;
    for (int n = 0; n < samples; ++n) {
        const int division = first + static_cast<int>(divisions * n / samples);
        const std::vector<standin::Team> teams = standin::TeamsOfDivision(division);
        if (teams.empty()) continue;
        const std::vector<standin::Player> squad =
            standin::SquadOfTeam(teams[static_cast<std::size_t>(n) % teams.size()].id);
        if (!squad.empty()) sampled.push_back({division, squad[static_cast<std::size_t>(n) % squad.size()]});
    }
    return sampled;
}

// Why the rows in `players` are not the stand-in's own, empty when they are: the row of each
// sampled player's key must hold the player's id, age, TSI, form, experience, leadership and
// honesty as the stand-in made them. Rows with cells missing or wrong would otherwise count as
// imported.
inline std::string cellShortfall(const grid::Grid& players, const std::vector<SampledPlayer>& sampled) {
    if (sampled.empty()) return "the stand-in has no players to compare";
    const auto digits = [](const QString& text) {
        QString kept;
        for (const QChar c : text)
            if (c.isDigit()) kept += c;
        return kept.toLongLong();
    };
    for (const auto& [division, player] : sampled) {
        const int row = players.rowOfKey(QStringLiteral("#") + QString::fromStdString(player.playerId));
        const std::string where = "player " + player.playerId + " of division " + std::to_string(division);
        if (row < 0) return where + " has no row";
        const auto wrong = [&](const char* what) { return where + ": another " + what + " in the row"; };
        if (players.cell(row, 1) != QString::fromStdString(player.playerId)) return wrong("id");
        if (!players.cell(row, 5).startsWith(QString::fromStdString(player.age) + QLatin1Char('.')))
            return wrong("age");
        if (digits(players.cell(row, 6)) != std::stoll(player.tsi)) return wrong("TSI");
        if (players.cell(row, 8) != QString::fromStdString(player.playerForm)) return wrong("form");
        if (digits(players.cell(row, 9)) != std::stoll(player.experience)) return wrong("experience");
        if (players.cell(row, 10) != QString::fromStdString(player.leadership)) return wrong("leadership");
        if (players.cell(row, 13) != QString::fromStdString(player.honesty)) return wrong("honesty");
    }
    return {};
}

class ImportRig final {
public:
    explicit ImportRig(standin::StandinServer& server)
        : hattrick_(
              session_,
              service::ServiceSettings{.baseAddress = QString::fromStdString(server.baseAddress()),
                                       .applicationId = QString::fromLatin1(standin::kApplicationId),
                                       .applicationKey = QString::fromLatin1(standin::kApplicationKey)}),
          comm_(session_),
          engine_(session_),
          specialties_(grid::SpecialtyNames()) {
        for (const QString& caption : grid::GetArray(grid::ColumnCatalogue).value_or(QStringList()))
            players_.appendColumn(caption);
        teams_.appendColumn(QStringLiteral("TeamName"));
        teams_.appendColumn(QStringLiteral("TeamID"));
    }
    Q_DISABLE_COPY_MOVE(ImportRig)

    // The demo user's login; true when it was accepted.
    bool login() {
        return collect::DoLogin(hattrick_, comm_, QString::fromLatin1(standin::kDemoUser),
                                QString::fromLatin1(standin::kDemoPassword))
            .accepted;
    }

    // Divisions first..last added to the grids as the window adds them: through the import
    // pipeline, `inFlight` downloads at once.
    collect::ImportTally importDivisions(int first, int last, int inFlight = 1) {
        collect::ImportContext context{
            teams_, players_, comm_, specialties_, grid::NumberSettings::pointDecimal(), &engine_, inFlight};
        collect::ImportTally tally;
        collect::AddDivisionRange(context, collect::IdRange{first, last}, collect::DivisionHooks{}, tally);
        return tally;
    }

    // The same with one synchronous download after another, as the imports ran before the
    // pipeline.
    collect::ImportTally importOneByOne(int first, int last) {
        collect::ImportContext context{teams_, players_, comm_, specialties_,
                                       grid::NumberSettings::pointDecimal()};
        collect::ImportTally tally;
        for (int division = first; division <= last; ++division) {
            const auto table = collect::LeagueTeamsFromAnswer(comm_, comm_.GetDivisionDetails(division));
            if (!table) {
                ++tally.divisionsFailed;
                continue;
            }
            for (int i = 1; i <= table->rows(); ++i)
                collect::CountTeam(tally, collect::AddTeam(context, table->cell(i, 1).toInt(),
                                                           collect::ConvertTeamName(table->cell(i, 2))));
        }
        return tally;
    }

    void clear() {
        players_.clearRows();
        teams_.clearRows();
    }
    grid::Grid& players() { return players_; }
    grid::Grid& teams() { return teams_; }
    // Every exchange of the rig goes by this rule (none tried again until it is set).
    void setRetryRule(const service::RetryRule& rule) { session_.setRetryRule(rule); }
    service::clsHTComm& comm() { return comm_; }
    const QStringList& specialties() const { return specialties_; }

private:
    service::HttpSession session_;
    service::CHattrick hattrick_;
    service::clsHTComm comm_;
    service::TransferEngine engine_;
    QStringList specialties_;
    grid::Grid teams_;
    grid::Grid players_;
};

}  // namespace brantolo::bench
