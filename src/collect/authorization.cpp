/*
 * Logs the manager in with an OAuth token and, on request, ends that authorization again. A login
 * loads the stored token and has the service check it; only when there is none, or the service
 * refuses it, does it go through request token, web page, code and access token. The token that
 * results goes into comm's data profile, through which the team details are then fetched and read.
 * Forgetting tells the service first and then clears the store. Both report their outcome as
 * translated sentences, and both depend on telling an unreached service, a refusal and an unusable
 * answer apart.
 */
#include "collect/authorization.h"

#include "collect/import_tally.h"
#include "service/element_table.h"
#include "service/service_error.h"
#include "service/service_refusal.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace brantolo::collect {

namespace {

// Translated at each call, so the words follow the translators installed at that moment.
QString unreachable() {
    return QCoreApplication::translate("Authorization", "Could not reach the game service.");
}

QString cancelled() {
    return QCoreApplication::translate("Authorization", "The authorization was cancelled.");
}

QString unusable() {
    return QCoreApplication::translate("Authorization",
                                       "The game service gave no usable answer to the authorization.");
}

// The error document of the token endpoints is the data endpoint's.
const QString kErrorElement = QStringLiteral("ErrorCode");

}  // namespace

// A 401 settles it without a look at the body. Otherwise the body decides, whatever the status: a
// 200 that carries the error element is a refusal too.
bool RefusedAnswer(long status, const QString& body, const QString& errorElement) {
    if (status == 401) return true;
    try {
        return service::GetElements(body, QStringLiteral("HattrickData"), {errorElement}).rows() > 0;
    } catch (const service::ServiceError&) {
        // A body that cannot be read as such a document is not a refusal by itself; callers go on
        // to test the status, the token or the team in it.
        return false;
    }
}

// Goes through the XML once, with path as the stack of open elements. All teams are gathered
// before one is chosen, since the primary one need not come first.
OwnTeam ReadOwnTeam(const QString& answer) {
    // Each team's values from its own Team element: IsPrimaryClub and LeagueLevelUnitID right
    // below it, LeagueID in its League, LeagueLevelUnitID in its LeagueLevelUnit (which is empty
    // for a team that plays in no division now).
    struct TeamValues {
        QString primary;
        QString division;
        QString league;
    };
    std::vector<TeamValues> teams;
    OwnTeam own;
    QXmlStreamReader xml(answer);
    QStringList path;       // the open elements
    qsizetype dataAt = -1;  // HattrickData's place in path
    qsizetype teamAt = -1;  // the open Team's place in path
    // To be called right after an element was pushed. The reader consumes the matching end tag, so
    // the loop never sees it; a name left in path would put every later depth off by one.
    const auto text = [&] {
        path.removeLast();  // readElementText reads up to the element's end
        return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // path still holds the element that is ending, so its place is size - 1; both marks
            // must be compared before the pop. Nothing after HattrickData's end is read.
            if (teamAt == path.size() - 1) teamAt = -1;
            if (dataAt == path.size() - 1) break;
            path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        path << name;
        if (dataAt < 0) {
            if (name == QLatin1String("HattrickData")) dataAt = path.size() - 1;
            continue;
        }
        // Outside a team only two names matter: Team opens a new entry, and the first Loginname
        // with text is kept.
        if (teamAt < 0) {
            if (name == QLatin1String("Team")) {
                teamAt = path.size() - 1;
                teams.emplace_back();
            } else if (name == QLatin1String("Loginname") && own.loginName.isEmpty()) {
                own.loginName = text();
            }
            continue;
        }
        TeamValues& team = teams.back();
        // In HattrickData/Team/League/LeagueID, teamAt is 1 and LeagueID's place is 3, so depth is
        // 2 and parent is League. A Team nested inside a team opens no entry of its own, because
        // teamAt is already set.
        const qsizetype depth = path.size() - 1 - teamAt;
        const QString& parent = path[path.size() - 2];
        if (depth == 1 && name == QLatin1String("IsPrimaryClub"))
            team.primary = text();
        else if ((depth == 1 || (depth == 2 && parent == QLatin1String("LeagueLevelUnit"))) &&
                 name == QLatin1String("LeagueLevelUnitID"))
            team.division = text();
        else if (depth == 2 && parent == QLatin1String("League") && name == QLatin1String("LeagueID"))
            team.league = text();
    }
    // XML that breaks off sets the reader's error, so the answer is rejected even when complete
    // teams came before the break.
    if (xml.hasError() || teams.empty()) return {false, own.loginName, {}, 0};
    // Only the exact text "True" marks the primary club; when no team has it, the first one in the
    // answer is taken.
    const auto chosen = std::find_if(teams.begin(), teams.end(),
                                     [](const TeamValues& t) { return t.primary == QLatin1String("True"); });
    const TeamValues& team = chosen != teams.end() ? *chosen : teams.front();
    own.found = true;
    own.divisionId = team.division;
    // Missing or non-numeric text becomes 0.
    own.leagueId = team.league.toInt();
    return own;
}

