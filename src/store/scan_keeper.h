// ScanKeeper: the kept scan's own thread. It opens the file (ScanFile), reads the kept rows back
// batch by batch, then writes what the window hands it, in the order handed: rows that came in,
// rows a filter removed, Delete all, the work left. The window never waits on the disk: every call
// only queues. A write that fails is told once, and nothing more is written in this run (the scan
// goes on in the window's memory).
#pragma once

#include "store/kept_work.h"
#include "store/scan_file.h"
#include "store/stored_rows.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace brantolo::store {

class ScanKeeper final {
public:
    struct Restored {
        bool keeping = false;    // the file is kept (else the program runs without keeping)
        bool discarded = false;  // the rows handed were of a damaged file: drop them
        std::int64_t teams = 0;  // rows handed back
        std::int64_t players = 0;
        std::optional<KeptWork> work{};
        QString notice{};  // for the status line: set aside, refused, damaged
    };
    // Called on the keeper's thread. `rows` gets the kept rows in the order they came, the teams
    // first; it may block to pace the reading, and answers false to stop reading. `done` follows.
    struct Hooks {
        // Before the rows: at most how many of each list come back.
        std::function<void(std::int64_t teams, std::int64_t players)> counted;
        std::function<bool(List list, StoredRows&& rows)> rows;
        std::function<void(Restored&& restored)> done;
        std::function<void(const QString& notice)> failed;  // the first write that failed
    };

    // Starts the thread on the scan in `folder` (empty: nothing is kept, done is called at once).
    ScanKeeper(QString folder, Hooks hooks, std::size_t batch = 20000);
    // Writes what is queued, then closes the file.
    ~ScanKeeper();
    ScanKeeper(const ScanKeeper&) = delete;
    ScanKeeper& operator=(const ScanKeeper&) = delete;

    void append(StoredRows teams, StoredRows players, std::optional<KeptWork> work = std::nullopt);
    // The same for rows copied from the grids, their first `teamCells` and `playerCells` cells
    // each: they are encoded on the keeper's thread.
    void append(grid::RowCopies teams, int teamCells, grid::RowCopies players, int playerCells,
                std::optional<KeptWork> work = std::nullopt);
    void remove(List list, std::vector<QByteArray> keys);
    void clear();
    void setWork(KeptWork work);
    // Waits until everything queued so far is written (a test's wait, and the close's).
    void flush();

private:
    using Job = std::function<Result<void>(ScanFile&)>;
    void run();
    void queue(Job job);

    QString folder_;
    Hooks hooks_;
    std::size_t batch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Job> jobs_;
    std::uint64_t queued_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace brantolo::store
