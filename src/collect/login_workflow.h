// The login workflow behind the login frame: when the login button may be pressed, logging in
// through the login client and reading the user's own division, and logging out. The window
// applies the outcome to its controls.
#pragma once

#include "service/chattrick.h"
#include "service/cls_ht_comm.h"

#include <QString>

namespace brantolo {

// Both boxes hold some text; blanks count as text.
bool LoginButtonEnabled(const QString& user, const QString& password);
// The same for a profile: the OAuth profile needs neither box.
bool LoginButtonEnabled(ServiceProtocol protocol, const QString& user, const QString& password);

struct LoginOutcome {
    bool accepted = false;  // the service accepted the login
    QString divisionId;     // the own division id; empty: the window changes no control
    QString problem;        // a short status-bar text, empty when there is nothing to tell
};

// Logs in, hands the recommended server to the data client whatever the outcome, and reads the
// own team's division id. Never throws; the problem text never holds a password, key or URL.
LoginOutcome DoLogin(CHattrick& hattrick, clsHTComm& comm, const QString& user, const QString& password);

// Sends the logout; the result of CHattrick::Logout (true even when the service was not reached).
bool DoLogout(CHattrick& hattrick, const QString& user, const QString& password);

}  // namespace brantolo
