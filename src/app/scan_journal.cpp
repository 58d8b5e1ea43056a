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
constexpr std::size_t kBackBatch = 4096;
constexpr int kBackSliceMs = 10;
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
      restoring_(!folder.isEmpty() && QFileInfo(store::ScanFile::pathIn(folder)).size() > 0) {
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
        return takeBack(list, std::move(rows));
    };
    hooks.done = [this](store::ScanKeeper::Restored&& restored) { finishBack(std::move(restored)); };
    hooks.failed = [this](const QString& notice) {
        QMetaObject::invokeMethod(
            this, [this, notice] { emit noticeRaised(notice); }, Qt::QueuedConnection);
    };
    keeper_ = std::make_unique<store::ScanKeeper>(folder, std::move(hooks), kBackBatch);
}

ScanJournal::~ScanJournal() {
    ending_ = true;
    backRoom_.notify_all();
    if (!restoring_) sealAll();
    keeper_.reset();  // writes what was handed, then closes the file
}

bool ScanJournal::takeBack(store::List list, store::StoredRows&& rows) {
    {
        std::unique_lock lock(backMutex_);
        backRoom_.wait(lock, [this] { return ending_ || batchesOnTheWay_ < kBatchesOnTheWay; });
        if (ending_) return false;
        ++batchesOnTheWay_;
    }
    std::vector<char16_t> scratch;
    std::array<grid::CellText, grid::Grid::kMaxCells> cells;
    QString wideKey;
    auto arrived = [this] {
        {
            std::lock_guard lock(backMutex_);
            --batchesOnTheWay_;
        }
        backRoom_.notify_all();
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
            if (n > 0) cells[0] = grid::CellText(positionText(++numbered_, number));
            batch->append(
                std::span<const grid::CellText>(cells.data(), std::min<std::size_t>(n, cells.size())),
                keyText(row.key, wideKey));
        }
        toWindow([this, batch, arrived] {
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
        toWindow([this, batch, arrived] {
            for (const Team& team : *batch) teams_.appendRow(team.cells, team.key, team.checked);
            arrived();
        });
    }
    return true;
}

void ScanJournal::finishBack(store::ScanKeeper::Restored&& restored) {
    Back back;
    back.teams = restored.teams;
    back.players = restored.players;
    back.work = std::move(restored.work);
    back.discarded = restored.discard;
    back.notice = restored.notice;
    back.numbered = numbered_;
    const bool keeping = restored.keeping;
    toWindow([this, back, keeping] {
        if (back.discarded) {
            players_.clearRows();
            teams_.clearRows();
        }
        keeping_ = keeping;
        restoring_ = false;
        emit this->back(back);
    });
}

void ScanJournal::toWindow(std::function<void()> step) {
    bool post = false;
    {
        std::lock_guard lock(backMutex_);
        backSteps_.push_back(std::move(step));
        post = !drainPosted_;
        drainPosted_ = true;
    }
    if (post) QMetaObject::invokeMethod(this, &ScanJournal::drainBack, Qt::QueuedConnection);
}

// The kept rows enter the grids a few batches at a time: once a slice of the window's time is
// spent, the rest waits for the next event pass, so that input and painting come in between.
void ScanJournal::drainBack() {
    QElapsedTimer spent;
    spent.start();
    for (;;) {
        std::function<void()> step;
        {
            std::lock_guard lock(backMutex_);
            if (backSteps_.empty()) {
                drainPosted_ = false;
                return;
            }
            step = std::move(backSteps_.front());
            backSteps_.pop_front();
        }
        step();
        if (spent.elapsed() >= kBackSliceMs) {
            QTimer::singleShot(0, this, &ScanJournal::drainBack);
            return;
        }
    }
}

void ScanJournal::recordTeams(int first, int last) {
    if (restoring_) return;
    // A team's row comes before its players' rows: everything before it is whole.
    sealedTeams_ = pendingTeams_.size();
    sealedPlayers_ = pendingPlayers_.size();
    if (done_) doneAtSeal_ = done_();
    std::array<grid::CellText, grid::Grid::kMaxCells> cells;
    const int n = std::min<int>(teams_.columns(), grid::Grid::kMaxCells);
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < n; ++c) cells[c] = teams_.cellText(r, c);
        const QString key = teams_.key(r);
        pendingTeams_.append(std::span<const grid::CellText>(cells.data(), n), grid::CellText(key),
                             teams_.checked(r));
    }
}

void ScanJournal::recordPlayers(int first, int last) {
    if (restoring_) return;
    std::array<grid::CellText, grid::Grid::kMaxCells> cells;
    const int n = std::min<int>(players_.columns(), grid::Grid::kMaxCells);
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < n; ++c) cells[c] = players_.cellText(r, c);
        const QString key = players_.key(r);
        pendingPlayers_.append(std::span<const grid::CellText>(cells.data(), n), grid::CellText(key), false);
    }
}

void ScanJournal::writeSealed() {
    if (restoring_ || (sealedTeams_ == 0 && sealedPlayers_ == 0)) return;
    store::StoredRows openTeams = pendingTeams_.takeFrom(sealedTeams_);
    store::StoredRows openPlayers = pendingPlayers_.takeFrom(sealedPlayers_);
    keeper_->append(std::move(pendingTeams_), std::move(pendingPlayers_), workAtSeal());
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
