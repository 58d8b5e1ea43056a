/*
 * Runs one worker thread that owns the scan's file from opening to closing. It first hands the
 * kept rows and the work left to the hooks, then calls `done`, and only after that takes jobs from
 * the queue, one by one in order. Callers share just the queue, the two counters and the stop flag
 * with it, under `mutex_`. Jobs queued while the rows are still being read wait until then.
 */
#include "store/scan_keeper.h"

#include <QCoreApplication>

namespace brantolo::store {

// `thread_` is declared last in the class, so the members `run()` uses are already built when the
// thread starts; keep it last.
ScanKeeper::ScanKeeper(QString folder, Hooks hooks, std::size_t batch)
    : folder_(std::move(folder)), hooks_(std::move(hooks)), batch_(batch), thread_([this] { run(); }) {}

// `run()` leaves its loop only on an empty queue, so the join waits for the jobs still queued.
ScanKeeper::~ScanKeeper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScanKeeper::queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++queued_;
    }
    wake_.notify_all();
}

void ScanKeeper::append(StoredRows teams, StoredRows players, std::optional<KeptWork> work) {
    // Work given without rows still makes a job.
    if (teams.empty() && players.empty() && !work) return;
    queue([teams = std::move(teams), players = std::move(players), work = std::move(work)](ScanFile& file) {
        return file.append(teams, players, work ? &*work : nullptr);
    });
}

void ScanKeeper::append(grid::RowCopies teams, int teamCells, grid::RowCopies players, int playerCells,
                        std::optional<KeptWork> work) {
    if (teams.empty() && players.empty() && !work) return;
    queue([teams = std::move(teams), teamCells, players = std::move(players), playerCells,
           work = std::move(work)](ScanFile& file) {
        StoredRows teamRows, playerRows;
        teamRows.append(teams, teamCells);
        playerRows.append(players, playerCells);
        return file.append(teamRows, playerRows, work ? &*work : nullptr);
    });
}

void ScanKeeper::remove(List list, std::vector<QByteArray> keys) {
    queue([list, keys = std::move(keys)](ScanFile& file) { return file.remove(list, keys); });
}

void ScanKeeper::clear() {
    queue([](ScanFile& file) { return file.clear(); });
}

void ScanKeeper::setWork(KeptWork work) {
    queue([work = std::move(work)](ScanFile& file) { return file.setWork(work); });
}

// Waits for the count taken on entry: with `queued_` 5 and `done_` 3 it waits for two more jobs,
// and a sixth queued meanwhile doesn't prolong it. Calling it from a hook with a job pending would
// block forever, as hooks run on the thread that raises `done_`.
void ScanKeeper::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = queued_;
    drained_.wait(lock, [&] { return done_ >= target; });
}

void ScanKeeper::run() {
    Restored restored;
    ScanFile::Opening opening = ScanFile::open(folder_);
    std::unique_ptr<ScanFile> file = std::move(opening.file);
    restored.notice = opening.notice;
    if (file) {
        if (hooks_.counted) hooks_.counted(file->countAtMost(List::Teams), file->countAtMost(List::Players));
        // The kept rows, teams first; damage found on the way sets the file aside.
        bool going = true;
        for (const List list : {List::Teams, List::Players}) {
            if (!going) break;
            const Result<void> read = file->read(list, batch_, [&](StoredRows&& rows) {
                (list == List::Teams ? restored.teams : restored.players) +=
                    static_cast<std::int64_t>(rows.size());
                // The size is added above, before the move. A false answer also skips the second
                // list, but the work is still read.
                going = !hooks_.rows || hooks_.rows(list, std::move(rows));
                return going;
            });
            if (!read) {
                restored.discarded = true;
                break;
            }
        }
        if (!restored.discarded) {
            const Result<std::optional<KeptWork>> work = file->readWork();
            if (work)
                restored.work = *work;
            else
                restored.discarded = true;
        }
        if (restored.discarded) {
            restored.teams = restored.players = 0;
            restored.work.reset();
            restored.notice = file->setAsideAndRenew(ScanFile::damagedText());
            // No new file could be opened either, so `keeping` becomes false.
            if (!file->isOpen()) file.reset();
        }
    }
    restored.keeping = file != nullptr;
    if (hooks_.done) hooks_.done(std::move(restored));

    // Without a file, jobs are still taken and counted but not run, so `file` is never
    // dereferenced when null.
    bool failed = file == nullptr;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Woken with nothing queued means stopping.
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (!failed) {
            const Result<void> written = job(*file);
            if (!written) {
                failed = true;
                if (hooks_.failed)
                    hooks_.failed(
                        QCoreApplication::translate(
                            "brantolo::store::ScanKeeper",
                            "The scan can no longer be kept (%1); it goes on here, and Save as… still works.")
                            .arg(written.error()));
            }
        }
        {
            std::lock_guard lock(mutex_);
            // Counted after a failure too, or `flush()` would never return.
            ++done_;
        }
        drained_.notify_all();
    }
}

}  // namespace brantolo::store