// The text of an exchange that gave no answer: a stop is the user's, anything else the network's.
QString noAnswer(const service::OAuthReply& reply) {
    return reply.stopped ? cancelled() : unreachable();
}

AuthorizedLoginOutcome DoAuthorizedLogin(service::OAuthClient& client, service::TokenStore& store,
                                         service::clsHTComm& comm, const AuthorizationHooks& hooks) {
    AuthorizedLoginOutcome outcome;
    const Result<std::optional<service::OAuthToken>> loaded = store.load();
    // A store that fails to load ends the login; it is not treated as an empty store, which would
    // start a new authorization.
    if (!loaded) {
        outcome.problem = loaded.error();
        return outcome;
    }
    std::optional<service::OAuthToken> access = *loaded;
    bool refusedToken = false;
    if (access) {
        const service::OAuthReply check = client.CheckToken(*access);
        if (!check.reached) {
            outcome.problem = noAnswer(check);
            return outcome;
        }
        // Only the service's word that the token is no good (401, or the error documents of a
        // login or an authorization refused) forgets it; anything else is told by its meaning
        // and the token kept for the next login.
        const std::optional<service::ServiceRefusal> refusal = service::ReadServiceRefusal(check.body);
        // No refusal and a refusal without a code both give -1; refusal itself tells them apart
        // further down.
        const int code = refusal ? refusal->code.value_or(-1) : -1;
        // The order of the tests below matters. Maintenance is also a refusal and 503 is also not
        // 200, so the narrower case comes first. A 401 skips them all and leads to a new
        // authorization, while a 500 without an error document ends as unusable.
        refusedToken = check.status == 401 || code == service::ServiceRefusal::kNotAuthenticated ||
                       code == service::ServiceRefusal::kNotAuthorized;
        if (!refusedToken && code == service::ServiceRefusal::kMaintenance) {
            outcome.problem = QCoreApplication::translate(
                "Authorization", "The game's service is down for maintenance. Try again later.");
            return outcome;
        }
        if (!refusedToken && refusal) {
            outcome.problem = QCoreApplication::translate(
                                  "Authorization", "The game service refused to check the authorization: %1.")
                                  .arg(RefusalWords(*refusal));
            return outcome;
        }
        if (!refusedToken && check.status == 503) {
            outcome.problem = QCoreApplication::translate(
                "Authorization", "The game's service is not answering. Try again later.");
            return outcome;
        }
        if (!refusedToken && check.status != 200) {
            outcome.problem = unusable();
            return outcome;
        }
    }

    // Holds a failed save until the end: the new token still works for this run, so the login goes
    // on and the problem is only reported.
    QString storeProblem;
    if (!access || refusedToken) {
        if (hooks.beginAuthorization) hooks.beginAuthorization();
        const service::OAuthReply request = client.RequestToken();
        if (!request.reached) {
            outcome.problem = noAnswer(request);
            return outcome;
        }
        // A refusal here is the application's (key, secret, signature or clock): a stored token
        // is kept, since the service has not said anything about it.
        if (RefusedAnswer(request.status, request.body, kErrorElement)) {
            outcome.problem = QCoreApplication::translate(
                "Authorization",
                "The game service refused the application's authorization request: check the consumer key "
                "and secret, and the computer's clock.");
            return outcome;
        }
        // The body is searched for a token only under status 200; any other status counts as no
        // token.
        const std::optional<service::OAuthToken> requestToken =
            request.status == 200 ? service::OAuthClient::TokenOfAnswer(request.body) : std::nullopt;
        if (!requestToken) {
            outcome.problem = unusable();
            return outcome;
        }
        // The refused token is dropped only once a request token is in hand, so each earlier
        // return leaves it stored for the next login. A cancel from here on does not bring it
        // back.
        if (refusedToken) store.forget();
        access.reset();

        const QUrl page = client.AuthorizationPage(requestToken->token);
        if (hooks.openPage) hooks.openPage(page);
        // Without an askCode hook there is no code, and the login ends as cancelled, just as with
        // a code of nothing but spaces.
        const std::optional<QString> code = hooks.askCode ? hooks.askCode(page) : std::nullopt;
        if (!code || code->trimmed().isEmpty()) {
            outcome.problem = cancelled();
            return outcome;
        }
        const service::OAuthReply exchange = client.AccessToken(*requestToken, code->trimmed());
        if (!exchange.reached) {
            outcome.problem = noAnswer(exchange);
            return outcome;
        }
        // The same test as for the request token, but here a refusal concerns the code the user
        // entered.
        if (RefusedAnswer(exchange.status, exchange.body, kErrorElement)) {
            outcome.problem =
                QCoreApplication::translate("Authorization", "The game service refused the code.");
            return outcome;
        }
        access = exchange.status == 200 ? service::OAuthClient::TokenOfAnswer(exchange.body) : std::nullopt;
        if (!access) {
            outcome.problem = unusable();
            return outcome;
        }
        // error() is empty after a successful save, so storeProblem then stays empty.
        storeProblem = store.save(*access).error();
    }

    // access always holds a token here: the stored one that passed its check, or the one just
    // obtained. The profile must be set before GetTeamDetails, which is to use it.
    comm.UseProfile(std::make_unique<service::OAuthDataProfile>(client.settings(), *access));
    // The login counts from here on. What fails below changes only the problem text and leaves
    // teamRead unset.
    outcome.accepted = true;
    outcome.problem = storeProblem;
    const QString unreadable =
        QCoreApplication::translate("Authorization", "Logged in, but your team's details could not be read.");
    try {
        const QString answer = comm.GetTeamDetails();
        // lastStatus() belongs to the latest exchange, so it is read only after GetTeamDetails has
        // returned.
        if (RefusedAnswer(comm.exchange().lastStatus(), answer, comm.Answers().errorElement)) {
            outcome.problem = unreadable;
            return outcome;
        }
        const OwnTeam own = ReadOwnTeam(answer);
        if (!own.found) {
            outcome.problem = unreadable;
            return outcome;
        }
        outcome.teamRead = true;
        outcome.loginName = own.loginName;
        outcome.leagueId = own.leagueId;
        outcome.divisionId = own.divisionId;
        // A team between divisions is still the manager's: the login holds, only no id is given.
        if (own.divisionId.isEmpty() && storeProblem.isEmpty())
            outcome.problem = QCoreApplication::translate(
                "Authorization",
                "Logged in. Your team plays in no division at the moment, so no division id was "
                "filled in.");
    } catch (const service::ServiceError&) {
        outcome.problem = unreadable;
    }
    return outcome;
}

