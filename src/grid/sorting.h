// Sorting by a header click and the position numbers of the player grid.
#pragma once

#include "grid/grid.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>

class QThread;

namespace brantolo::grid {

// A header click: the sort key becomes the clicked column, the order flips (so the first click
// sorts descending), the sorted flag goes on and the rows are sorted (stable, by code units).
void SortByColumnClick(Grid& grid, int column);

// Writes the position numbers "001", "002", ... into cell 0 in display order; no re-sort.
void RenumberRows(Grid& players);
// The same in steps, with `between` (an event pass) called after about every 8 ms of numbering:
// a whole country's rows take longer to number than the window may go without answering.
void RenumberRows(Grid& players, const std::function<void()>& between);

// The header clicks of a grid too big to sort between two event passes: the same sort as
// SortByColumnClick, worked out by a SortPlan so that the grid's thread goes on answering. The
// rows are taken in slices between event passes (their addresses only), ordered on threads of
// their own and put in place in one short step;
// until then the grid keeps its old order and can be read and scrolled. A click while one is
// worked out takes its place (the one under way is stopped; the order flips from that one's).
// A grid changed in more than appended rows before the order is in place is sorted again, so
// that no stale order is ever shown. A grid of fewer rows than `atOnceBelow` is sorted at once.
class HeaderSort final : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t kAtOnceBelow = 100'000;
    // Whether the rows get their position numbers (RenumberRows) after each sort: a big grid's
    // follow in slices between event passes, from the top, right after the new order.
    enum class Numbering { None, Positions };

    explicit HeaderSort(Grid& grid, Numbering numbering = Numbering::None,
                        std::size_t atOnceBelow = kAtOnceBelow, QObject* parent = nullptr);
    // Stops an order still being worked out and waits for its thread.
    ~HeaderSort() override;
    Q_DISABLE_COPY_MOVE(HeaderSort)

    void click(int column);
    // A click whose order (or whose numbering) is not in place yet.
    bool busy() const { return plan_ != nullptr || running_ != nullptr || numberedUpTo_ >= 0; }

signals:
    // The order of the last click is in place, and numbered.
    void sorted();

private:
    void scheduleSlice();
    void takeSlice();
    void startRunning();
    void ran();
    void numberSlice();

    Grid& grid_;
    Numbering numbering_;
    std::size_t atOnceBelow_;
    std::unique_ptr<SortPlan> plan_;     // the last click's, while its rows are taken
    std::unique_ptr<SortPlan> running_;  // the one being ordered on thread_
    std::unique_ptr<QThread> thread_;
    bool sliceScheduled_ = false;
    int numberedUpTo_ = -1;   // rows numbered so far; -1: no numbering under way
    quint64 numberedAt_ = 0;  // the grid's count of changes after the last slice of numbering
};

}  // namespace brantolo::grid
