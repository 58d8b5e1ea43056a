// frmMain: the login frame and the two imports (a division or a range of them, the team list).
// The work is done by the collect layer; these handlers read the controls, keep the controls that
// could start another import switched off while one runs, and apply the outcome.
#include "app/main_window.h"

#include "app/busy_scope.h"
#include "app/repaint_pacer.h"

#include "base/event_wait.h"
#include "collect/division_import.h"
#include "collect/import_pipeline.h"
#include "collect/import_tally.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"
#include "collect/team_list.h"
#include "grid/sorting.h"
#include "stats/stats_mode.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brantolo::app {

// The rows and header counts an import adds, painted at the eye's pace (RepaintPacer).
class frmMain::ImportPainting final {
public:
    explicit ImportPainting(frmMain& window)
        : window_(window),
          teamsBefore_(window.teams_.count()),
          playersBefore_(window.players_.count()),
          pacer_([this] { showCounts(); },
                 [&window] {
                     return QList<QWidget*>{window.lvwPlayers, window.lvwTeams, window.pgbProgress};
                 }) {}
    Q_DISABLE_COPY_MOVE(ImportPainting)
    void changed() { pacer_.changed(); }
    void finish() { pacer_.finish(); }

private:
    void showCounts() {
        window_.updateHeaderCounts(window_.teams_.count() != teamsBefore_,
                                   window_.players_.count() != playersBefore_);
        teamsBefore_ = window_.teams_.count();
        playersBefore_ = window_.players_.count();
    }

    frmMain& window_;
    int teamsBefore_;
    int playersBefore_;
    RepaintPacer pacer_;
};

// While an import runs cmdExecute is its Stop button (Escape does the same) and the status line
// tells where it is; both are given back when it ends.
class frmMain::ImportRun final {
public:
    explicit ImportRun(frmMain& window)
        : window_(window),
          caption_(window.cmdExecute->text()),
          accessibleName_(window.cmdExecute->accessibleName()) {
        window_.importing_ = true;
        window_.stopAsked_ = false;
        window_.progress_ = {};
        window_.pace_.start(std::chrono::steady_clock::now());
        window_.cmdExecute->setText(frmMain::tr("Stop"));
        window_.cmdExecute->setAccessibleName(frmMain::tr("Stop"));
        window_.cmdExecute->setEnabled(true);
        window_.stopShortcut_->setEnabled(true);
        window_.progressTimer_->start();
    }
    ~ImportRun() {
        window_.progressTimer_->stop();
        window_.stopShortcut_->setEnabled(false);
        window_.cmdExecute->setText(caption_);
        window_.cmdExecute->setAccessibleName(accessibleName_);
        window_.importing_ = false;
    }
    Q_DISABLE_COPY_MOVE(ImportRun)

private:
    frmMain& window_;
    QString caption_;
    QString accessibleName_;
};

void frmMain::setUpImportControls() {
    cmdContinue = new QPushButton(tr("Continue"), StatusBar1);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setAccessibleName(tr("Continue"));
    cmdContinue->setAutoDefault(false);
    // Beside the line that tells what was left, before Forget authorization.
    if (cmdForgetAuthorization)
        StatusBar1->insertPermanentWidget(0, cmdContinue);
    else
        StatusBar1->addPermanentWidget(cmdContinue);
    cmdContinue->setVisible(false);
    connect(cmdContinue, &QPushButton::clicked, this, &frmMain::cmdContinue_Click);

    stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopShortcut_->setContext(Qt::WindowShortcut);
    stopShortcut_->setEnabled(false);
    connect(stopShortcut_, &QShortcut::activated, this, &frmMain::requestStop);

    // A few times a second at most: the line is read, not watched.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(250);
    connect(progressTimer_, &QTimer::timeout, this, &frmMain::showProgressLine);
}

void frmMain::requestStop() {
    if (importing_) stopAsked_ = true;
}

void frmMain::forgetWorkLeft() {
    workLeft_.reset();
    if (cmdContinue) cmdContinue->setVisible(false);
}

void frmMain::showProgressLine() {
    if (!importing_ || progress_.total <= 0) return;
    collect::ImportProgress progress =
        collect::WithGate(progress_, session_.gate().state(), QTime::currentTime());
    progress.timeLeft = pace_.timeLeft(std::chrono::steady_clock::now(), progress.total);
    const QString line = collect::ProgressLine(progress);
    if (statusPanel->text() != line) showStatus(line);
}

