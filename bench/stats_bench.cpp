// Filter, grouping and export over realistic player grids of 100 000, 200 000 and 2.8 million rows
// (a whole country).
#include "export/grid_text.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/number_text.h"
#include "player_rows.h"
#include "stats/filter.h"
#include "stats/group.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace brantolo {
namespace {

using bench::kNumbers;
using bench::playerGrid;

// A cell's number as the group and filter read it: its digits without the "." and ",".
int numberOf(const QString& cell) {
    QString digits = cell;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return digits.toInt();
}

// Experience "00" to "19": "> 09" removes half of the rows, those above 9.
void BM_FilterHalf(benchmark::State& state) {
    constexpr int kExperience = 9;
    const int count = static_cast<int>(state.range(0));
    int removed = 0;
    int expected = -1;  // the rows of experience above 9, counted here from the cells
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = playerGrid(count);
        if (grid->count() != count) return state.SkipWithError("rows are missing");
        if (expected < 0) {
            expected = 0;
            for (int row = 0; row < count; ++row) expected += numberOf(grid->cell(row, kExperience)) > 9;
        }
        state.ResumeTiming();
        removed = stats::FilterPlayers(*grid, {10, "Experience", ">", "09"}, kNumbers).removed;
        state.PauseTiming();
        // A filter that removes nothing, or other rows than it says, has not done the work.
        if (removed != expected || grid->count() != count - expected)
            return state.SkipWithError((std::to_string(removed) + " rows removed of " +
                                        std::to_string(expected) + ", " + std::to_string(grid->count()) +
                                        " left")
                                           .c_str());
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
    state.SetComplexityN(count);
}

// The least any pass over the grid costs: one cell of every row read, as the passes read them.
// Its ratio between the sizes is the floor under theirs: what the memory, not the code, gives.
void BM_ReadOneCellOfEveryRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto players = playerGrid(count);
    if (players->count() != count) return state.SkipWithError("rows are missing");
    constexpr int kNameCell = 2;
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int row = 0; row < count; ++row) {
            players->prefetchCell(static_cast<std::size_t>(row), kNameCell);
            const grid::CellText name = players->cellText(row, kNameCell);
            sum += std::size_t(name.size()) + (name.isEmpty() ? 0U : name.at(0));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}

// What a grouping by the key column must give, computed here from the cells alone: the number of
// distinct keys, and the first group's value (the first row's key; its row count, or the average
// of its TSI cells).
struct ExpectedGroups {
    std::size_t groups = 0;
    QString firstKey;
    double firstValue = 0;
};
ExpectedGroups expectedGroups(const grid::Grid& players, int keyColumn, bool count) {
    constexpr int kTsi = 6;
    ExpectedGroups expected;
    expected.firstKey = players.cell(0, keyColumn);
    std::unordered_set<std::size_t> keys;
    long long sum = 0;
    int rows = 0;
    for (int row = 0; row < players.count(); ++row) {
        const QString key = players.cell(row, keyColumn);
        keys.insert(qHash(key, 20240611U));
        if (key != expected.firstKey) continue;
        ++rows;
        sum += numberOf(players.cell(row, kTsi));
    }
    expected.groups = keys.size();
    expected.firstValue = count ? rows : double(sum) / rows;
    return expected;
}

// COUNT by the key alone, the other aggregates of the TSI column.
void BM_Group(benchmark::State& state, int keyEntry, const char* keyText, const char* aggregate) {
    const bool counting = QString::fromLatin1(aggregate) == QLatin1String("COUNT");
    const int second = counting ? 0 : 7;
    const int count = static_cast<int>(state.range(0));
    const auto players = playerGrid(count);
    if (players->count() != count) return state.SkipWithError("rows are missing");
    grid::Grid groups;
    for (auto _ : state) {
        stats::GroupPlayers(*players, groups,
                            {keyEntry, keyText, second, second == 0 ? "" : "TSI", aggregate}, kNumbers);
        benchmark::DoNotOptimize(groups.count());
    }
    if (groups.count() == 0) return state.SkipWithError("no groups were made");
    // The entries of the key list are the columns after an empty first entry.
    const ExpectedGroups expected = expectedGroups(*players, keyEntry - 1, counting);
    if (std::size_t(groups.count()) != expected.groups)
        return state.SkipWithError(
            (std::to_string(groups.count()) + " groups made of " + std::to_string(expected.groups)).c_str());
    QString shown = groups.cell(0, 1);
    shown.remove(QLatin1Char(','));
    if (groups.cell(0, 0) != expected.firstKey || std::abs(shown.toDouble() - expected.firstValue) > 0.5)
        return state.SkipWithError(("the first group reads " + groups.cell(0, 0).toStdString() + " " +
                                    groups.cell(0, 1).toStdString() + ", not " +
                                    expected.firstKey.toStdString() + " " +
                                    std::to_string(expected.firstValue))
                                       .c_str());
    state.counters["groups"] = groups.count();
    state.SetComplexityN(count);
}

// Every column shown: the largest text the export can make of the grid.
void BM_ExportWholeGrid(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto players = playerGrid(count);
    if (players->count() != count) return state.SkipWithError("rows are missing");
    qsizetype size = 0;
    for (auto _ : state) {
        QStringList lines;
        exporting::ListviewToArray(*players, lines, QStringLiteral("-"), kNumbers);
        size = exporting::ArrayToString(lines).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["chars"] = static_cast<double>(size);
    state.SetComplexityN(count);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
// The passes with a target at a whole country's size too.
void countrySizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(200000)->Arg(2800000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadOneCellOfEveryRow)->Apply(sizes);
BENCHMARK(BM_FilterHalf)->Apply(countrySizes);
BENCHMARK_CAPTURE(BM_Group, TeamCount, 4, "Team", "COUNT")->Apply(sizes);
BENCHMARK_CAPTURE(BM_Group, TeamAvg, 4, "Team", "AVG")->Apply(countrySizes);
BENCHMARK_CAPTURE(BM_Group, NameCount, 3, "Name", "COUNT")->Apply(countrySizes);
BENCHMARK_CAPTURE(BM_Group, NameAvg, 3, "Name", "AVG")->Apply(sizes);
BENCHMARK(BM_ExportWholeGrid)->Apply(sizes);

}  // namespace
}  // namespace brantolo
