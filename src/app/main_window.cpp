// frmMain: start-up and the grid-side procedures (column toggles, sorting, Delete all, Hide
// Group). The controls and their places are in main_window_controls.cpp. Login and imports are in
// main_window_import.cpp, filter, grouping and clipboard in main_window_stats.cpp.
#include "app/main_window.h"

#include "app/busy_scope.h"
#include "app/running_pass.h"

#include "app/artwork.h"
#include "app/authorization_dialog.h"
#include "app/program_name.h"
#include "app/scan_journal.h"
#include "base/event_wait.h"
#include "grid/column_widths.h"
#include "grid/fixed_lists.h"
#include "grid/sorting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brantolo::app {

frmMain::frmMain(service::FilePlaces places, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      places_(std::move(places)),
      settings_(service::LoadServiceSettings(places_)),
      protocol_(service::ReadServiceProtocol(service::FirstFile(service::ServiceSettingsPlaces(places_)))) {
    // Initialize: the data client first, then the login client.
    comm_ = std::make_unique<service::clsHTComm>(session_);
    hattrick_ =
        std::make_unique<service::CHattrick>(session_, settings_.value_or(service::ServiceSettings{}));
    hattrick_->setEventPass(HandlePendingEvents);
    // A close drops every exchange in flight at once; nothing is sent after it.
    hattrick_->exchange().setStopRequested([this] { return closeWhenIdle_; });
    comm_->exchange().setStopRequested([this] { return closeWhenIdle_; });
    transfers_ = std::make_unique<service::TransferEngine>(session_);
    // Every exchange of the window goes by the one retry rule of its session.
    if (settings_) session_.setRetryRule(service::RetryRule{settings_->retries});
    columnList_.setCheckable(true);
    teams_.setCheckable(true);

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(WindowTitle());
    setWindowIcon(WindowIcon());
    setupControls(this, {teams_, players_, group_, columnList_});
    wireEvents();
    Load();
    setUpServiceProfile();
    setUpImportControls();
    // Settings that are missing or cannot be used are told at once, not only at the first login.
    if (!settings_) showStatus(settings_.error());
    if (settings_ && !settings_->notice.isEmpty()) showStatus(settings_->notice);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setUpGridMenus();
    restoreWindowState();
    startKeptScan();
}

frmMain::~frmMain() {
    // A pass still running is stopped and waited for while the grids it reads are here.
    pass_.reset();
    if (release_.joinable()) release_.join();
}

void frmMain::wireEvents() {
    connect(txtUsername, &QLineEdit::textChanged, this, &frmMain::LoginButtonRule);
    connect(txtReadOnlyPassword, &QLineEdit::textChanged, this, &frmMain::LoginButtonRule);
    connect(cmdLogin, &QPushButton::clicked, this, &frmMain::DoLogin);
    connect(cmdLogout, &QPushButton::clicked, this, &frmMain::DoLogout);
    // The program's own selection raises this too, as a user's choice would.
    connect(cboTypeToAdd, &QComboBox::currentIndexChanged, this, &frmMain::cboTypeToAdd_Click);
    connect(cmdExecute, &QPushButton::clicked, this, &frmMain::cmdExecute_Click);
    connect(cmdTeamlist, &QPushButton::clicked, this, &frmMain::cmdTeamlist_Click);
    connect(&players_, &grid::Grid::columnClick, this, &frmMain::lvwPlayers_ColumnClick);
    connect(&group_, &grid::Grid::columnClick, this, &frmMain::lvwGroup_ColumnClick);
    connect(&columnList_, &grid::Grid::itemCheck, this, &frmMain::ToggleColumn);
    connect(cmdHideGroup, &QPushButton::clicked, this, &frmMain::cmdHideGroup_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &frmMain::cmdDeleteAll_Click);
    connect(cboStats, &QComboBox::activated, this, &frmMain::SetStatsMode);
    connect(cmdFilter, &QPushButton::clicked, this, &frmMain::cmdFilter_Click);
    connect(cmdClipboard, &QPushButton::clicked, this, [this] { copyGrid(players_); });
    connect(cmdClipgroup, &QPushButton::clicked, this, [this] { copyGrid(group_); });
}

void frmMain::Load() {
    InitPlayerGrid();
    grid::ResizePlayerGrid(players_);
    InitSpecialties();
}

void frmMain::InitPlayerGrid() {
    grid::BuildPlayerColumns(players_, columnList_);
    lblMainGridHeader->setText(tr("Players"));
    cmdFilterColumn->setEnabled(false);
    cmdFilterExpression->setEnabled(false);
    txtFilterCondition->setEnabled(false);
    cmdFilter->setEnabled(false);
    cboTypeToAdd->setCurrentIndex(0);
}

void frmMain::InitSpecialties() {
    vSpecialtyNames_ = grid::SpecialtyNames();
}

void frmMain::cboTypeToAdd_Click() {
    if (cboTypeToAdd->currentIndex() == 0) cmdExecute->setText(tr("Add division"));
    if (levelChosen()) cmdExecute->setText(tr("Add level"));
    showCountries();
}

void frmMain::ToggleColumn(int row) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HandlePendingEvents();
    lvwPlayers->setUpdatesEnabled(false);
    players_.setColumnWidth(row, columnList_.checked(row) ? grid::kShownMarker : 0.0F);
    grid::ResizePlayerGrid(players_);
    lvwPlayers->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmMain::lvwPlayers_ColumnClick(int column) {
    // A filter, a grouping or a save reads the rows meanwhile; a click while an earlier click's
    // order is worked out takes its place.
    if (pass_) return;
    // Sorted and numbered (at once for a small grid).
    playersSort_.click(column);
}

void frmMain::lvwGroup_ColumnClick(int column) {
    if (passRunning()) return;
    grid::SortByColumnClick(group_, column);
}

void frmMain::cmdHideGroup_Click() {
    const QRect players = twips_.value(lvwPlayers);
    if (!lvwGroup->isHidden()) {
        lvwGroup->setVisible(false);
        setHeightTwips(lvwPlayers, players.height() + kGroupRoom);
    } else {
        lvwGroup->setVisible(true);
        setHeightTwips(lvwPlayers, players.height() - kGroupRoom);
    }
}

void frmMain::cmdDeleteAll_Click() {
    // Freeing a whole country's rows takes longer than the window may stop answering: they are
    // taken out at once and given back on a thread of their own.
    std::unique_ptr<grid::TakenRows> taken = players_.takeRows();
    teams_.clearRows();
    keptScanCleared();
    renewPlayersView();
    releaseInBackground(std::move(taken));
    cmdDeleteAll->setEnabled(false);
    forgetWorkLeft();
    lblMainGridHeader->setText(tr("Players"));
    Label5->setText(tr("Teams"));
}

void frmMain::releaseInBackground(std::unique_ptr<grid::TakenRows> taken) {
    if (release_.joinable()) release_.join();
    releasing_ = true;
    release_ = std::thread([this, rows = std::move(taken)]() mutable {
        rows.reset();
#ifdef __GLIBC__
        // The rows' memory goes back to the system, not only to the allocator: a scout who
        // clears 200 000 rows expects the program to shrink.
        malloc_trim(0);
#endif
        releasing_ = false;
    });
}

void frmMain::renewPlayersView() {
    // A list view keeps room for every row it has held, even once its model is empty: after
    // 200 000 rows that is megabytes. A fresh view in the same place gives them back.
    const bool focused = lvwPlayers->hasFocus();
    // Only buttons run this (and their shortcuts, which are handled before any key reaches the
    // view), so the old view is not on the stack and can go at once.
    replacePlayersView(this, players_);
    setUpGridMenu(lvwPlayers);
    lvwPlayers->show();
    if (focused) lvwPlayers->setFocus();
}

void frmMain::updateHeaderCounts(bool teamsAdded, bool playersAdded) {
    // A title changes only when rows came: an empty team list leaves "Teams" as it is.
    if (teamsAdded) Label5->setText(tr("Teams (%1)").arg(teams_.count()));
    if (playersAdded) lblMainGridHeader->setText(tr("Players (%1)").arg(players_.count()));
}

void frmMain::showStatus(const QString& text) {
    statusPanel->setText(text.isEmpty() ? QLatin1String(kProgramName) : text);
}

void frmMain::showInformation(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.exec();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A login, an authorization step or an import in progress drops what it has in flight and
    // ends at once, adding nothing more; the window closes when it has ended.
    if (busy_) {
        closeWhenIdle_ = true;
        stopPassOnClose();
        if (authorizationDialog_) authorizationDialog_->reject();
        event->ignore();
        return;
    }
    event->accept();
    saveWindowState();
}

}  // namespace brantolo::app