QString frmMain::ConvertTeamName(const QString& name) {
    return collect::ConvertTeamName(name);
}

void frmMain::LoginButtonRule() {
    // While a login or an import runs the button stays off; the rule is applied when it ends.
    if (busy_) {
        loginRulePending_ = true;
        return;
    }
    cmdLogin->setEnabled(
        collect::LoginButtonEnabled(protocol_, txtUsername->text(), txtReadOnlyPassword->text()));
}

void frmMain::DoLogin() {
    if (busy_) return;
    if (!settings_) {
        showStatus(settings_.error());
        return;
    }
    if (oauthProfile()) return DoAuthorizedLogin();
    collect::LoginOutcome outcome;
    {
        BusyScope busy(*this);
        outcome = collect::DoLogin(*hattrick_, *comm_, txtUsername->text(), txtReadOnlyPassword->text());
    }
    // A close asked for meanwhile ends the window; nothing of the login is applied.
    if (closeWhenIdle_) return;
    showStatus(outcome.division.error());
    if (!outcome.accepted || !outcome.division || outcome.division->isEmpty()) return;
    fillOwnDivision(*outcome.division);
    enableImports();
}

// The own division goes only into an empty id box: what the box holds, typed or kept from the
// last run, is the manager's.
void frmMain::fillOwnDivision(const QString& division) {
    if (txtDivisionID->text().trimmed().isEmpty()) txtDivisionID->setText(division);
}

// A login that gave a division: the imports and the logout are open, the login closed.
void frmMain::enableImports() {
    cmdExecute->setEnabled(true);
    cmdTeamlist->setEnabled(true);
    cmdLogout->setEnabled(true);
    cmdLogin->setEnabled(false);
    cboTypeToAdd->setEnabled(true);
    txtDivisionID->setEnabled(true);
    keptScanLoggedIn();
}

void frmMain::DoLogout() {
    if (busy_) return;
    bool loggedOut = false;
    {
        BusyScope busy(*this);
        // The OAuth profile has no session at the service to end; its authorization stays stored.
        loggedOut =
            oauthProfile() || collect::DoLogout(*hattrick_, txtUsername->text(), txtReadOnlyPassword->text());
    }
    if (!loggedOut || closeWhenIdle_) return;
    forgetWorkLeft();
    txtUsername->setEnabled(true);
    txtReadOnlyPassword->setEnabled(true);
    cmdLogin->setEnabled(true);
    cmdLogout->setEnabled(false);
    cmdExecute->setEnabled(false);
    cmdTeamlist->setEnabled(false);
    cmdFilter->setEnabled(false);
    if (oauthProfile()) txtReadOnlyPassword->setEnabled(false);
    showStatus(QString());
}

void frmMain::cmdExecute_Click() {
    // While an import runs the button is its Stop.
    if (busy_) return requestStop();
    if (levelChosen()) return addLevels();
    // Every id is read before the first download, so a text that is not understood imports nothing.
    const std::optional<collect::IdRange> range = collect::ParseDivisionIds(txtDivisionID->text(), numbers());
    if (!range) {
        showStatus(tr("The division id could not be read: type one id, or two ids joined by \"-\"."));
        return;
    }
    importDivisions(collect::DivisionIds(*range));
}

// The divisions one after another through the pipeline, as a range or a level is imported.
void frmMain::importDivisions(const collect::DivisionIds& divisions) {
    collect::WorkLeft plan;
    plan.kind = collect::WorkLeft::Kind::Divisions;
    plan.rest = divisions;
    runImport(plan);
}

void frmMain::cmdTeamlist_Click() {
    if (busy_) return;
    const Result<std::vector<collect::TeamListEntry>> entries = collect::ReadTeamList(places_);
    if (!entries) {
        forgetWorkLeft();
        cmdDeleteAll->setEnabled(true);
        numberRows({});
        finishImport(collect::ImportTally{});
        showStatus(entries.error());
        return;
    }
    collect::WorkLeft plan;
    plan.kind = collect::WorkLeft::Kind::Teams;
    for (const collect::TeamListEntry& entry : *entries)
        plan.items.push_back(
            {collect::WorkItem::Kind::Team, entry.id, entry.name, 0, collect::WorkWhy::Left, {}});
    runImport(plan);
}

