// The window during its long passes at a whole country's size, each clicked as a user does in a
// window shown offscreen: a filter removing half of 2.8 million rows, a grouping of them by Name
// with COUNT (about one group per row), and a save of the player grid as CSV (2.8 million rows)
// and as a workbook (1 048 575 rows, the most a sheet holds). Reports the longest stretch in which
// the window handled no events from the click until the pass's result was shown, and the wall
// time of that.
#include "app/grid_view.h"
#include "app/main_window.h"
#include "common/paint_counter.h"
#include "common/window_control.h"
#include "measures.h"
#include "player_rows.h"
#include "window_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brantolo {
namespace {

using bench::Clock;
using test::control;

constexpr int kCountryRows = 2800000;
constexpr int kSheetRows = 1048575;

// The longest stretch in which the thread handled no events: a zero-interval timer fires on every
// pass through the pending events.
class GapWatch final {
public:
    GapWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { pass(); });
    }
    void start() {
        last_ = Clock::now();
        longest_ = {};
        passes_ = 0;
        timer_.start();
    }
    void stop() {
        timer_.stop();
        pass();
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }
    long passes() const { return passes_; }

private:
    void pass() {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        ++passes_;
    }
    QTimer timer_;
    Clock::time_point last_;
    Clock::duration longest_{};
    long passes_ = 0;
};

// A window shown offscreen whose player grid holds `rows` players, its statistics bar open as at
// the end of an import.
struct PassWindow {
    bench::FreshScan scan;
    std::unique_ptr<app::frmMain> window = std::make_unique<app::frmMain>();

    explicit PassWindow(int rows) {
        window->show();
        bench::fillPlayerGrid(window->playersGrid(), rows);
        for (const char* name : {"cboStats", "cmdFilterColumn", "cmdFilterExpression"})
            control<QComboBox>(*window, name)->setEnabled(true);
        control<QLineEdit>(*window, "txtFilterCondition")->setEnabled(true);
        control<QPushButton>(*window, "cmdFilter")->setEnabled(true);
        QCoreApplication::processEvents();
    }
    void chooseMode(const char* mode) {
        auto* box = control<QComboBox>(*window, "cboStats");
        box->setCurrentIndex(box->findText(QString::fromLatin1(mode)));
        emit box->activated(box->currentIndex());
    }
    static bool choose(QComboBox* box, const char* text) {
        box->setCurrentIndex(box->findText(QString::fromLatin1(text)));
        return box->currentIndex() >= 0;
    }
};

struct Measured {
    double longestMs = 0;
    double wallSeconds = 0;
    long passes = 0;
    bool ended = false;
};

