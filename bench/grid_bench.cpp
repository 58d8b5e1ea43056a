// Player-grid costs at 100 000 and 200 000 rows: a header-click sort, renumbering, hiding and
// showing a column, appending rows to a full grid, and the memory a row takes and gives back.
#include "app/main_window.h"
#include "common/window_control.h"
#include "grid/column_widths.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/number_text.h"
#include "grid/sorting.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

using brantolo::test::control;

namespace brantolo {
namespace {

constexpr int kPlayersPerTeam = 25;

// Rows shaped like the ones a team import writes: 21 cells, padded numbers, names with spaces,
// team names with underscores and odd case, a key "#" + player id.
class PlayerRows {
public:
    explicit PlayerRows(unsigned seed) : random_(seed) {}

    QStringList next(int index, QString& key) {
        const grid::NumberSettings point = grid::NumberSettings::pointDecimal();
        static const std::array<const char*, 16> first = {"John",  "Piet",   "Lars", "Mikko", "Jan",   "Ole",
                                                          "Pablo", "Marco",  "Ivan", "Tomas", "Ahmet", "Luca",
                                                          "Kenji", "Andrés", "Emil", "Sven"};
        static const std::array<const char*, 16> last = {
            "Smith",  "de Vries", "Nilsson", "Virtanen", "Kowalski", "Hansen", "García", "Rossi",
            "Petrov", "Novák",    "Yilmaz",  "Bianchi",  "Tanaka",   "López",  "Berg",   "Lindqvist"};
        static const std::array<const char*, 8> teams = {"FC_Brantola", "real nordby",   "AC Sudholm",
                                                         "dynamo_West", "Sporting Vale", "UNITED_east",
                                                         "Kickers Ost", "olympic_bay"};
        static const QStringList specialties = grid::SpecialtyNames();

        const int id = 300000000 + index * 7 + pick(0, 6);
        const int tsi = pick(500, 500000);
        const int salary = pick(2500, 90000);
        const int form = pick(1, 8);
        const int experience = pick(0, 20);
        key = QLatin1Char('#') + QString::number(id);
        const double ratio = double(tsi) / std::max(1, salary / 10) * (7.0 / (form == 8 ? 7 : form));
        const double tsiXp = std::floor(tsi * (std::sqrt(double(experience)) / 10 + 1));
        return {
            QString(),
            QString::number(id),
            QString::fromUtf8(first[pick(0, 15)]) + QLatin1Char(' ') + QString::fromUtf8(last[pick(0, 15)]),
            QString::fromUtf8(teams[(index / kPlayersPerTeam) % teams.size()]) + QLatin1Char(' ') +
                QString::number(index / kPlayersPerTeam),
            QString(),
            QString::number(pick(17, 35)) + QLatin1Char('.') +
                grid::FormatByPattern(pick(0, 111), u"000", point),
            grid::FormatByPattern(tsi, u"000,000", point),
            grid::FormatByPattern(salary / 10.0, u"000,000", point),
            QString::number(form),
            grid::FormatByPattern(experience, u"00", point),
            QString::number(pick(0, 7)),
            QString::number(pick(0, 5)),
            QString::number(pick(0, 5)),
            QString::number(pick(0, 5)),
            grid::FormatByPattern(pick(0, 300), u"000", point),
            specialties[pick(0, 6)],
            pick(0, 9) == 0 ? QStringLiteral("True") : QStringLiteral("False"),
            QString::number(pick(0, 3)),
            pick(0, 7) == 0 ? QString::number(pick(1, 5)) : QStringLiteral("-"),
            grid::FormatByPattern(ratio, u"0.00", point),
            grid::FormatByPattern(tsiXp, u"000,000", point),
        };
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::mt19937 random_;
};

struct RowData {
    std::vector<QStringList> cells;
    std::vector<QString> keys;
};

// Generated once per size and shared by the timing benchmarks.
const RowData& rowData(int rows, int firstIndex = 0) {
    static std::map<std::pair<int, int>, RowData> cache;
    RowData& data = cache[{rows, firstIndex}];
    if (data.cells.empty()) {
        PlayerRows generator(static_cast<unsigned>(rows + firstIndex));
        data.cells.reserve(rows);
        data.keys.resize(rows);
        for (int i = 0; i < rows; ++i) data.cells.push_back(generator.next(firstIndex + i, data.keys[i]));
    }
    return data;
}

void fillPlayerGrid(grid::Grid& grid, grid::Grid& columnList, int rows) {
    grid::BuildPlayerColumns(grid, columnList);
    grid::ResizePlayerGrid(grid);
    const RowData& data = rowData(rows);
    grid.appendRows(data.cells, data.keys);
}

void setRowCounters(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- memory (first, so that the heap holds nothing from the other benchmarks) ---

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Resets VmHWM to the current RSS, so that the next peak belongs to what follows.
void resetPeakRss() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

// The real window: rows built and appended one by one as an import does (so that every row's
// texts and key are the grid's own and the generator's temporaries do not linger), then its
// Delete all button, measured against the window's own memory before the rows came.
void BM_MemoryPerRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    double grownPerRow = 0;
    double peakPerRow = 0;
    double residualShare = 0;
    double afterClearRatio = 0;
    for (auto _ : state) {
        app::frmMain window;
        window.show();
        QCoreApplication::processEvents();
        grid::Grid& grid = window.playersGrid();
        malloc_trim(0);
        const long before = statusKilobytes("VmRSS");
        resetPeakRss();
        PlayerRows generator(7);
        QString key;
        for (int i = 0; i < rows; ++i) {
            const QStringList cells = generator.next(i, key);
            grid.appendRow(cells, key);
        }
        grid::RenumberRows(grid);
        QCoreApplication::processEvents();
        const long filled = statusKilobytes("VmRSS");
        const long peak = statusKilobytes("VmHWM");
        control<QPushButton>(window, "cmdDeleteAll")->setEnabled(true);
        control<QPushButton>(window, "cmdDeleteAll")->click();
        QCoreApplication::processEvents();
        const long cleared = statusKilobytes("VmRSS");

        grownPerRow = (filled - before) * 1024.0 / rows;
        peakPerRow = (peak - before) * 1024.0 / rows;
        residualShare = filled > before ? double(cleared - before) / double(filled - before) : 0.0;
        afterClearRatio = double(cleared) / double(before);
    }
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = grownPerRow;
    state.counters["peak_bytes_per_row"] = peakPerRow;
    state.counters["kept_after_clear"] = residualShare;         // share of the growth still held
    state.counters["rss_after_clear_ratio"] = afterClearRatio;  // RSS after Delete all / before filling
}
BENCHMARK(BM_MemoryPerRow)->Arg(200000)->Iterations(2)->Unit(benchmark::kMillisecond);

// --- time ---

// A header click on a column whose order is unrelated to the current one, as when the user
// clicks through the columns: Name, TSI, Team, Age, ID, Salary.
void BM_SortByColumnClick(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    grid::Grid grid;
    grid::Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    constexpr std::array<int, 6> columns = {2, 6, 3, 5, 1, 7};
    std::size_t next = 0;
    for (auto _ : state) {
        grid::SortByColumnClick(grid, columns[next++ % columns.size()]);
        benchmark::DoNotOptimize(grid.cellView(0, 0));
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_SortByColumnClick)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// What the window does after a header click: sort, then renumber. The columns are the usual
// clicks (Name, TSI, Team); a click on "Pos" is left out because at 200 000 rows half the
// position numbers have six digits, which makes its text order a different permutation.
void BM_SortAndRenumber(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    grid::Grid grid;
    grid::Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    constexpr std::array<int, 3> columns = {2, 6, 3};
    std::size_t next = 0;
    for (auto _ : state) {
        grid::SortByColumnClick(grid, columns[next++ % columns.size()]);
        grid::RenumberRows(grid);
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_SortAndRenumber)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_RenumberRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    grid::Grid grid;
    grid::Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    grid::SortByColumnClick(grid, 2);
    for (auto _ : state) {
        grid::RenumberRows(grid);
        benchmark::DoNotOptimize(grid.cellView(rows - 1, 0));
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_RenumberRows)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Hiding and showing one column: the grid's share of a column toggle (the width change and the
// proportional resize of every shown column).
void BM_ToggleColumnWidth(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    grid::Grid grid;
    grid::Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        grid.setColumnWidth(9, shown ? grid::kShownMarker : 0.0F);  // Experience
        grid::ResizePlayerGrid(grid);
        benchmark::DoNotOptimize(grid.columnWidth(9));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ToggleColumnWidth)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);

// Appending one team's squad to a grid that already holds range(0) rows, row by row as a team
// import does and as one batch. The grid is refilled (untimed) before it grows by 10 %.
template <bool kBatch>
void BM_AppendTeam(benchmark::State& state) {
    const int held = static_cast<int>(state.range(0));
    const RowData& fresh = rowData(20000, 1'000'000);
    const RowData& base = rowData(held);
    grid::Grid grid;
    grid.appendRows(base.cells, base.keys);
    std::size_t next = 0;
    for (auto _ : state) {
        if (next + kPlayersPerTeam > fresh.cells.size() || grid.count() >= held + held / 10) {
            state.PauseTiming();
            grid.clearRows();
            grid.appendRows(base.cells, base.keys);
            next = 0;
            state.ResumeTiming();
        }
        if constexpr (kBatch) {
            std::vector<QStringList> cells(fresh.cells.begin() + next,
                                           fresh.cells.begin() + next + kPlayersPerTeam);
            std::vector<QString> keys(fresh.keys.begin() + next, fresh.keys.begin() + next + kPlayersPerTeam);
            benchmark::DoNotOptimize(grid.appendRows(cells, keys));
        } else {
            for (std::size_t i = next; i < next + kPlayersPerTeam; ++i) {
                if (!grid.hasKey(fresh.keys[i]))
                    benchmark::DoNotOptimize(grid.appendRow(fresh.cells[i], fresh.keys[i]));
            }
        }
        next += kPlayersPerTeam;
    }
    state.counters["rows_held"] = held;
    // Seconds per appended row, shown as a time by the benchmark library.
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPlayersPerTeam,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendTeam<false>)->Name("BM_AppendTeamRowByRow")->Arg(10000)->Arg(100000);
BENCHMARK(BM_AppendTeam<true>)->Name("BM_AppendTeamBatch")->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace brantolo
