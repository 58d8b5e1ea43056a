// frmMain: the kept scan. The rows of both grids are kept as they come in (ScanJournal, the store
// on its own thread); at the start the last scan comes back before any login, its rows entering
// the grids in batches while the window answers; the filter and Delete all change it with the
// grids. Hide Group and sorting change no kept row.
#include "app/main_window.h"

#include "app/kept_work_map.h"
#include "grid/sorting.h"

#include <QCoreApplication>

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace brantolo::app {

namespace {

// A count with its thousands apart, as the status line writes them: "191 839".
QString spaced(std::int64_t n) {
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(' '));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

// A counted text of the translations: "%1" the count with its thousands apart, the plural form
// by the count.
QString counted(std::int64_t n, const char* text) {
    return QCoreApplication::translate("brantolo::app::frmMain", text, nullptr,
                                       int(std::min<std::int64_t>(n, 1000000000)))
        .arg(spaced(n));
}

}  // namespace

bool frmMain::keptScanRestoring() const {
    return journal_ && (journal_->restoring() || keptSort_);
}

void frmMain::keptScanFlush() {
    if (journal_) journal_->flush();
}

void frmMain::startKeptScan() {
    journal_ = std::make_unique<ScanJournal>(teams_, players_, places_.dataFolder);
    connect(journal_.get(), &ScanJournal::restored, this, &frmMain::keptScanRestored);
    connect(journal_.get(), &ScanJournal::noticeRaised, this, &frmMain::showStatusBeside);
}

void frmMain::keptScanRestored(const ScanJournal::Restored& restored) {
    // Only what the kept scan gave counts: a window's grids may hold rows from elsewhere.
    const bool rows = !restored.discarded && (restored.teams > 0 || restored.players > 0);
    if (rows && players_.isSorted()) {
        // The kept layout sorts: the rows are sorted and numbered as a header click sorts them,
        // off the window's thread, while the grid shows them in the order they were kept. The
        // click flips the order: the grid is told the other one first.
        keptSort_ = KeptSort{players_.sortKey(), players_.sortOrder()};
        players_.setSortState(
            keptSort_->key,
            keptSort_->order == grid::Grid::Ascending ? grid::Grid::Descending : grid::Grid::Ascending,
            false);
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(&playersSort_, &grid::HeaderSort::sorted, this, [this, restored, once] {
            disconnect(*once);
            keptSort_.reset();
            keptScanReady(restored);
        });
        playersSort_.click(keptSort_->key);
        return;
    }
    // The rows came back numbered in their order: only rows the grid held before, or rows left
    // out, need them numbered anew.
    if (rows && players_.count() != restored.numbered) grid::RenumberRows(players_);
    keptScanReady(restored);
}

// The kept rows are in the grids, in the kept layout's order: the window opens to them.
void frmMain::keptScanReady(const ScanJournal::Restored& restored) {
    const bool rows = !restored.discarded && (restored.teams > 0 || restored.players > 0);
    if (rows) {
        updateHeaderCounts(teams_.count() > 0, players_.count() > 0);
        EndImport(3);
        cmdDeleteAll->setEnabled(true);
    }
    // What the kept scan's import had still to do is Continue's, offered once logged in.
    std::optional<collect::WorkLeft> left;
    if (restored.work && !restored.work->empty()) left = WorkLeftOf(*restored.work);
    if (left) workLeft_ = left;
    if (importsHeld_) {
        importsHeld_ = false;
        cmdExecute->setEnabled(true);
        cmdTeamlist->setEnabled(true);
    }
    if (workLeft_ && cmdExecute->isEnabled()) cmdContinue->setVisible(true);
    if (!restored.notice.isEmpty()) showStatusBeside(restored.notice);
    if (!rows) return;
    QString line =
        tr("The last scan is back: %1 of %2")
            .arg(counted(restored.players, QT_TRANSLATE_N_NOOP("brantolo::app::frmMain", "%1 player(s)")),
                 counted(restored.teams, QT_TRANSLATE_N_NOOP("brantolo::app::frmMain", "%1 team(s)")));
    if (left) {
        const bool teamList = left->kind == collect::WorkLeft::Kind::Teams;
        line += QStringLiteral("; ") +
                (teamList ? counted(left->count(),
                                    QT_TRANSLATE_N_NOOP("brantolo::app::frmMain", "%1 team(s) left"))
                          : counted(left->count(),
                                    QT_TRANSLATE_N_NOOP("brantolo::app::frmMain", "%1 division(s) left")));
    }
    showStatusBeside(line + QLatin1Char('.'));
}

// A login while the kept scan still comes back opens the imports only once it is all back, so
// that no import's row comes between kept rows; with the kept scan back, its Continue is offered.
void frmMain::keptScanLoggedIn() {
    if (keptScanRestoring()) {
        importsHeld_ = true;
        cmdExecute->setEnabled(false);
        cmdTeamlist->setEnabled(false);
        return;
    }
    if (workLeft_) cmdContinue->setVisible(true);
}

void frmMain::keptScanCleared() {
    if (journal_) journal_->cleared();
}

void frmMain::keptScanWorkBegun(const collect::WorkLeft& plan) {
    if (journal_) journal_->beginWork(KeptWorkOf(plan), [this] { return progress_.done; });
}

void frmMain::keptScanWorkEnded(const collect::WorkLeft& left) {
    if (journal_) journal_->endWork(KeptWorkOf(left));
}

void frmMain::keptScanImportEnded() {
    if (journal_) journal_->sealAll();
}

// The line keeps what it said at the start (a refused layout, a settings notice) beside the news.
void frmMain::showStatusBeside(const QString& text) {
    const QString before = statusPanel->text();
    showStatus(before == QLatin1String("Brantolo") || before.isEmpty()
                   ? text
                   : before + QStringLiteral("  ") + text);
}

}  // namespace brantolo::app