// Clicks (through `click`) and waits until `ended` holds, handling events meanwhile as the
// window's loop does; a message box the pass shows is closed with its OK button.
Measured measure(const std::function<void()>& click, const std::function<bool()>& ended) {
    Measured result;
    GapWatch gaps;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    closer.start();
    gaps.start();
    const auto start = Clock::now();
    click();
    const auto deadline = start + std::chrono::minutes(5);
    while (!(result.ended = ended()) && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    result.wallSeconds = bench::secondsSince(start);
    gaps.stop();
    result.longestMs = gaps.longestMs();
    result.passes = gaps.passes();
    return result;
}

void report(benchmark::State& state, const Measured& m, const char* gapName) {
    state.SetIterationTime(m.wallSeconds);
    state.counters[gapName] = m.longestMs;
    state.counters["pass_s"] = m.wallSeconds;
    state.counters["passes"] = static_cast<double>(m.passes);
}

void BM_WindowFilterCountry(benchmark::State& state) {
    Measured m;
    for (auto _ : state) {
        PassWindow w(kCountryRows);
        grid::Grid& players = w.window->playersGrid();
        if (players.count() != kCountryRows) return state.SkipWithError("rows are missing");
        int expected = 0;
        for (int row = 0; row < kCountryRows; ++row) expected += players.cell(row, 9) > QLatin1String("09");
        w.chooseMode("Filter");
        if (!PassWindow::choose(control<QComboBox>(*w.window, "cmdFilterColumn"), "Experience") ||
            !PassWindow::choose(control<QComboBox>(*w.window, "cmdFilterExpression"), ">"))
            return state.SkipWithError("the filter's entries are missing");
        control<QLineEdit>(*w.window, "txtFilterCondition")->setText(QStringLiteral("09"));
        auto* filter = control<QPushButton>(*w.window, "cmdFilter");
        m = measure([&] { filter->click(); },
                    [&] { return !w.window->passRunning() && QApplication::activeModalWidget() == nullptr; });
        if (!m.ended) return state.SkipWithError("the filter did not end");
        if (players.count() != kCountryRows - expected || expected == 0)
            return state.SkipWithError((std::to_string(kCountryRows - players.count()) + " rows removed of " +
                                        std::to_string(expected))
                                           .c_str());
    }
    report(state, m, "filter_longest_gap_ms");
}

void BM_WindowGroupCountry(benchmark::State& state) {
    Measured m;
    for (auto _ : state) {
        PassWindow w(kCountryRows);
        w.chooseMode("Group");
        if (!PassWindow::choose(control<QComboBox>(*w.window, "cmdFilterColumn"), "Name") ||
            !PassWindow::choose(control<QComboBox>(*w.window, "cmdFilterExpression"), "COUNT"))
            return state.SkipWithError("the grouping's entries are missing");
        control<QComboBox>(*w.window, "cmdFilterColumn2")->setCurrentIndex(-1);
        auto* group = control<QPushButton>(*w.window, "cmdFilter");
        grid::Grid& groups = w.window->groupGrid();
        // Until the group view has drawn the groups and knows of every one of them (it may learn
        // of them in steps, one per event pass).
        auto* view = control<app::GridView>(*w.window, "lvwGroup");
        test::PaintCounter drawn(view->viewport());
        m = measure([&] { group->click(); },
                    [&] {
                        return !w.window->passRunning() && groups.rowCount() == groups.count() &&
                               drawn.paints > 0;
                    });
        if (!m.ended) return state.SkipWithError("the grouping did not end");
        // Names repeat now and then: at least nine groups in ten rows, each row counted once.
        long counted = 0;
        for (int row = 0; row < groups.count(); ++row) counted += groups.cell(row, 1).toLong();
        if (groups.count() < kCountryRows / 10 * 9 || counted != kCountryRows)
            return state.SkipWithError(
                (std::to_string(groups.count()) + " groups counting " + std::to_string(counted) + " rows")
                    .c_str());
        state.counters["groups"] = groups.count();
    }
    report(state, m, "group_longest_gap_ms");
}

// Ctrl+S with the file dialog answered by the name, as a user types it.
void BM_WindowSave(benchmark::State& state, const char* fileName, int rows, const char* gapName) {
    Measured m;
    for (auto _ : state) {
        QTemporaryDir folder;
        PassWindow w(rows);
        if (w.window->playersGrid().count() != rows) return state.SkipWithError("rows are missing");
        w.window->activateWindow();
        if (!QTest::qWaitForWindowActive(w.window.get()))
            return state.SkipWithError("the window is not active");
        const QString path = folder.filePath(QString::fromLatin1(fileName));
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // The folder by selectFile; the name typed, since selectFile leaves the name box
                // alone while it has the focus.
                dialog->selectFile(path);
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(QFileInfo(path).fileName());
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        answer.start();
        auto* status = control<QLabel>(*w.window, "statusPanel");
        const QString before = status->text();
        // The click's dialog runs a loop of its own and is answered by the timer; the save has
        // ended when the status line tells of it.
        m = measure([&] { QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier); },
                    [&] { return !w.window->passRunning() && status->text() != before; });
        answer.stop();
        if (!m.ended) return state.SkipWithError("the save did not end");
        const QString told = status->text();
        if (!QFileInfo::exists(path) || QFileInfo(path).size() < rows * 20LL)
            return state.SkipWithError(("no whole file was written: " + told.toStdString()).c_str());
    }
    report(state, m, gapName);
}

