// The login workflow behind the login frame: when the login button may be pressed, logging in
// through the login client and reading the user's own division, and logging out. The window
// applies the outcome to its controls.
#pragma once

#include "base/result.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"

#include <QString>

namespace brantolo::collect {

// Both boxes hold some text; blanks count as text.
bool LoginButtonEnabled(const QString& user, const QString& password);
// The same for a profile: the OAuth profile needs neither box.
bool LoginButtonEnabled(service::ServiceProtocol protocol, const QString& user, const QString& password);

struct LoginOutcome {
    bool accepted = false;  // the service accepted the login
    // The own division id (empty: the window changes no control), or a short status-bar text
    // that tells why there is none.
    Result<QString> division = QString();
};

// Logs in, hands the recommended server to the data client whatever the outcome, and reads the
// own team's division id. Never throws; the reason never holds a password, key or URL.
LoginOutcome DoLogin(service::CHattrick& hattrick, service::clsHTComm& comm, const QString& user,
                     const QString& password);

// Sends the logout; the result of CHattrick::Logout (true even when the service was not reached).
bool DoLogout(service::CHattrick& hattrick, const QString& user, const QString& password);

}  // namespace brantolo::collect
