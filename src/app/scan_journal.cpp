#include "app/scan_journal.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace brantolo::app {

namespace {

// Batches of kept rows on their way to the grids at once: enough to keep the window fed, few
// enough that a whole country is never held twice in memory.
constexpr int kBatchesOnTheWay = 4;
// Kept rows read and made into the grid's rows at a time, and the window's time spent taking them
// in before the next event pass: a batch of players takes a few milliseconds.
constexpr std::size_t kRestoreBatch = 4096;
constexpr int kRestoreSliceMs = 10;
constexpr int kWriteEveryMs = 500;

// The position number a row of the player grid has in a grid numbered in its order: at least three
// digits, zero-padded ("001"), as the grid's own renumbering writes it.
QLatin1StringView positionText(std::int64_t position, std::array<char, 24>& buffer) {
    char* end = buffer.data() + buffer.size();
    char* begin = end;
    for (std::uint64_t n = static_cast<std::uint64_t>(position); n > 0 || end - begin < 3; n /= 10)
        *--begin = static_cast<char>('0' + n % 10);
    return QLatin1StringView(begin, end - begin);
}

// A key as a grid takes it: its bytes as they are when they are ASCII (every key the game's ids
// make), else its text.
grid::CellText keyText(QByteArrayView key, QString& wide) {
    for (const char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) {
            wide = store::KeyText(key);
            return grid::CellText(wide);
        }
    return grid::CellText(QLatin1StringView(key.data(), key.size()));
}

}  // namespace

ScanJournal::ScanJournal(grid::Grid& teams, grid::Grid& players, const QString& folder, QObject* parent)
    : QObject(parent),
      teams_(teams),
      players_(players),
      // No file, nothing to bring back: the grids are the scan from the first row on.
      restoring_(!folder.isEmpty() && QFileInfo(store::ScanFile::pathIn(folder)).size() > 0),
      recording_(!folder.isEmpty()) {
    connect(&teams_, &grid::Grid::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { recordTeams(first, last); });
    connect(&players_, &grid::Grid::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { recordPlayers(first, last); });
    writeTimer_.setInterval(kWriteEveryMs);
    connect(&writeTimer_, &QTimer::timeout, this, &ScanJournal::writeSealed);
    writeTimer_.start();

    store::ScanKeeper::Hooks hooks;
    // Room for every kept row at once: the grids then never grow in steps (a copy of every row's
    // place and of the key index) while the rows come back.
    hooks.counted = [this](std::int64_t teams, std::int64_t players) {
        QMetaObject::invokeMethod(
            this,
            [this, teams, players] {
                teams_.reserve(static_cast<std::size_t>(teams_.count() + teams));
                players_.reserve(static_cast<std::size_t>(players_.count() + players));
            },
            Qt::QueuedConnection);
    };
    hooks.rows = [this](store::List list, store::StoredRows&& rows) {
        return deliverRows(list, std::move(rows));
    };
    hooks.done = [this](store::ScanKeeper::Restored&& restored) { deliverEnd(std::move(restored)); };
    hooks.failed = [this](const QString& notice) {
        QMetaObject::invokeMethod(
            this,
            [this, notice] {
                // Nothing more is written in this run: nothing more is recorded for it either.
                stopRecording();
                emit noticeRaised(notice);
            },
            Qt::QueuedConnection);
    };
    keeper_ = std::make_unique<store::ScanKeeper>(folder, std::move(hooks), kRestoreBatch);
}

ScanJournal::~ScanJournal() {
    ending_ = true;
    restoreRoom_.notify_all();
    if (!restoring_) sealAll();
    keeper_.reset();  // writes what was handed, then closes the file
}

bool ScanJournal::deliverRows(store::List list, store::StoredRows&& rows) {
    {
        std::unique_lock lock(restoreMutex_);
        restoreRoom_.wait(lock, [this] { return ending_ || batchesOnTheWay_ < kBatchesOnTheWay; });
        if (ending_) return false;
        ++batchesOnTheWay_;
    }
    std::vector<char16_t> scratch;
    std::array<grid::CellText, grid::Grid::kMaxCells> cells;
    QString wideKey;
    auto arrived = [this] {
        {
            std::lock_guard lock(restoreMutex_);
            --batchesOnTheWay_;
        }
        restoreRoom_.notify_all();
    };
    if (list == store::List::Players) {
        auto batch = std::make_shared<grid::RowBatch>();
        std::array<char, 24> number;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const store::StoredRows::Row row = rows.row(i);
            const int n = store::DecodeCells(row.cells, cells, scratch);
            if (n < 0) continue;
            // Numbered here in the order they come back, which is the grid's order unless the
            // kept layout sorts it: the window's thread then has no pass over every row to make.
            if (n > 0) cells[0] = grid::CellText(positionText(++restoredNumbered_, number));
            batch->append(
                std::span<const grid::CellText>(cells.data(), std::min<std::size_t>(n, cells.size())),
                keyText(row.key, wideKey));
        }
        queueForWindow([this, batch, arrived] {
            players_.appendRows(*batch);
            arrived();
        });
    } else {
        struct Team {
            QStringList cells;
            QString key;
            bool checked;
        };
        auto batch = std::make_shared<std::vector<Team>>();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const store::StoredRows::Row row = rows.row(i);
            const int n = store::DecodeCells(row.cells, cells, scratch);
            if (n < 0) continue;
            Team team{{}, store::KeyText(row.key), row.checked};
            for (int c = 0; c < std::min<int>(n, static_cast<int>(cells.size())); ++c)
                team.cells << cells[c].toString();
            batch->push_back(std::move(team));
        }
        queueForWindow([this, batch, arrived] {
            for (const Team& team : *batch) teams_.appendRow(team.cells, team.key, team.checked);
            arrived();
        });
    }
    return true;
}

