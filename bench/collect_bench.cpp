// Team import costs: AddTeam over the in-process stand-in service for 1 000 teams (rows per
// second, the download included), the program's own cost per team on answers fetched beforehand
// (parse and rows), and adding a team's rows to a grid that already holds 10 000 or 100 000.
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

namespace si = standin;

constexpr std::int32_t kFirstTeam = static_cast<std::int32_t>(si::kFirstDivisionTeamId);

// One stand-in service and one logged-in pair of clients for the whole program.
struct LoggedIn {
    LoggedIn() {
        if (server.start(0) <= 0) {
            std::fprintf(stderr, "the stand-in service did not start\n");
            std::exit(1);
        }
        hattrick = std::make_unique<service::CHattrick>(
            session, service::ServiceSettings{QString::fromStdString(server.baseAddress()),
                                              QString::fromLatin1(si::kApplicationId),
                                              QString::fromLatin1(si::kApplicationKey)});
        if (!hattrick->Login(QString::fromLatin1(si::kDemoUser), QString::fromLatin1(si::kDemoPassword))) {
            std::fprintf(stderr, "the stand-in service refused the login\n");
            std::exit(1);
        }
        comm.smServerName = hattrick->ServerName();
    }

    si::StandinServer server;
    service::HttpSession session;
    std::unique_ptr<service::CHattrick> hattrick;
    service::clsHTComm comm{session};
    QStringList specialties = grid::SpecialtyNames();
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

collect::PlayerRows rowsOf(const QString& answer, const QString& teamName) {
    LoggedIn& s = service();
    const service::ElementTable table =
        s.comm.GetElements(answer, QStringLiteral("HattrickData"), collect::PlayerElementNames());
    return collect::BuildPlayerRows(table, teamName, s.specialties, grid::NumberSettings::pointDecimal());
}

void BM_AddTeamOverStandin(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    LoggedIn& s = service();
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            grid::Grid teamGrid;
            grid::Grid playerGrid;
            collect::ImportContext context{teamGrid, playerGrid, s.comm, s.specialties,
                                           grid::NumberSettings::pointDecimal()};
            state.ResumeTiming();
            for (int i = 0; i < teams; ++i)
                collect::AddTeam(context, kFirstTeam + i, QStringLiteral("Bench Team"));
            state.PauseTiming();
            rows += playerGrid.count();
        }
        state.ResumeTiming();
    }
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
        const collect::PlayerRows built =
            rowsOf(fetched[next++ % fetched.size()], QStringLiteral("Bench Team"));
        rows += static_cast<std::int64_t>(built.rows.size());
        benchmark::DoNotOptimize(built.rows.data());
    }
    state.counters["rows_per_team"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OwnCostPerTeam)->Unit(benchmark::kMicrosecond);

// A team's rows (parse, rows, one grid insertion) added to a grid already holding range(0) rows.
// The grid is brought back to its size (untimed) when the prepared teams are used up.
void BM_AddTeamRowsToFullGrid(benchmark::State& state) {
    const int held = static_cast<int>(state.range(0));
    const std::vector<QString>& fetched = answers(256);

    // Filler rows shaped like imported ones, under keys no answer uses.
    const collect::PlayerRows sample = rowsOf(fetched.front(), QStringLiteral("Filler"));
    std::vector<QStringList> fillerRows;
    std::vector<QString> fillerKeys;
    fillerRows.reserve(held);
    fillerKeys.reserve(held);
    for (int i = 0; i < held; ++i) {
        fillerRows.push_back(sample.rows[i % sample.rows.size()]);
        fillerKeys.push_back(QStringLiteral("#f%1").arg(i));
    }
    grid::Grid grid;
    grid.appendRows(fillerRows, fillerKeys);

    std::size_t next = 0;
    std::int64_t added = 0;
    for (auto _ : state) {
        if (next == fetched.size()) {
            state.PauseTiming();
            grid.clearRows();
            grid.appendRows(fillerRows, fillerKeys);
            next = 0;
            state.ResumeTiming();
        }
        const collect::PlayerRows built = rowsOf(fetched[next++], QStringLiteral("Bench Team"));
        added += grid.appendRows(built.rows, built.keys);
    }
    state.counters["rows_held"] = held;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(added),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddTeamRowsToFullGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brantolo
