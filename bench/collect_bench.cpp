// Team import costs: AddTeam over the in-process stand-in service for 1 000 teams (rows per
// second, the download included), the program's own cost per team on answers fetched beforehand
// (parse and rows), and adding a team's built rows to a grid that already holds 10 000 or 100 000.
#include "collect/team_import.h"

#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"
#include "standin_data.h"
#include "standin_server.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace brantolo {
namespace {

using namespace grid;
using namespace service;
using namespace collect;

namespace si = standin;

constexpr std::int32_t kFirstTeam = static_cast<std::int32_t>(si::kFirstDivisionTeamId);

// One stand-in service and one logged-in pair of clients for the whole program.
struct LoggedIn {
    LoggedIn() {
        if (server.start(0) <= 0) {
            std::fprintf(stderr, "the stand-in service did not start\n");
            std::exit(1);
        }
        hattrick = std::make_unique<CHattrick>(
            session, ServiceSettings{.baseAddress = QString::fromStdString(server.baseAddress()),
                                     .applicationId = QString::fromLatin1(si::kApplicationId),
                                     .applicationKey = QString::fromLatin1(si::kApplicationKey)});
        if (!hattrick->Login(QString::fromLatin1(si::kDemoUser), QString::fromLatin1(si::kDemoPassword))) {
            std::fprintf(stderr, "the stand-in service refused the login\n");
            std::exit(1);
        }
        comm.smServerName = hattrick->ServerName();
    }

    si::StandinServer server;
    HttpSession session;
    std::unique_ptr<CHattrick> hattrick;
    clsHTComm comm{session};
    QStringList specialties = SpecialtyNames();
};

LoggedIn& service() {
    static LoggedIn loggedIn;
    return loggedIn;
}

// The players answers of the teams kFirstTeam .. kFirstTeam + count - 1, downloaded once.
const std::vector<QString>& answers(int count) {
    static std::vector<QString> fetched;
    while (static_cast<int>(fetched.size()) < count)
        fetched.push_back(service().comm.GetPlayers(kFirstTeam + static_cast<std::int32_t>(fetched.size())));
    return fetched;
}

PlayerRows rowsOf(const QString& answer, const QString& teamName) {
    LoggedIn& s = service();
    const ElementTable table =
        service::GetRecordElements(answer, QStringLiteral("HattrickData"), PlayerElementNames());
    return BuildPlayerRows(table, teamName, s.specialties, NumberSettings::pointDecimal());
}

void BM_AddTeamOverStandin(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    LoggedIn& s = service();
    std::int64_t rows = 0;
    int notAdded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Grid teamGrid;
            Grid playerGrid;
            ImportContext context{teamGrid, playerGrid, s.comm, s.specialties,
                                  NumberSettings::pointDecimal()};
            state.ResumeTiming();
            for (int i = 0; i < teams; ++i)
                notAdded +=
                    AddTeam(context, kFirstTeam + i, QStringLiteral("Bench Team")) != TeamOutcome::Added;
            state.PauseTiming();
            rows += playerGrid.count();
        }
        state.ResumeTiming();
    }
    // Teams that failed cost a download and no rows: a faster figure of less work.
    if (notAdded > 0 || rows == 0) return state.SkipWithError("teams were not added");
    state.counters["teams"] = teams;
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddTeamOverStandin)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The program's own share of a team: reading the answer into an element table and writing the
// player rows' texts. No download, no grid.
void BM_OwnCostPerTeam(benchmark::State& state) {
    const std::vector<QString>& fetched = answers(64);
    std::size_t next = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        const PlayerRows built = rowsOf(fetched[next++ % fetched.size()], QStringLiteral("Bench Team"));
        rows += static_cast<std::int64_t>(built.rows.size());
        benchmark::DoNotOptimize(built.rows.data());
    }
    if (rows == 0) return state.SkipWithError("the answers held no players");
    state.counters["rows_per_team"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OwnCostPerTeam)->Unit(benchmark::kMicrosecond);

// Adding a team's rows, built from a real players answer, to a grid already holding range(0)
// rows: the grid insertion alone (the parse and the cell texts, which do not depend on the grid,
// are made once beforehand). Four teams' rows are added again and again under fresh keys: an
// import appends texts it has just built, which are in the cache whatever the grid's size. After
// 1 000 rows (untimed) the grid loses them again, so every size grows by the same rows.
void BM_AddTeamRowsToFullGrid(benchmark::State& state) {
    constexpr std::size_t kRowsPerRound = 1000;
    const int held = static_cast<int>(state.range(0));
    std::vector<PlayerRows> teams;
    for (const QString& answer : answers(4)) teams.push_back(rowsOf(answer, QStringLiteral("Bench Team")));
    std::vector<QString> keys;
    for (std::size_t i = 0; i < kRowsPerRound; ++i)
        keys.push_back(QStringLiteral("#9%1").arg(i, 8, 10, QLatin1Char('0')));

    // Filler rows shaped like imported ones, under keys no team uses.
    const PlayerRows& sample = teams.front();
    std::vector<QStringList> fillerRows;
    std::vector<QString> fillerKeys;
    fillerRows.reserve(held);
    fillerKeys.reserve(held);
    for (int i = 0; i < held; ++i) {
        fillerRows.push_back(sample.rows[i % sample.rows.size()]);
        fillerKeys.push_back(QStringLiteral("#f%1").arg(i));
    }
    Grid grid;
    grid.appendRows(fillerRows, fillerKeys);

    std::size_t next = 0;
    std::size_t used = 0;  // keys given out this round
    std::int64_t added = 0;
    std::int64_t offered = 0;
    for (auto _ : state) {
        const PlayerRows& team = teams[next++ % teams.size()];
        if (used + team.rows.size() > keys.size()) {
            state.PauseTiming();
            grid.removeRowsIf([held](int row) { return row >= held; });
            used = 0;
            state.ResumeTiming();
        }
        const std::vector<QString> teamKeys(
            keys.begin() + static_cast<std::ptrdiff_t>(used),
            keys.begin() + static_cast<std::ptrdiff_t>(used + team.rows.size()));
        used += team.rows.size();
        added += grid.appendRows(team.rows, teamKeys);
        offered += static_cast<std::int64_t>(team.rows.size());
    }
    if (added != offered || added == 0) return state.SkipWithError("rows were refused");
    state.counters["rows_held"] = held;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(added),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Repeated (median of five, interleaved with the other size): one short run is at the mercy of
// a busy machine.
BENCHMARK(BM_AddTeamRowsToFullGrid)->Arg(10000)->Arg(100000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brantolo
