// Player-grid costs at 100 000, 200 000 and 2.8 million rows (a whole country): a header-click
// sort, renumbering, and in the real window a header click, hiding and showing a column and the
// jump to the last row; and appending a team's rows to a grid of 10 000 or 100 000.
#include "window_driver.h"

#include "app/main_window.h"
#include "common/paint_counter.h"
#include "grid/column_widths.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/number_text.h"
#include "grid/sorting.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace brantolo {
namespace {

using test::PaintCounter;

using namespace grid;
using app::frmMain;
using app::GridView;

constexpr int kPlayersPerTeam = 25;

// Rows shaped like the ones a team import writes: 21 cells, padded numbers, names with spaces,
// team names with underscores and odd case, a key "#" + player id.
class PlayerRows {
public:
    explicit PlayerRows(unsigned seed) : random_(seed) {}

    QStringList next(int index, QString& key) {
        const NumberSettings point = NumberSettings::pointDecimal();
        static const std::array<const char*, 16> first = {"John",  "Piet",   "Lars", "Mikko", "Jan",   "Ole",
                                                          "Pablo", "Marco",  "Ivan", "Tomas", "Ahmet", "Luca",
                                                          "Kenji", "Andrés", "Emil", "Sven"};
        static const std::array<const char*, 16> last = {
            "Smith",  "de Vries", "Nilsson", "Virtanen", "Kowalski", "Hansen", "García", "Rossi",
            "Petrov", "Novák",    "Yilmaz",  "Bianchi",  "Tanaka",   "López",  "Berg",   "Lindqvist"};
        static const std::array<const char*, 8> teams = {"FC_Brantola", "real nordby",   "AC Sudholm",
                                                         "dynamo_West", "Sporting Vale", "UNITED_east",
                                                         "Kickers Ost", "olympic_bay"};
        static const QStringList specialties = SpecialtyNames();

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
            QString::number(pick(17, 35)) + QLatin1Char('.') + FormatByPattern(pick(0, 111), u"000", point),
            FormatByPattern(tsi, u"000,000", point),
            FormatByPattern(salary / 10.0, u"000,000", point),
            QString::number(form),
            FormatByPattern(experience, u"00", point),
            QString::number(pick(0, 7)),
            QString::number(pick(0, 5)),
            QString::number(pick(0, 5)),
            QString::number(pick(0, 5)),
            FormatByPattern(pick(0, 300), u"000", point),
            specialties[pick(0, 6)],
            pick(0, 9) == 0 ? QStringLiteral("True") : QStringLiteral("False"),
            QString::number(pick(0, 3)),
            pick(0, 7) == 0 ? QString::number(pick(1, 5)) : QStringLiteral("-"),
            FormatByPattern(ratio, u"0.00", point),
            FormatByPattern(tsiXp, u"000,000", point),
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

// The rows of a grid of `rows` players, made once per size in the grid's own form (2.8 million
// rows as string lists would take gigabytes), in batches a grid takes in one copy each.
const std::vector<RowBatch>& rowBatches(int rows) {
    static std::map<int, std::vector<RowBatch>> cache;
    std::vector<RowBatch>& batches = cache[rows];
    if (batches.empty()) {
        constexpr int kBatch = 8192;
        PlayerRows generator(static_cast<unsigned>(rows));
        QString key;
        for (int i = 0; i < rows; ++i) {
            if (i % kBatch == 0) batches.emplace_back();
            const QStringList cells = generator.next(i, key);
            batches.back().append(cells, key);
        }
    }
    return batches;
}

// Fills the grid with `rows` players; false (the benchmark refuses its figure) when the grid took
// fewer.
bool fillRows(Grid& grid, int rows) {
    for (const RowBatch& batch : rowBatches(rows)) grid.appendRows(batch);
    return grid.count() == rows;
}

void fillPlayerGrid(Grid& grid, Grid& columnList, int rows) {
    BuildPlayerColumns(grid, columnList);
    ResizePlayerGrid(grid);
    fillRows(grid, rows);
}

void setRowCounters(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- time ---

// A header click on a column whose order is unrelated to the current one, as when the user
// clicks through the columns: Name, TSI, Team, Age, ID, Salary.
void BM_SortByColumnClick(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Grid grid;
    Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    constexpr std::array<int, 6> columns = {2, 6, 3, 5, 1, 7};
    std::size_t next = 0;
    for (auto _ : state) {
        SortByColumnClick(grid, columns[next++ % columns.size()]);
        benchmark::DoNotOptimize(grid.cellText(0, 0));
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_SortByColumnClick)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// What the window does after a header click: sort, then renumber. The columns are the usual
// clicks (Name, TSI, Team); a click on "Pos" is left out because at 200 000 rows half the
// position numbers have six digits, which makes its text order a different permutation.
void BM_SortAndRenumber(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Grid grid;
    Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    constexpr std::array<int, 3> columns = {2, 6, 3};
    std::size_t next = 0;
    for (auto _ : state) {
        SortByColumnClick(grid, columns[next++ % columns.size()]);
        RenumberRows(grid);
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_SortAndRenumber)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_RenumberRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Grid grid;
    Grid columnList;
    fillPlayerGrid(grid, columnList, rows);
    SortByColumnClick(grid, 2);
    for (auto _ : state) {
        RenumberRows(grid);
        benchmark::DoNotOptimize(grid.cellText(rows - 1, 0));
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_RenumberRows)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A user's click on a check box of the column list, as the window handles it: the column shown or
// hidden, the shown columns resized, and the player grid drawn again.
void BM_ToggleColumnInWindow(benchmark::State& state) {
    constexpr int kExperience = 9;
    const int rows = static_cast<int>(state.range(0));
    bench::FreshScan scan;
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    if (!fillRows(bench::gridOf(window, "lvwPlayers"), rows)) return state.SkipWithError("rows are missing");
    auto* players = bench::control<GridView>(window, "lvwPlayers");
    auto* columns = bench::control<GridView>(window, "lvwColumns");
    const QModelIndex box = columns->grid()->index(kExperience, 0);
    QCoreApplication::processEvents();
    PaintCounter drawn(players->viewport());
    for (auto _ : state) {
        const bool wasHidden = players->isColumnHidden(kExperience);
        const int paintsBefore = drawn.paints;
        bench::clickCheckBox(*columns, box);
        QCoreApplication::processEvents();  // delivers the repaint
        if (players->isColumnHidden(kExperience) == wasHidden)
            return state.SkipWithError("the click toggled nothing");
        if (drawn.paints == paintsBefore) return state.SkipWithError("the player grid was not drawn again");
    }
    state.counters["rows"] = players->model()->rowCount();
}
BENCHMARK(BM_ToggleColumnInWindow)->Arg(100000)->Arg(200000)->Arg(2800000)->Unit(benchmark::kMillisecond);

// Why the rows are not in the grid's sort order by the column, empty when they are: pairs of
// neighbouring rows and a sample across the whole grid compared by their 16-bit code units, as
// the grid sorts.
std::string unsorted(const Grid& grid, int column) {
    const bool descending = grid.sortOrder() == Grid::Descending;
    const auto outOfOrder = [&](const QString& a, const QString& b) { return descending ? a < b : b < a; };
    const int rows = grid.count();
    const int step = std::max(1, rows / 20000);
    QString sampled;
    for (int row = 0; row + 1 < rows; row += step) {
        const QString here = grid.cell(row, column);
        if (outOfOrder(here, grid.cell(row + 1, column)) || (row > 0 && outOfOrder(sampled, here)))
            return "row " + std::to_string(row) + " is out of order in column " + std::to_string(column);
        sampled = here;
    }
    return {};
}

// A user's click on a column header of the player grid, as the window handles it: the sort by that
// column (the order flips with every click), the renumbering and the grid drawn again. The
// columns are the usual clicks: Name, TSI, Team. The time runs until the new order is in place,
// numbered and drawn; beside it, the longest stretch in which the window handled no event
// (a timer every 5 ms tells), since a big grid's order is worked out away from the window's thread.
void BM_HeaderClickInWindow(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int rows = static_cast<int>(state.range(0));
    bench::FreshScan scan;
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    Grid& grid = bench::gridOf(window, "lvwPlayers");
    if (!fillRows(grid, rows)) return state.SkipWithError("rows are missing");
    auto* players = bench::control<GridView>(window, "lvwPlayers");
    QCoreApplication::processEvents();
    PaintCounter drawn(players->viewport());
    constexpr std::array<int, 3> columns = {2, 6, 3};
    std::size_t next = 0;
    bench::PassWatch pass;
    for (auto _ : state) {
        const int column = columns[next++ % columns.size()];
        const int paintsBefore = drawn.paints;
        pass.start();
        QTest::mouseClick(players->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(players->horizontalHeader()->sectionViewportPosition(column) + 5, 5));
        const QDeadlineTimer deadline(60'000);
        while ((window.sortingPlayers() || drawn.paints == paintsBefore) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        pass.stop();
        if (grid.sortKey() != column || !grid.isSorted())
            return state.SkipWithError("the click sorted nothing");
        if (grid.cell(rows - 1, 0).toInt() != rows)
            return state.SkipWithError("the rows were not renumbered");
        if (drawn.paints == paintsBefore) return state.SkipWithError("the player grid was not drawn again");
        state.PauseTiming();
        const std::string order = grid.count() == rows ? unsorted(grid, column) : "rows are missing";
        state.ResumeTiming();
        if (!order.empty()) return state.SkipWithError(order.c_str());
    }
    setRowCounters(state, rows);
    state.counters["longest_gap_ms"] =
        pass.longest() * 1e3;  // the window's longest stretch without an event pass
}
BENCHMARK(BM_HeaderClickInWindow)->Arg(200000)->Arg(2800000)->Unit(benchmark::kMillisecond);

// End and Home in the player grid: the last (or first) row becomes current, scrolled to and drawn.
void BM_JumpToLastRowInWindow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    bench::FreshScan scan;
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    if (!fillRows(bench::gridOf(window, "lvwPlayers"), rows)) return state.SkipWithError("rows are missing");
    auto* players = bench::control<GridView>(window, "lvwPlayers");
    players->setFocus();
    // A cell of the Name column current, as after a click on it (a hidden column scrolls nowhere).
    players->setCurrentIndex(players->model()->index(0, 2));
    QCoreApplication::processEvents();
    PaintCounter drawn(players->viewport());
    bool toEnd = true;
    for (auto _ : state) {
        const int paintsBefore = drawn.paints;
        QTest::keyClick(players, toEnd ? Qt::Key_End : Qt::Key_Home);
        // Until the grid is drawn: the platform may hand the repaint over a pass later.
        const QDeadlineTimer deadline(1000);
        while (drawn.paints == paintsBefore && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (players->currentIndex().row() != (toEnd ? rows - 1 : 0))
            return state.SkipWithError("the key did not reach the row");
        if (drawn.paints == paintsBefore) return state.SkipWithError("the player grid was not drawn again");
        toEnd = !toEnd;
    }
    setRowCounters(state, rows);
}
BENCHMARK(BM_JumpToLastRowInWindow)->Arg(200000)->Arg(2800000)->Unit(benchmark::kMillisecond);

// Appending one team's squad to a grid that already holds range(0) rows, row by row as a team
// import does (each key asked for first) and as one batch. The squad's texts are one team's,
// appended again and again under new keys: an import appends texts it has just built, which are
// in the cache whatever the grid's size. After 1 000 rows (untimed) the grid loses them again, so
// every size grows by the same rows and reads the same keys.
template <bool kBatch>
void BM_AppendTeam(benchmark::State& state) {
    constexpr std::size_t kRowsPerRound = 1000;
    const int held = static_cast<int>(state.range(0));
    const RowData& base = rowData(held);
    const RowData& squad = rowData(kPlayersPerTeam, 1'000'000);
    std::vector<QString> keys;
    keys.reserve(kRowsPerRound);
    for (std::size_t i = 0; i < kRowsPerRound; ++i)
        keys.push_back(QStringLiteral("#9%1").arg(i, 8, 10, QLatin1Char('0')));
    Grid grid;
    grid.appendRows(base.cells, base.keys);
    std::size_t next = 0;
    std::int64_t added = 0;
    for (auto _ : state) {
        if (next == kRowsPerRound) {
            state.PauseTiming();
            grid.removeRowsIf([held](int row) { return row >= held; });
            next = 0;
            state.ResumeTiming();
        }
        if constexpr (kBatch) {
            std::vector<QString> teamKeys(keys.begin() + next, keys.begin() + next + kPlayersPerTeam);
            added += grid.appendRows(squad.cells, teamKeys);
        } else {
            for (std::size_t i = 0; i < kPlayersPerTeam; ++i) {
                if (!grid.hasKey(keys[next + i]))
                    added += grid.appendRow(squad.cells[i], keys[next + i]) >= 0;
            }
        }
        next += kPlayersPerTeam;
    }
    if (added != static_cast<std::int64_t>(state.iterations()) * kPlayersPerTeam)
        return state.SkipWithError("rows were refused");
    state.counters["rows_held"] = held;
    // Seconds per appended row, shown as a time by the benchmark library.
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(added),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendTeam<false>)->Name("BM_AppendTeamRowByRow")->Arg(10000)->Arg(100000);
BENCHMARK(BM_AppendTeam<true>)->Name("BM_AppendTeamBatch")->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace brantolo
