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

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace brantolo {

QString frmMain::ConvertTeamName(const QString& name) {
    return ::brantolo::ConvertTeamName(name);
}

void frmMain::LoginButtonRule() {
    // While a login or an import runs the button stays off; the rule is applied when it ends.
    if (busy_) {
        loginRulePending_ = true;
        return;
    }
    cmdLogin->setEnabled(LoginButtonEnabled(txtUsername->text(), txtReadOnlyPassword->text()));
}

void frmMain::DoLogin() {
    if (busy_) return;
    if (!settings_.settings) {
        tell(settings_.problem);
        return;
    }
    LoginOutcome outcome;
    {
        BusyScope busy(*this);
        outcome = ::brantolo::DoLogin(*hattrick_, *comm_, txtUsername->text(), txtReadOnlyPassword->text());
    }
    tell(outcome.problem);
    if (!outcome.accepted || outcome.divisionId.isEmpty()) return;
    txtDivisionID->setText(outcome.divisionId);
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
        loggedOut = ::brantolo::DoLogout(*hattrick_, txtUsername->text(), txtReadOnlyPassword->text());
    }
    if (!loggedOut) return;
    txtUsername->setEnabled(true);
    txtReadOnlyPassword->setEnabled(true);
    cmdLogin->setEnabled(true);
    cmdLogout->setEnabled(false);
    cmdExecute->setEnabled(false);
    cmdTeamlist->setEnabled(false);
    cmdFilter->setEnabled(false);
    tell(QString());
}

void frmMain::cmdExecute_Click() {
    if (busy_) return;
    const NumberSettings settings = numbers();
    // Every id is read before the first download, so a text that is not understood imports nothing.
    const std::optional<IdRange> range = ParseDivisionIds(txtDivisionID->text(), settings);
    if (!range) {
        tell(QStringLiteral("The division id could not be read: type one id, or two ids joined by \"-\"."));
        return;
    }

    ImportTally tally;
    bool deleteAllEarned = false;
    {
        BusyScope busy(*this);
        ImportContext context{teams_, players_, *comm_, vSpecialtyNames_, settings};
        int playersBefore = players_.count();
        // The rows and counts each team adds are painted at the eye's pace, not once per team.
        RepaintPacer paint(
            [this, &playersBefore] {
                updateHeaderCounts(players_.count() != playersBefore);
                playersBefore = players_.count();
            },
            [this] {
                return QList<QWidget*>{lvwPlayers, lvwTeams, pgbProgress};
            });
        DivisionHooks hooks;
        hooks.progressMaximum = [this] { return pgbProgress->maximum(); };
        hooks.setProgress = [this](int value) { pgbProgress->setValue(value); };
        hooks.showProgress = [this] { pgbProgress->setVisible(true); };
        hooks.teamDone = [&paint] { paint.changed(); };
        hooks.processEvents = [] { QCoreApplication::processEvents(); };
        hooks.stopRequested = [this] { return closeWhenIdle_; };
        hooks.enableDeleteAll = [&deleteAllEarned] { deleteAllEarned = true; };
        AddDivisionRange(context, *range, hooks, tally);
        paint.finish();
    }
    if (deleteAllEarned) cmdDeleteAll->setEnabled(true);
    finishImport(tally);
}

void frmMain::cmdTeamlist_Click() {
    if (busy_) return;
    ImportTally tally;
    const std::optional<std::vector<TeamListEntry>> entries = ReadTeamListFile(TeamListPath());
    if (entries) {
        BusyScope busy(*this);
        ImportContext context{teams_, players_, *comm_, vSpecialtyNames_, numbers()};
        const int playersBefore = players_.count();
        AddTeamlist(context, *entries, tally);
        updateHeaderCounts(players_.count() != playersBefore);
    }
    cmdDeleteAll->setEnabled(true);
    finishImport(tally);
    if (!entries) tell(QStringLiteral("The team list teamlist.txt beside the program could not be read."));
}

void frmMain::finishImport(const ImportTally& tally) {
    // Rows added while the grid was sorted go to their sorted place before they are numbered.
    players_.restoreSortOrder();
    RenumberRows(players_);
    if (players_.count() > 0) EndImport(3);
    tell(ImportSummary(tally));
}

void frmMain::EndImport(int state) {
    if (state != 3) return;
    pgbProgress->setVisible(false);
    cmdFilterColumn->setEnabled(true);
    cmdFilterExpression->setEnabled(true);
    txtFilterCondition->setEnabled(true);
    cmdFilter->setEnabled(true);
    cboStats->setEnabled(true);
}

}  // namespace brantolo
