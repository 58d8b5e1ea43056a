#include "grid/sorting.h"

#include "grid/parallel.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <thread>

namespace brantolo::grid {

void SortByColumnClick(Grid& grid, int column) {
    const Grid::SortOrder flipped = grid.sortOrder() == Grid::Ascending ? Grid::Descending : Grid::Ascending;
    grid.setSortState(column, flipped, true);
}

namespace {
// Writes the position numbers of the rows from `from` up to `to`: the text of
// FormatByPattern(n, "000") for a positive whole n (at least three digits, zero-padded), written
// directly, since this runs for every row after every header click. With more than one thread the
// rows are shared between them.
void NumberRows(Grid& players, int from, int to, unsigned threads = 1) {
    struct alignas(64) Digits {  // one cache line per thread
        char units[12];
    };
    std::vector<Digits> digits(std::max(threads, 1U));
    players.setTextViews(from, to, threads, [&digits](int row, unsigned thread) -> CellText {
        char* end = digits[thread].units + std::size(digits[thread].units);
        char* begin = end;
        for (unsigned n = static_cast<unsigned>(row) + 1; n > 0 || end - begin < 3; n /= 10)
            *--begin = static_cast<char>('0' + n % 10);
        return QLatin1StringView(begin, end - begin);
    });
}

// About this much of the window thread's time per event pass for a pass in slices: with the
// drawing that follows it, well within the 50 ms a window may take to answer.
constexpr qint64 kSliceNanoseconds = 8'000'000;
// Rows per step of a pass in slices: the time is looked at after each step. A step shared between
// threads is longer, so that starting them costs little beside it.
constexpr int kRowsPerStep = 16'384;
constexpr int kRowsPerSharedStep = 65'536;
// Rows per step of taking the rows for a sort (a copy of their addresses).
constexpr std::size_t kRowsPerTake = 65'536;

// A spent plan holds the grid's old row list and key index: tens of megabytes at a country's
// size, which the system takes tens of milliseconds to take back. It goes on a thread of its own.
void letGo(std::unique_ptr<SortPlan> spent) {
    if (spent) std::thread([gone = std::move(spent)] {}).detach();
}
}  // namespace

void RenumberRows(Grid& players) {
    NumberRows(players, 0, players.count());
}

void RenumberRows(Grid& players, const std::function<void()>& between) {
    // A whole country's rows are numbered by a few threads at once, which this one waits for.
    const unsigned threads = players.count() >= kRowsPerSharedStep ? PassThreads() : 1;
    const int step = threads > 1 ? kRowsPerSharedStep : kRowsPerStep;
    QElapsedTimer slice;
    slice.start();
    for (int from = 0; from < players.count();) {
        const int to = std::min(players.count(), from + step);
        NumberRows(players, from, to, threads);
        from = to;
        if (from < players.count() && slice.nsecsElapsed() >= kSliceNanoseconds) {
            between();
            slice.restart();
        }
    }
}

HeaderSort::HeaderSort(Grid& grid, Numbering numbering, std::size_t atOnceBelow, QObject* parent)
    : QObject(parent), grid_(grid), numbering_(numbering), atOnceBelow_(atOnceBelow) {}

HeaderSort::~HeaderSort() {
    if (running_) running_->stop();
    if (thread_) thread_->wait();
}

void HeaderSort::click(int column) {
    // The order flips from the last click's, whether or not that one is in place yet.
    const Grid::SortOrder last = plan_ ? plan_->order() : running_ ? running_->order() : grid_.sortOrder();
    const Grid::SortOrder flipped = last == Grid::Ascending ? Grid::Descending : Grid::Ascending;
    numberedUpTo_ = -1;  // this click numbers the rows again
    if (static_cast<std::size_t>(grid_.count()) < atOnceBelow_ && !running_) {
        plan_.reset();
        grid_.setSortState(column, flipped, true);
        if (numbering_ == Numbering::Positions) RenumberRows(grid_);
        emit sorted();
        return;
    }
    plan_ = grid_.planSort(column, flipped);
    // An order still worked out is of no use any more: its thread is stopped.
    if (running_) running_->stop();
    scheduleSlice();
}

void HeaderSort::scheduleSlice() {
    if (sliceScheduled_) return;
    sliceScheduled_ = true;
    QTimer::singleShot(0, this, &HeaderSort::takeSlice);
}

void HeaderSort::takeSlice() {
    sliceScheduled_ = false;
    if (!plan_) return;
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    while (!(done = plan_->take(grid_, kRowsPerTake)) && slice.nsecsElapsed() < kSliceNanoseconds) {
    }
    if (!done) return scheduleSlice();
    // A plan taken while an older one is still ordered waits for that one's thread.
    if (!running_) startRunning();
}

void HeaderSort::startRunning() {
    running_ = std::move(plan_);
    SortPlan* plan = running_.get();
    thread_.reset(QThread::create([plan] {
        try {
            plan->run(PassThreads());
        } catch (...) {
            // Out of memory: the plan has not run, and the grid keeps its order.
        }
    }));
    connect(thread_.get(), &QThread::finished, this, &HeaderSort::ran);
    thread_->start();
}

void HeaderSort::ran() {
    thread_->wait();
    thread_.reset();
    std::unique_ptr<SortPlan> done = std::move(running_);
    if (plan_) {
        // A later click took its place.
        letGo(std::move(done));
        if (plan_->taken()) startRunning();
        return;
    }
    if (!done->ran()) return;
    if (!grid_.applySort(*done)) {
        // The grid changed while the order was worked out: it is worked out again.
        plan_ = grid_.planSort(done->key(), done->order());
        scheduleSlice();
        letGo(std::move(done));
        return;
    }
    letGo(std::move(done));
    if (numbering_ == Numbering::None) {
        emit sorted();
        return;
    }
    // The position numbers follow in slices, from the top, right after the order.
    numberedUpTo_ = 0;
    numberedAt_ = grid_.changes();
    QTimer::singleShot(0, this, &HeaderSort::numberSlice);
}

void HeaderSort::numberSlice() {
    if (numberedUpTo_ < 0) return;
    // Rows changed by anything else than this numbering are numbered again from the top.
    if (grid_.changes() != numberedAt_) numberedUpTo_ = 0;
    // A whole country's rows are numbered by a few threads at once, which this one waits for.
    const unsigned threads = grid_.count() >= kRowsPerSharedStep ? PassThreads() : 1;
    const int step = threads > 1 ? kRowsPerSharedStep : kRowsPerStep;
    QElapsedTimer slice;
    slice.start();
    while (numberedUpTo_ < grid_.count() && slice.nsecsElapsed() < kSliceNanoseconds) {
        const int to = std::min(grid_.count(), numberedUpTo_ + step);
        NumberRows(grid_, numberedUpTo_, to, threads);
        numberedUpTo_ = to;
    }
    numberedAt_ = grid_.changes();
    if (numberedUpTo_ < grid_.count()) {
        QTimer::singleShot(0, this, &HeaderSort::numberSlice);
        return;
    }
    numberedUpTo_ = -1;
    emit sorted();
}

}  // namespace brantolo::grid
