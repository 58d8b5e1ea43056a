// frmMain: the OAuth profile's login and the control that forgets the stored authorization. The
// rules are in the collect layer; these handlers supply the browser and the dialog and apply the
// outcome exactly as a password login's.
#include "app/main_window.h"

#include "app/authorization_dialog.h"
#include "app/busy_scope.h"

#include "collect/authorization.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace brantolo::app {

void frmMain::setUpServiceProfile() {
    if (!oauthProfile()) return;
    // The password login's boxes are not needed: the Username box shows the authorized user.
    txtUsername->setReadOnly(true);
    txtReadOnlyPassword->setEnabled(false);
    cmdLogin->setEnabled(true);
    cmdForgetAuthorization = new QPushButton(tr("&Forget authorization"), StatusBar1);
    cmdForgetAuthorization->setObjectName(QStringLiteral("cmdForgetAuthorization"));
    cmdForgetAuthorization->setAutoDefault(false);
    cmdForgetAuthorization->setFlat(true);
    StatusBar1->addPermanentWidget(cmdForgetAuthorization);
    connect(cmdForgetAuthorization, &QPushButton::clicked, this, &frmMain::cmdForgetAuthorization_Click);
    createCountryList();
    if (settings_) {
        oauth_ = std::make_unique<service::OAuthClient>(session_, settings_->oauth);
        tokens_ = std::make_unique<service::TokenStore>(settings_->oauth.consumerKey);
        tokens_->setStopRequested([this] { return closeWhenIdle_; });
        oauth_->exchange().setStopRequested([this] { return closeWhenIdle_ || authorizationCancelled_; });
    }
}

void frmMain::DoAuthorizedLogin() {
    collect::AuthorizedLoginOutcome outcome;
    {
        BusyScope busy(*this);
        // The dialog of a first authorization comes with its first step, so that its Cancel (or a
        // close of the window) ends whichever step the service is slow to answer.
        authorizationCancelled_ = false;
        std::unique_ptr<AuthorizationDialog> dialog;
        collect::AuthorizationHooks hooks;
        hooks.beginAuthorization = [this, &dialog] {
            dialog = std::make_unique<AuthorizationDialog>(this);
            authorizationDialog_ = dialog.get();
            connect(dialog.get(), &QDialog::rejected, this, [this] { authorizationCancelled_ = true; });
        };
        hooks.openPage = [&dialog](const QUrl& page) {
            dialog->showPage(page);
            QDesktopServices::openUrl(page);
        };
        hooks.askCode = [this, &dialog](const QUrl&) {
            return dialog->waitForCode([this] { return closeWhenIdle_ || authorizationCancelled_; });
        };
        outcome = collect::DoAuthorizedLogin(*oauth_, *tokens_, *comm_, hooks);
    }
    // A close asked for meanwhile ends the window; nothing of the login is applied.
    if (closeWhenIdle_) return;
    showStatus(outcome.problem);
    if (!outcome.accepted || !outcome.teamRead) return;
    txtUsername->setText(outcome.loginName);
    // A team that plays in no division now gives no id, and the login holds all the same.
    if (!outcome.divisionId.isEmpty()) fillOwnDivision(outcome.divisionId);
    ownLeague_ = outcome.leagueId;
    selectOwnLeague();
    enableImports();
    // "Level" kept from the last run was chosen at start without asking for the countries.
    showCountries();
}

void frmMain::cmdForgetAuthorization_Click() {
    if (busy_) return;
    if (!oauth_) {
        showStatus(settings_.error());
        return;
    }
    // The session signed with the forgotten token ends with it.
    if (cmdLogout->isEnabled()) DoLogout();
    QString line;
    {
        BusyScope busy(*this);
        line = collect::ForgetAuthorization(*oauth_, *tokens_);
    }
    showStatus(line);
}

}  // namespace brantolo::app
