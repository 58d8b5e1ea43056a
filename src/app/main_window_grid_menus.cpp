// frmMain: each grid's menu, Copy and Save as a CSV file or a workbook (export/grid_file.h), and
// Ctrl+S, which saves the player grid.
#include "app/main_window.h"

#include "app/running_pass.h"
#include "export/grid_file.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QShortcut>
#include <QTimer>

#include <atomic>
#include <memory>

namespace brantolo::app {

namespace {

// The Save dialog's kinds of file, in the language of the texts.
QString csvFilter() {
    return QCoreApplication::translate("brantolo::app::frmMain", "CSV (*.csv)");
}

QString workbookFilter() {
    return QCoreApplication::translate("brantolo::app::frmMain", "Excel workbook (*.xlsx)");
}

}  // namespace

void frmMain::setUpGridMenus() {
    setUpGridMenu(lvwPlayers);
    setUpGridMenu(lvwGroup);
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setObjectName(QStringLiteral("savePlayersShortcut"));
    connect(save, &QShortcut::activated, this, [this] { saveGrid(lvwPlayers); });
}

void frmMain::setUpGridMenu(GridView* view) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { showGridMenu(view, view->viewport()->mapToGlobal(at)); });
    // From the keyboard the menu opens at the current row, or at the top of the rows.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, view, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, view] {
            const QRect current = view->visualRect(view->currentIndex());
            const QPoint at = current.isValid() ? current.bottomLeft() : QPoint(0, 0);
            showGridMenu(view, view->viewport()->mapToGlobal(at));
        });
    }
}

void frmMain::showGridMenu(GridView* view, const QPoint& globalPlace) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("gridMenu"));
    QAction* copy = menu.addAction(tr("Copy"));
    QAction* save = menu.addAction(tr("Save as…"));
    const QAction* chosen = menu.exec(globalPlace);
    if (chosen == copy) copyGrid(*view->grid(), false);
    if (chosen == save) saveGrid(view);
}

void frmMain::saveGrid(GridView* view) {
    // A filter, a grouping or another save has the grids: this click waits for nothing.
    if (passRunning()) return;
    // Rows of the kept scan still coming back would change the grid while it is written.
    if (busy_ || keptScanRestoring()) {
        showStatus(tr("A grid can be saved once the import has ended."));
        return;
    }
    const bool players = view == lvwPlayers;
    QFileDialog dialog(this, tr("Save as"));
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({csvFilter(), workbookFilter()});
    dialog.setDirectory(saveFolder_.isEmpty() ? QDir::homePath() : saveFolder_);
    dialog.selectFile(QLatin1String(players ? "players.csv" : "groups.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().constFirst();
    const std::optional<exporting::FileKind> named = exporting::KindOfFileName(path);
    const exporting::FileKind kind =
        named.value_or(dialog.selectedNameFilter() == workbookFilter() ? exporting::FileKind::Workbook
                                                                       : exporting::FileKind::Csv);
    // A name without an ending gets the chosen kind's; the dialog asked about the name as typed,
    // so a file of the longer name is not replaced without asking.
    if (!named && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1String(kind == exporting::FileKind::Workbook ? ".xlsx" : ".csv");
        if (QFileInfo::exists(path) &&
            QMessageBox::question(
                this, tr("Save as"),
                tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName())) !=
                QMessageBox::Yes)
            return;
    }
    saveFolder_ = QFileInfo(path).absolutePath();

    // The file is written off the window's thread while the window answers; the grid holds still
    // meanwhile (the controls that would change it are off). A close waits for the file.
    const grid::Grid& grid = *view->grid();
    QPointer<QProgressDialog> progress = new QProgressDialog(tr("Saving %1").arg(QFileInfo(path).fileName()),
                                                             tr("Cancel"), 0, grid.count(), this);
    progress->setMinimumDuration(1000);
    progress->setValue(0);
    auto written = std::make_shared<std::atomic<int>>(0);
    auto saved = std::make_shared<Result<int>>(0);
    // The dialog follows the rows written a few times a second; its Cancel stops the save.
    auto* follow = new QTimer(this);
    follow->setInterval(100);
    connect(follow, &QTimer::timeout, this, [this, progress, written] {
        if (!progress) return;
        if (progress->wasCanceled()) {
            if (pass_ && pass_->work) pass_->work->askStop();
            return;
        }
        progress->setValue(written->load());
    });
    follow->start();
    const exporting::ColumnKinds kinds =
        players ? exporting::PlayerColumnKinds() : exporting::GroupColumnKinds(grid);
    const grid::NumberSettings settings = numbers();
    runPass(
        grid.count(), false,
        [&grid, kind, kinds, path, settings, written, saved](const std::atomic<bool>& stop) {
            *saved = exporting::WriteGridFile(kind, grid, kinds, path, settings, [&stop, written](int rows) {
                written->store(rows);
                return !stop.load();
            });
        },
        [this, progress, saved, follow, path]() -> std::function<void()> {
            follow->deleteLater();
            if (progress) progress->deleteLater();
            if (*saved)
                showStatus(tr("%n row(s) saved in %1.", nullptr, **saved).arg(QFileInfo(path).fileName()));
            else
                showStatus(tr("%1. An earlier file of that name is unchanged.").arg(saved->error()));
            return {};
        });
}

}  // namespace brantolo::app
