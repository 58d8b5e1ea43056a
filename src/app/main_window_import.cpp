// frmMain: the login frame and the two imports (a division or a range of them, the team list).
// The work is done by the collect layer; these handlers read the controls, keep the controls that
// could start another import switched off while one runs, and apply the outcome.
#include "app/main_window.h"

#include "app/busy_scope.h"
#include "app/repaint_pacer.h"

#include "collect/division_import.h"
#include "collect/import_tally.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"
#include "collect/team_list.h"
#include "grid/sorting.h"
#include "stats/stats_mode.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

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
        showStatus(settings_.reason());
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
    showStatus(outcome.division.reason());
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
    if (busy_) return;
    if (levelChosen()) return addLevels();
    // Every id is read before the first download, so a text that is not understood imports nothing.
    const std::optional<collect::IdRange> range = collect::ParseDivisionIds(txtDivisionID->text(), numbers());
    if (!range) {
        showStatus(
            QStringLiteral("The division id could not be read: type one id, or two ids joined by \"-\"."));
        return;
    }
    importDivisions(collect::DivisionIds(*range));
}

// The divisions one after another through the pipeline, as a range or a level is imported.
void frmMain::importDivisions(const collect::DivisionIds& divisions) {
    const grid::NumberSettings settings = numbers();
    collect::ImportTally tally;
    bool deleteAllEarned = false;
    {
        BusyScope busy(*this);
        collect::ImportContext context{
            teams_, players_, *comm_, vSpecialtyNames_, settings, transfers_.get(), maxParallelRequests()};
        // The rows and counts each team adds are painted at the eye's pace, not once per team.
        ImportPainting painting(*this);
        collect::DivisionHooks hooks;
        hooks.progressMaximum = [this] { return pgbProgress->maximum(); };
        hooks.setProgress = [this](int value) { pgbProgress->setValue(value); };
        hooks.showProgress = [this] { pgbProgress->setVisible(true); };
        hooks.teamDone = [&painting] { painting.changed(); };
        hooks.processEvents = [] { QCoreApplication::processEvents(); };
        hooks.stopRequested = [this] { return closeWhenIdle_; };
        hooks.enableDeleteAll = [&deleteAllEarned] { deleteAllEarned = true; };
        collect::AddDivisions(context, divisions, hooks, tally);
        painting.finish();
    }
    if (deleteAllEarned) cmdDeleteAll->setEnabled(true);
    finishImport(tally);
}

void frmMain::cmdTeamlist_Click() {
    if (busy_) return;
    collect::ImportTally tally;
    const Result<std::vector<collect::TeamListEntry>> entries = collect::ReadTeamList(places_);
    if (entries) {
        BusyScope busy(*this);
        collect::ImportContext context{
            teams_, players_, *comm_, vSpecialtyNames_, numbers(), transfers_.get(), maxParallelRequests()};
        // Paced as the division imports are: the rows and counts show while the list is imported.
        ImportPainting painting(*this);
        collect::AddTeamlist(
            context, *entries, tally, [this] { return closeWhenIdle_; }, [&painting] { painting.changed(); });
        painting.finish();
    }
    cmdDeleteAll->setEnabled(true);
    finishImport(tally);
    if (!entries) showStatus(entries.reason());
}

void frmMain::finishImport(const collect::ImportTally& tally) {
    // Rows added while the grid was sorted go to their sorted place before they are numbered.
    players_.restoreSortOrder();
    grid::RenumberRows(players_);
    if (players_.count() > 0) EndImport(3);
    showStatus(collect::ImportSummary(tally));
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
