#include "collect/authorization.h"

#include "service/element_table.h"
#include "service/service_error.h"

namespace brantolo::collect {

namespace {

const QString kUnreachable = QStringLiteral("Could not reach the game service.");
const QString kUnusable = QStringLiteral("The game service gave no usable answer to the authorization.");

// The error document of the token endpoints is the data endpoint's.
const QString kErrorElement = QStringLiteral("ErrorCode");

}  // namespace

bool RefusedAnswer(long status, const QString& body, const QString& errorElement) {
    if (status == 401) return true;
    try {
        return service::GetElements(body, QStringLiteral("HattrickData"), {errorElement}).rows() > 0;
    } catch (const service::ServiceError&) {
        return false;
    }
}

OwnTeam ReadOwnTeam(const QString& answer) {
    OwnTeam own;
    try {
        const service::ElementTable user =
            service::GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("Loginname")});
        if (user.rows() > 0) own.loginName = user.cell(1, 1);
        const service::ElementTable units = service::GetElements(answer, QStringLiteral("HattrickData"),
                                                                 {QStringLiteral("LeagueLevelUnitID")});
        if (units.rows() == 0) return own;
        // Every team has one mark and one division; the i-th mark belongs to the i-th division.
        const service::ElementTable marks =
            service::GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("IsPrimaryClub")});
        int chosen = 1;
        if (marks.rows() == units.rows()) {
            for (int i = 1; i <= marks.rows(); ++i) {
                if (marks.cell(i, 1) == QLatin1String("True")) {
                    chosen = i;
                    break;
                }
            }
        }
        own.divisionId = units.cell(chosen, 1);
        // Every team plays in one league; an answer that pairs them otherwise names none.
        const service::ElementTable leagues =
            service::GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("LeagueID")});
        if (leagues.rows() == units.rows()) own.leagueId = leagues.cell(chosen, 1).trimmed().toInt();
    } catch (const service::ServiceError&) {
        own.divisionId.reset();
    }
    return own;
}

AuthorizedLoginOutcome DoAuthorizedLogin(service::OAuthClient& client, service::TokenStore& store,
                                         service::clsHTComm& comm, const AuthorizationHooks& hooks) {
    AuthorizedLoginOutcome outcome;
    const service::TokenStore::Loaded loaded = store.load();
    if (!loaded.problem.isEmpty()) {
        outcome.problem = loaded.problem;
        return outcome;
    }
    std::optional<service::OAuthToken> access = loaded.token;
    bool refusedToken = false;
    if (access) {
        const service::OAuthReply check = client.CheckToken(*access);
        if (!check.reached) {
            outcome.problem = kUnreachable;
            return outcome;
        }
        refusedToken = RefusedAnswer(check.status, check.body, kErrorElement);
        if (!refusedToken && check.status != 200) {
            outcome.problem = kUnusable;
            return outcome;
        }
    }

    QString storeProblem;
    if (!access || refusedToken) {
        const service::OAuthReply request = client.RequestToken();
        if (!request.reached) {
            outcome.problem = kUnreachable;
            return outcome;
        }
        // A refusal here is the application's (key, secret, signature or clock): a stored token
        // is kept, since the service has not said anything about it.
        if (RefusedAnswer(request.status, request.body, kErrorElement)) {
            outcome.problem = QStringLiteral(
                "The game service refused the application's authorization request: check the consumer key "
                "and secret, and the computer's clock.");
            return outcome;
        }
        const std::optional<service::OAuthToken> requestToken =
            request.status == 200 ? service::OAuthClient::TokenOfAnswer(request.body) : std::nullopt;
        if (!requestToken) {
            outcome.problem = kUnusable;
            return outcome;
        }
        if (refusedToken) store.forget();
        access.reset();

        const QUrl page = client.AuthorizationPage(requestToken->token);
        if (hooks.openPage) hooks.openPage(page);
        const std::optional<QString> code = hooks.askCode ? hooks.askCode(page) : std::nullopt;
        if (!code || code->trimmed().isEmpty()) {
            outcome.problem = QStringLiteral("The authorization was cancelled.");
            return outcome;
        }
        const service::OAuthReply exchange = client.AccessToken(*requestToken, code->trimmed());
        if (!exchange.reached) {
            outcome.problem = kUnreachable;
            return outcome;
        }
        if (RefusedAnswer(exchange.status, exchange.body, kErrorElement)) {
            outcome.problem = QStringLiteral("The game service refused the code.");
            return outcome;
        }
        access = exchange.status == 200 ? service::OAuthClient::TokenOfAnswer(exchange.body) : std::nullopt;
        if (!access) {
            outcome.problem = kUnusable;
            return outcome;
        }
        storeProblem = store.save(*access);
    }

    comm.UseProfile(std::make_unique<service::OAuthDataProfile>(client.settings(), *access));
    outcome.accepted = true;
    outcome.problem = storeProblem;
    const QString unreadable = QStringLiteral("Logged in, but your team's details could not be read.");
    try {
        const QString answer = comm.GetTeamDetails();
        if (RefusedAnswer(comm.request().lastStatus(), answer, comm.Answers().errorElement)) {
            outcome.problem = unreadable;
            return outcome;
        }
        const OwnTeam own = ReadOwnTeam(answer);
        outcome.loginName = own.loginName;
        outcome.leagueId = own.leagueId;
        if (own.divisionId)
            outcome.divisionId = *own.divisionId;
        else
            outcome.problem = unreadable;
    } catch (const service::ServiceError&) {
        outcome.problem = unreadable;
    }
    return outcome;
}

QString ForgetAuthorization(service::OAuthClient& client, service::TokenStore& store) {
    const service::TokenStore::Loaded loaded = store.load();
    bool reached = true;
    if (loaded.token) reached = client.InvalidateToken(*loaded.token).reached;
    const QString problem = store.forget();
    if (!problem.isEmpty()) return problem;
    if (!reached)
        return QStringLiteral(
            "The authorization was deleted here; the game service could not be reached to end it there.");
    return QStringLiteral("The authorization was forgotten.");
}

}  // namespace brantolo::collect
