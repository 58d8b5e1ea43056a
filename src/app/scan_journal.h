// ScanJournal: the window's side of the kept scan. Rows are recorded as they enter the two grids
// (the player grid and the team list) and handed to the store's thread at most half a second
// apart, always up to the last whole team: a team's row and its players' rows are handed together.
// At the start the kept rows come back through the store's thread, made into the grid's own rows
// there, and enter the grids in batches on the window's thread, as an import's rows do.
#pragma once

#include "grid/grid.h"
#include "store/kept_work.h"
#include "store/scan_keeper.h"
#include "store/stored_rows.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace brantolo::app {

class ScanJournal final : public QObject {
    Q_OBJECT

public:
    // What came back of the kept scan, told once every kept row is in the grids.
    struct Restored {
        std::int64_t teams = 0;
        std::int64_t players = 0;
        std::optional<store::KeptWork> work{};
        bool discarded = false;     // the file proved damaged: the rows it gave are gone again
        std::int64_t numbered = 0;  // player rows handed to the grid numbered 1, 2, ... in their order
        QString notice{};
    };

    // Keeps the scan in `folder` (empty: nothing is kept); the kept rows start coming back at once.
    ScanJournal(grid::Grid& teams, grid::Grid& players, const QString& folder, QObject* parent = nullptr);
    ~ScanJournal() override;
    Q_DISABLE_COPY_MOVE(ScanJournal)

    bool restoring() const { return restoring_; }
    bool keeping() const { return keeping_; }

    // Every row so far is whole (an import ended): hand it over now.
    void sealAll();
    // A filter removes this row of the player grid (called before it goes).
    void playerRemoving(int row);
    // The rows a filter removed leave the scan.
    void removalsDone();
    // The same for rows already gone, told by their keys (UTF-8): removalsDone() follows.
    void playersRemoved(std::vector<QByteArray> keys);
    // Delete all: the scan is emptied.
    void cleared();
    // An import begins with this plan: it is kept with the rows as the import goes, its divisions
    // advanced by `done` (divisions finished) where the plan is a run of divisions alone.
    void beginWork(const store::KeptWork& plan, std::function<std::int64_t()> done);
    // The import ended: what it left (an empty value: nothing) replaces the plan.
    void endWork(const store::KeptWork& left);
    // Waits until everything handed is written (tests).
    void flush();

signals:
    // The kept rows are all in the grids again (or there were none), on the window's thread.
    void restored(const ScanJournal::Restored& restored);
    // A notice for the status line: a write that failed (once).
    void noticeRaised(const QString& notice);

private:
    // The rows are not kept in this run (no folder, the file refused or no longer written).
    void stopRecording();
    void recordTeams(int first, int last);
    void recordPlayers(int first, int last);
    void writeSealed();
    std::optional<store::KeptWork> workAtSeal() const;
    // On the store's thread: kept rows made into the grid's rows, queued for the window's thread.
    bool deliverRows(store::List list, store::StoredRows&& rows);
    void deliverEnd(store::ScanKeeper::Restored&& restored);
    // A step of the restore, run on the window's thread after those before it.
    void queueForWindow(std::function<void()> step);
    void runWindowSteps();

    grid::Grid& teams_;
    grid::Grid& players_;
    bool restoring_;
    bool keeping_ = false;
    bool recording_;  // rows are recorded for the store: until it is known that nothing is kept
    grid::RowCopies pendingTeams_;
    grid::RowCopies pendingPlayers_;
    std::size_t sealedTeams_ = 0;  // the pending rows before these marks are whole teams
    std::size_t sealedPlayers_ = 0;
    std::vector<QByteArray> removed_;
    std::optional<store::KeptWork> plan_;
    std::function<std::int64_t()> done_;
    std::int64_t doneAtSeal_ = 0;
    QTimer writeTimer_;
    // The kept rows on their way to the grids: the store's thread waits while a few batches are.
    std::mutex restoreMutex_;
    std::condition_variable restoreRoom_;
    int batchesOnTheWay_ = 0;
    std::deque<std::function<void()>> windowSteps_;
    bool stepsPosted_ = false;
    std::int64_t restoredNumbered_ = 0;  // the store's thread's count of kept player rows numbered
    std::atomic<bool> ending_{false};
    std::unique_ptr<store::ScanKeeper> keeper_;
};

}  // namespace brantolo::app