QString ForgetAuthorization(service::OAuthClient& client, service::TokenStore& store) {
    // What the service was told; the store's part comes after.
    enum class Ended { NoToken, Unread, Ended, Unreachable, Refused, Unusable };
    const Result<std::optional<service::OAuthToken>> loaded =
        store.load(service::TokenStore::Purpose::Forget);
    // Ended is only assumed for a loaded token; the reply below may turn it into one of the
    // failures.
    Ended ended = !loaded ? Ended::Unread : *loaded ? Ended::Ended : Ended::NoToken;
    if (ended == Ended::Ended) {
        const service::OAuthReply reply = client.InvalidateToken(**loaded);
        // A 401 is also not 200, so the refusal is tested before the status: 401 gives Refused, a
        // 500 without an error document Unusable.
        if (!reply.reached)
            ended = Ended::Unreachable;
        else if (RefusedAnswer(reply.status, reply.body, kErrorElement))
            ended = Ended::Refused;
        else if (reply.status != 200)
            ended = Ended::Unusable;
    }
    // Done whatever the service said, and even when the token was missing or unreadable, so the
    // local copy does not depend on the network.
    const Result<void> forgotten = store.forget();
    const QString withdraw = QCoreApplication::translate(
        "Authorization", "withdraw Brantolo's access on the game's site to end it there.");
    if (forgotten) {
        // Each case returns, so the code after this block runs only when the store could not
        // forget.
        switch (ended) {
            case Ended::NoToken:
                return QCoreApplication::translate(
                    "Authorization", "No authorization was stored; there was nothing to forget.");
            case Ended::Ended:
                return QCoreApplication::translate("Authorization", "The authorization was forgotten.");
            case Ended::Unreachable:
                return QCoreApplication::translate(
                    "Authorization",
                    "The authorization was deleted here; the game service could not be reached to end it "
                    "there.");
            case Ended::Refused:
                return QCoreApplication::translate(
                           "Authorization",
                           "The authorization was deleted here, but the game service refused to end it: ") +
                       withdraw;
            case Ended::Unusable:
                return QCoreApplication::translate(
                           "Authorization",
                           "The authorization was deleted here, but the game service gave no usable "
                           "answer to ending it: ") +
                       withdraw;
            case Ended::Unread:
                return QCoreApplication::translate(
                    "Authorization",
                    "The stored authorization could not be read, so the game service was not told "
                    "to end it; it was deleted here.");
        }
    }
    // The service's part comes first and the store's reason is appended, which is why each
    // sentence ends in a space. With no token stored it stays empty and the reason stands alone.
    QString serviceLine;
    switch (ended) {
        case Ended::NoToken:
            break;
        case Ended::Ended:
            serviceLine =
                QCoreApplication::translate("Authorization", "The game service ended the authorization. ");
            break;
        case Ended::Unreachable:
            serviceLine = QCoreApplication::translate(
                "Authorization", "The game service could not be reached to end the authorization. ");
            break;
        case Ended::Refused:
            serviceLine = QCoreApplication::translate("Authorization",
                                                      "The game service refused to end the authorization. ");
            break;
        case Ended::Unusable:
            serviceLine = QCoreApplication::translate(
                "Authorization", "The game service gave no usable answer to ending the authorization. ");
            break;
        case Ended::Unread:
            serviceLine = QCoreApplication::translate(
                "Authorization",
                "The stored authorization could not be read, so the game service was not told to "
                "end it. ");
            break;
    }
    return serviceLine + forgotten.error();
}

}  // namespace brantolo::collect