void frmMain::cmdContinue_Click() {
    if (busy_ || !workLeft_) return;
    const collect::WorkLeft plan = *workLeft_;
    runImport(plan);
}

// One import of what the plan holds (a range, a level, the team list or what an import left),
// with the bar, the status line and Stop; afterwards Continue when it left work undone.
void frmMain::runImport(const collect::WorkLeft& plan) {
    forgetWorkLeft();
    keptScanWorkBegun(plan);
    const bool teamList = plan.kind == collect::WorkLeft::Kind::Teams;
    collect::ImportTally tally;
    collect::WorkLeft left;
    bool deleteAllEarned = teamList;
    {
        BusyScope busy(*this);
        ImportRun run(*this);
        // Told at once, not from the first team on: the line of the last import is gone.
        progress_.unit =
            teamList ? collect::ImportProgress::Unit::Teams : collect::ImportProgress::Unit::Divisions;
        progress_.total = plan.count();
        showProgressLine();
        collect::ImportContext context{
            teams_, players_, *comm_, vSpecialtyNames_, numbers(), transfers_.get(), maxParallelRequests()};
        // The rows and counts each team adds are painted at the eye's pace, not once per team.
        ImportPainting painting(*this);
        collect::DivisionHooks hooks;
        hooks.progressMaximum = [this] { return pgbProgress->maximum(); };
        hooks.setProgress = [this](int value) { pgbProgress->setValue(value); };
        hooks.showProgress = [this] { pgbProgress->setVisible(true); };
        hooks.teamDone = [&painting] { painting.changed(); };
        hooks.eventPass = HandlePendingEvents;
        hooks.stopRequested = [this] { return closeWhenIdle_ || stopAsked_; };
        // A close drops what is in flight; a Stop keeps what comes within a second.
        hooks.keepArriving = [this] { return !closeWhenIdle_; };
        hooks.enableDeleteAll = [&deleteAllEarned] { deleteAllEarned = true; };
        hooks.progressed = [this](const collect::ImportProgress& progress) {
            progress_ = progress;
            pace_.record(std::chrono::steady_clock::now(), progress.done);
        };
        left = collect::ContinueImport(context, plan, hooks, tally);
        painting.finish();
        // Numbered while the import's controls are still off: a whole country's rows take
        // longer than the window may go without answering, so the numbering lets it answer.
        numberRows(HandlePendingEvents);
    }
    if (deleteAllEarned) cmdDeleteAll->setEnabled(true);
    finishImport(tally);
    keptScanWorkEnded(left);
    // Continue needs a login: the imports are open only while there is one.
    if (!left.empty() && !closeWhenIdle_ && cmdExecute->isEnabled()) {
        workLeft_ = std::move(left);
        cmdContinue->setVisible(true);
    }
}

void frmMain::numberRows(const std::function<void()>& eventPass) {
    // Rows added while the grid was sorted go to their sorted place before they are numbered.
    players_.restoreSortOrder();
    if (eventPass)
        grid::RenumberRows(players_, eventPass);
    else
        grid::RenumberRows(players_);
}

void frmMain::finishImport(const collect::ImportTally& tally) {
    keptScanImportEnded();
#ifdef __GLIBC__
    // What the import's threads built and let go lies between the rows' memory in the
    // allocator's heaps, which keep it until asked: a whole country leaves tens of megabytes.
    malloc_trim(0);
#endif
    if (players_.count() > 0) EndImport(3);
    const QString summary = collect::ImportSummary(tally);
    showStatus(importNote_.isEmpty() ? summary : importNote_ + QLatin1Char(' ') + summary);
    importNote_.clear();
}

void frmMain::EndImport(int state) {
    if (state != 3) return;
    pgbProgress->setVisible(false);
    cmdFilterColumn->setEnabled(true);
    cmdFilterExpression->setEnabled(true);
    txtFilterCondition->setEnabled(true);
    cmdFilter->setEnabled(true);
    cboStats->setEnabled(true);
    // The second column as the chosen mode has it: a mode kept from the last run left it off until now.
    if (cboStats->currentIndex() >= 0)
        cmdFilterColumn2->setEnabled(
            stats::SetStatsMode(cboStats->currentText(), cboStats->currentIndex()).column2Enabled);
}

}  // namespace brantolo::app