void ScanJournal::deliverEnd(store::ScanKeeper::Restored&& restored) {
    Restored outcome;
    outcome.teams = restored.teams;
    outcome.players = restored.players;
    outcome.work = std::move(restored.work);
    outcome.discarded = restored.discarded;
    outcome.notice = restored.notice;
    outcome.numbered = restoredNumbered_;
    const bool keeping = restored.keeping;
    queueForWindow([this, outcome, keeping] {
        if (outcome.discarded) {
            players_.clearRows();
            teams_.clearRows();
        }
        keeping_ = keeping;
        if (!keeping) stopRecording();
        restoring_ = false;
        emit this->restored(outcome);
    });
}

void ScanJournal::queueForWindow(std::function<void()> step) {
    bool post = false;
    {
        std::lock_guard lock(restoreMutex_);
        windowSteps_.push_back(std::move(step));
        post = !stepsPosted_;
        stepsPosted_ = true;
    }
    if (post) QMetaObject::invokeMethod(this, &ScanJournal::runWindowSteps, Qt::QueuedConnection);
}

// The kept rows enter the grids a few batches at a time: once a slice of the window's time is
// spent, the rest waits for the next event pass, so that input and painting come in between.
void ScanJournal::runWindowSteps() {
    QElapsedTimer spent;
    spent.start();
    for (;;) {
        std::function<void()> step;
        {
            std::lock_guard lock(restoreMutex_);
            if (windowSteps_.empty()) {
                stepsPosted_ = false;
                return;
            }
            step = std::move(windowSteps_.front());
            windowSteps_.pop_front();
        }
        step();
        if (spent.elapsed() >= kRestoreSliceMs) {
            QTimer::singleShot(0, this, &ScanJournal::runWindowSteps);
            return;
        }
    }
}

void ScanJournal::stopRecording() {
    recording_ = false;
    pendingTeams_.clear();
    pendingPlayers_.clear();
    sealedTeams_ = sealedPlayers_ = 0;
}

void ScanJournal::recordTeams(int first, int last) {
    if (restoring_ || !recording_) return;
    // A team's row comes before its players' rows: everything before it is whole.
    sealedTeams_ = pendingTeams_.size();
    sealedPlayers_ = pendingPlayers_.size();
    if (done_) doneAtSeal_ = done_();
    teams_.copyRows(first, last, pendingTeams_);
}

// The rows are copied as they lie in the grid's memory; the store's thread encodes them.
void ScanJournal::recordPlayers(int first, int last) {
    if (restoring_ || !recording_) return;
    players_.copyRows(first, last, pendingPlayers_);
}

void ScanJournal::writeSealed() {
    if (restoring_ || (sealedTeams_ == 0 && sealedPlayers_ == 0)) return;
    grid::RowCopies openTeams = pendingTeams_.takeFrom(sealedTeams_);
    grid::RowCopies openPlayers = pendingPlayers_.takeFrom(sealedPlayers_);
    keeper_->append(std::move(pendingTeams_), std::min(teams_.columns(), grid::Grid::kMaxCells),
                    std::move(pendingPlayers_), std::min(players_.columns(), grid::Grid::kMaxCells),
                    workAtSeal());
    pendingTeams_ = std::move(openTeams);
    pendingPlayers_ = std::move(openPlayers);
    sealedTeams_ = sealedPlayers_ = 0;
}

void ScanJournal::sealAll() {
    sealedTeams_ = pendingTeams_.size();
    sealedPlayers_ = pendingPlayers_.size();
    writeSealed();
}

void ScanJournal::playerRemoving(int row) {
    if (!recording_) return;
    removed_.push_back(players_.key(row).toUtf8());
}

void ScanJournal::removalsDone() {
    sealAll();
    if (!removed_.empty()) keeper_->remove(store::List::Players, std::move(removed_));
    removed_ = {};
}

void ScanJournal::playersRemoved(std::vector<QByteArray> keys) {
    if (removed_.empty())
        removed_ = std::move(keys);
    else
        removed_.insert(removed_.end(), std::make_move_iterator(keys.begin()),
                        std::make_move_iterator(keys.end()));
    removalsDone();
}

void ScanJournal::cleared() {
    pendingTeams_.clear();
    pendingPlayers_.clear();
    sealedTeams_ = sealedPlayers_ = 0;
    removed_.clear();
    keeper_->clear();
}

void ScanJournal::beginWork(const store::KeptWork& plan, std::function<std::int64_t()> done) {
    sealAll();
    plan_ = plan;
    done_ = plan.kind == 0 && plan.items.empty() ? std::move(done) : std::function<std::int64_t()>();
    doneAtSeal_ = 0;
    // Kept at once: an import killed before its first rows still has its whole plan to continue.
    keeper_->setWork(plan);
}

void ScanJournal::endWork(const store::KeptWork& left) {
    sealAll();
    plan_.reset();
    done_ = {};
    keeper_->setWork(left);
}

// The plan as far as the sealed rows reach: the divisions finished before the last seal, less one
// (its last team may be the one still open), are left out of it.
std::optional<store::KeptWork> ScanJournal::workAtSeal() const {
    if (!plan_ || !done_) return std::nullopt;
    store::KeptWork work = *plan_;
    const std::int64_t skip = std::clamp<std::int64_t>(doneAtSeal_ - 1, 0, work.restCount);
    if (skip == 0) return std::nullopt;
    if (work.restIsList)
        work.restList.erase(work.restList.begin(), work.restList.begin() + skip);
    else
        work.restFirst += skip;
    work.restCount -= skip;
    return work;
}

void ScanJournal::flush() {
    if (!restoring_) sealAll();
    keeper_->flush();
}

}  // namespace brantolo::app
