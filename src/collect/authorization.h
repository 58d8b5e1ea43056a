// The OAuth profile's login rules: when to authorize anew, when a stored token is forgotten, and
// forgetting the authorization. The window supplies the browser and the code dialog as hooks.
#pragma once

#include "service/cls_ht_comm.h"
#include "service/oauth_client.h"
#include "service/token_store.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace brantolo::collect {

struct AuthorizationHooks {
    std::function<void()> beginAuthorization;                    // a first authorization starts
    std::function<void(const QUrl&)> openPage;                   // the user's browser
    std::function<std::optional<QString>(const QUrl&)> askCode;  // no value: cancelled
};

struct AuthorizedLoginOutcome {
    bool accepted = false;      // the data client signs with an accepted access token
    bool teamRead = false;      // the own team's details were read: the window applies the login
    QString divisionId;         // the own division id; empty when the team plays in none now
    std::int32_t leagueId = 0;  // the own team's league (country); 0 when the answer names none
    QString loginName;          // the game's login name of the authorized user
    QString problem;            // a short status-bar text; never a key, secret, token or URL
};

// With a stored token: checks it and reads the own team, no browser, no dialog. A token the
// service refuses (HTTP 401 or its error document) is forgotten and the authorization starts
// again, once the service has shown that it still accepts the application. Without one: a
// request token, the page in the browser, the code from the dialog, the access token, stored.
// On success the data client signs with the access token. An exchange stopped meanwhile (a
// close, the dialog's Cancel) ends it as cancelled, with nothing stored. Never throws.
AuthorizedLoginOutcome DoAuthorizedLogin(service::OAuthClient& client, service::TokenStore& store,
                                         service::clsHTComm& comm, const AuthorizationHooks& hooks);

// Ends the stored authorization at the service (also one kept in a file refused for its loose
// permissions) and deletes it here, also when the service cannot be reached or refuses. Returns
// the status-bar text: what was done, and what is left where.
QString ForgetAuthorization(service::OAuthClient& client, service::TokenStore& store);

// Whether the service refused the exchange: HTTP 401, or its error document (errorElement below
// "HattrickData").
bool RefusedAnswer(long status, const QString& body, const QString& errorElement);

struct OwnTeam {
    bool found = false;  // the answer names a team
    QString loginName;
    // The division the team plays in now: empty when it plays in none (an empty LeagueLevelUnit).
    QString divisionId;
    std::int32_t leagueId = 0;  // League/LeagueID of the same team; 0 when it is not there
};
// The user's login name and the division and league of the team whose IsPrimaryClub is True (the
// first team when none is marked) from a team details answer of the current files. Each value is
// the chosen Team element's own: another team's division is never taken for it.
OwnTeam ReadOwnTeam(const QString& answer);

}  // namespace brantolo::collect
