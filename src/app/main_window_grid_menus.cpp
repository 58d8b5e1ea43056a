// frmMain: each grid's menu, Copy and Save as a CSV file or a workbook (export/grid_file.h), and
// Ctrl+S, which saves the player grid.
#include "app/main_window.h"

#include "export/grid_file.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QShortcut>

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
    if (busy_) {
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

    const grid::Grid& grid = *view->grid();
    QProgressDialog progress(tr("Saving %1").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, grid.count(),
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    const Result<int> saved = exporting::WriteGridFile(
        kind, grid, players ? exporting::PlayerColumnKinds() : exporting::GroupColumnKinds(grid), path,
        numbers(), [&progress](int rows) {
            progress.setValue(rows);
            return !progress.wasCanceled();
        });
    progress.reset();
    if (saved)
        showStatus(tr("%n row(s) saved in %1.", nullptr, *saved).arg(QFileInfo(path).fileName()));
    else
        showStatus(tr("%1. An earlier file of that name is unchanged.").arg(saved.error()));
}

}  // namespace brantolo::app