// The player grid's own steps at a whole country's size, each measured apart in a window shown
// offscreen: one team's squad appended (the model's insertion and what the views do on it), a
// paint of the grid, the new order of a header click put in place (the model's layout change
// and what the views do on it), and a group grid of about one group per row taking the group
// view's place (a model reset).
void BM_PlayerGridSteps(benchmark::State& state) {
    constexpr int kSquad = 25;
    constexpr int kTeams = 40;
    double insertMs = 0;
    double paintMs = 0;
    double applyMs = 0;
    double resetMs = 0;
    for (auto _ : state) {
        PassWindow w(kCountryRows);
        grid::Grid& players = w.window->playersGrid();
        if (players.count() != kCountryRows) return state.SkipWithError("rows are missing");
        auto* view = control<app::GridView>(*w.window, "lvwPlayers");
        // Squads of rows new to the grid (keys it does not hold yet).
        std::vector<grid::RowBatch> squads(kTeams);
        int made = 0;
        bench::playerRows(kTeams * kSquad, [&](const QStringList& cells) {
            squads[made / kSquad].append(cells, QStringLiteral("#new") + cells[1]);
            ++made;
        });
        test::PaintCounter drawn(view->viewport());
        int appended = 0;
        for (const grid::RowBatch& squad : squads) {
            const auto start = Clock::now();
            appended += players.appendRows(squad);
            insertMs = std::max(insertMs, bench::secondsSince(start) * 1e3);
            const auto paintStart = Clock::now();
            view->viewport()->repaint();
            paintMs = std::max(paintMs, bench::secondsSince(paintStart) * 1e3);
        }
        if (appended != kTeams * kSquad) return state.SkipWithError("the squads were not appended");
        if (drawn.paints < kTeams)
            return state.SkipWithError("the player grid was not drawn after each squad");
        view->setCurrentIndex(players.index(1000, 2));
        auto plan = players.planSort(2, grid::Grid::Descending);
        while (!plan->take(players, 1u << 20)) {
        }
        plan->run();
        const auto applyStart = Clock::now();
        if (!players.applySort(*plan)) return state.SkipWithError("the order was not put in place");
        applyMs = bench::secondsSince(applyStart) * 1e3;
        view->viewport()->repaint();
        if (players.sortKey() != 2 || !players.isSorted()) return state.SkipWithError("nothing was sorted");
        grid::Grid built;
        for (const QString& caption : {QStringLiteral("Name"), QStringLiteral("Count")})
            built.appendColumn(caption);
        built.appendRows(static_cast<std::size_t>(kCountryRows), 2, [&](std::size_t row, int cell) {
            return cell == 0 ? players.cellText(static_cast<int>(row), 2)
                             : grid::CellText(QLatin1StringView("1"));
        });
        grid::Grid& groups = w.window->groupGrid();
        const auto resetStart = Clock::now();
        groups.swapContents(built);
        resetMs = bench::secondsSince(resetStart) * 1e3;
        // The views may learn of the rows in steps, one per event pass: the longest step counts.
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (groups.rowCount() < groups.count() && Clock::now() < deadline) {
            const auto passStart = Clock::now();
            QCoreApplication::processEvents();
            resetMs = std::max(resetMs, bench::secondsSince(passStart) * 1e3);
        }
        if (groups.count() != kCountryRows || groups.rowCount() != kCountryRows)
            return state.SkipWithError("the groups were not put in place");
    }
    state.counters["insert_squad_ms"] = insertMs;
    state.counters["paint_ms"] = paintMs;
    state.counters["apply_sort_ms"] = applyMs;
    state.counters["group_reset_ms"] = resetMs;
}

BENCHMARK(BM_WindowFilterCountry)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowGroupCountry)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerGridSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSave, Csv, "players.csv", kCountryRows, "csv_longest_gap_ms")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSave, Workbook, "players.xlsx", kSheetRows, "workbook_longest_gap_ms")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo
