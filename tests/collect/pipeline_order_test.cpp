// The import pipeline against the stand-in service with answers delayed out of order: whatever
// the number of downloads in flight, the grids, the tally, every hook call and the downloads
// made are those of one download at a time.
#include "collect/division_import.h"
#include "collect/login_workflow.h"
#include "collect/team_list.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "service/chattrick.h"
#include "service/transfer_engine.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace brantolo {
namespace {

namespace si = standin;
using namespace collect;
using namespace grid;
using namespace service;

// Everything an import leaves behind, as text.
struct Outcome {
    std::vector<std::string> teams;
    std::vector<std::string> players;
    std::vector<std::string> hooks;
    std::string tally;
    std::vector<std::string> downloads;  // data requests, sorted
    bool operator==(const Outcome&) const = default;
};

std::vector<std::string> rowsOf(const Grid& grid, int cells) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.count(); ++r) {
        QString row = grid.key(r) + (grid.checked(r) ? QStringLiteral(" +") : QStringLiteral(" -"));
        for (int c = 0; c < cells; ++c) row += QLatin1Char('|') + grid.cell(r, c);
        rows.push_back(row.toStdString());
    }
    return rows;
}

struct Case {
    const char* name;
    std::vector<IdRange> before;  // imported one at a time first, without delays of note
    std::optional<IdRange> range;
    std::vector<TeamListEntry> teamList;
    int stopAfterTeams = -1;
    std::vector<std::int32_t> divisionList{};  // imported as a list when there is no range
};

class PipelineOrder : public ::testing::TestWithParam<Case> {
protected:
    static si::StandinOptions outOfOrder() {
        si::StandinOptions options;
        // 0 to 30 ms more for each request, by its address: answers come back out of order.
        options.extraLatencyMs = [](const std::string& target) {
            return int(std::hash<std::string>{}(target) % 4) * 10;
        };
        return options;
    }

    Outcome run(int parallel) {
        si::StandinServer server(outOfOrder());
        if (server.start(0) <= 0) throw std::runtime_error("stand-in service did not start");
        HttpSession session;
        CHattrick hattrick(
            session, {QString::fromStdString(server.baseAddress()), QString::fromLatin1(si::kApplicationId),
                      QString::fromLatin1(si::kApplicationKey)});
        clsHTComm comm(session);
        EXPECT_TRUE(DoLogin(hattrick, comm, QString::fromLatin1(si::kDemoUser),
                            QString::fromLatin1(si::kDemoPassword))
                        .accepted);
        TransferEngine engine(session);
        Grid teams;
        Grid players;
        const QStringList specialties = SpecialtyNames();
        ImportContext context{teams, players, comm, specialties, NumberSettings::pointDecimal(), &engine, 1};
        ImportTally tally;
        for (const IdRange& range : GetParam().before) AddDivisionRange(context, range, {}, tally);
        const std::size_t requestsBefore = server.requestTargets().size();

        // Answers are read on worker threads; their rows enter the grids on this thread only.
        int rowsAddedElsewhere = 0;
        for (Grid* grid : {&teams, &players})
            QObject::connect(grid, &QAbstractItemModel::rowsInserted, [&rowsAddedElsewhere] {
                rowsAddedElsewhere += QThread::currentThread() != QCoreApplication::instance()->thread();
            });

        Outcome outcome;
        int teamsDone = 0;
        DivisionHooks hooks;
        hooks.progressMaximum = [] { return 1000; };
        hooks.setProgress = [&](int value) { outcome.hooks.push_back(std::to_string(value)); };
        hooks.showProgress = [&] { outcome.hooks.emplace_back("show"); };
        hooks.teamDone = [&] {
            ++teamsDone;
            outcome.hooks.push_back("team " + std::to_string(teams.count()) + " " +
                                    std::to_string(players.count()));
        };
        hooks.eventPass = [&] { outcome.hooks.emplace_back("events"); };
        hooks.stopRequested = [&] {
            return GetParam().stopAfterTeams >= 0 && teamsDone >= GetParam().stopAfterTeams;
        };
        hooks.enableDeleteAll = [&] { outcome.hooks.emplace_back("delete-all"); };

        tally = {};
        context.maxParallel = parallel;
        if (GetParam().range)
            AddDivisionRange(context, *GetParam().range, hooks, tally);
        else if (!GetParam().divisionList.empty())
            AddDivisions(context, DivisionIds(GetParam().divisionList), hooks, tally);
        else
            AddTeamlist(context, GetParam().teamList, tally);

        // An import that ends, stopped or not, leaves no download behind whose answer would
        // reach it after it is gone.
        EXPECT_EQ(engine.inFlight(), 0);
        EXPECT_EQ(rowsAddedElsewhere, 0);
        outcome.teams = rowsOf(teams, 2);
        outcome.players = rowsOf(players, 21);
        outcome.tally = ImportSummary(tally).toStdString();
        const std::vector<std::string> targets = server.requestTargets();
        outcome.downloads.assign(targets.begin() + std::ptrdiff_t(requestsBefore), targets.end());
        std::sort(outcome.downloads.begin(), outcome.downloads.end());
        return outcome;
    }
};

TEST_P(PipelineOrder, AnyNumberInFlightGivesTheOutcomeOfOneAtATime) {
    const Outcome one = run(1);
    ASSERT_FALSE(one.teams.empty());
    for (const int parallel : {2, 4, 8}) {
        SCOPED_TRACE(parallel);
        const Outcome many = run(parallel);
        EXPECT_EQ(many.teams, one.teams);
        EXPECT_EQ(many.players, one.players);
        EXPECT_EQ(many.hooks, one.hooks);
        EXPECT_EQ(many.tally, one.tally);
        // A stopped import may have sent more downloads ahead; it made no other rows.
        if (GetParam().stopAfterTeams < 0) {
            EXPECT_EQ(many.downloads, one.downloads);
        }
    }
}

std::int32_t teamOf(int division, int index) {
    return std::int32_t(si::TeamsOfDivision(division).at(std::size_t(index)).id);
}

INSTANTIATE_TEST_SUITE_P(
    Imports, PipelineOrder,
    ::testing::Values(
        Case{"one_division", {}, IdRange{12, 12}, {}}, Case{"range", {}, IdRange{12, 15}, {}},
        Case{"range_with_failing_divisions", {}, IdRange{si::kLastDivision - 1, si::kLastDivision + 2}, {}},
        Case{"teams_listed_before", {{13, 13}}, IdRange{12, 14}, {}},
        Case{"stopped_after_eleven_teams", {}, IdRange{12, 20}, {}, 11},
        Case{"division_list", {{13, 13}}, std::nullopt, {}, -1, {40, 12, si::kLastDivision + 1, 13, 3}},
        Case{"team_list",
             {{14, 14}},
             std::nullopt,
             {{QStringLiteral("First"), teamOf(12, 0)},
              {QStringLiteral("No such team"), 90'000'000},
              {QStringLiteral("No id"), 0},
              {QStringLiteral("Listed before"), teamOf(14, 3)},
              {QStringLiteral("First again"), teamOf(12, 0)},
              {QStringLiteral("Small id"), 500},
              {QStringLiteral("Last"), teamOf(12, 7)}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brantolo
