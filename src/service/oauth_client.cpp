/*
 * Carries out the token steps of the OAuth sign-in and builds the data requests made with the
 * resulting access token. The token steps share get(), which signs, sends and waits through the
 * client's Exchange and reduces the result to an OAuthReply. TokenOfAnswer reads the pair out of a
 * reply's body, and the caller passes that pair to the next step: request token, approval page,
 * access token. OAuthDataProfile sends nothing itself; it returns signed requests for others to
 * send.
 */
#include "service/oauth_client.h"

#include <QUrlQuery>

#include <cstring>

namespace brantolo::service {

namespace {

// The versions of the current files this program reads, in one place.
struct FileVersion {
    const char* file;
    const char* version;
};
constexpr FileVersion kFileVersions[] = {
    {"teamdetails", "3.7"},  {"leaguedetails", "1.6"}, {"players", "2.8"},
    {"worlddetails", "1.9"}, {"leaguelevels", "1.0"},
};

// Compares the text, not the pointers. A file that file() is to ask for needs its row in
// kFileVersions, or the search falls through to the last return.
const char* versionOf(const char* file) {
    for (const FileVersion& entry : kFileVersions)
        if (std::strcmp(entry.file, file) == 0) return entry.version;
    return "";
}

}  // namespace

OAuthClient::OAuthClient(HttpSession& session, OAuthSettings settings)
    : exchange_(session), settings_(std::move(settings)) {}

OAuthReply OAuthClient::get(const QString& endpoint, const OAuthToken& token,
                            const QList<QPair<QString, QString>>& extra) {
    OAuthReply reply;
    // The slash is added here, so the address in the settings is expected to end without one.
    const QUrl url(settings_.oauthAddress + QLatin1Char('/') + endpoint);
    // Signed for each attempt: every request that reaches the wire has its own nonce and time.
    TransferEngine::Result answer =
        exchange_.send([&] { return SignedRequest(url, consumer(), token, extra); });
    // Set before the early return, so that a caller can tell a stop from a real failure; both
    // leave reached false.
    reply.stopped = answer.failure && answer.failure->stopped();
    if (answer.failure) return reply;
    // Reached does not mean success: the HTTP status is passed on for the caller to judge.
    reply.reached = true;
    reply.status = answer.status;
    reply.body = std::move(answer.text);
    return reply;
}

OAuthReply OAuthClient::RequestToken() {
    // No token exists yet, so the empty one keeps oauth_token out of the signed parameters.
    return get(QStringLiteral("request_token.ashx"), {},
               {{QStringLiteral("oauth_callback"), QStringLiteral("oob")}});
}

QUrl OAuthClient::AuthorizationPage(const QString& requestToken) const {
    QUrl page(settings_.oauthAddress + QLatin1String("/authorize.aspx"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("oauth_token"), requestToken);
    page.setQuery(query);
    return page;
}

// Signed with the request token's secret too, so the caller must keep the whole pair until the
// user has brought the verifier.
OAuthReply OAuthClient::AccessToken(const OAuthToken& requestToken, const QString& verifier) {
    return get(QStringLiteral("access_token.ashx"), requestToken,
               {{QStringLiteral("oauth_verifier"), verifier}});
}

OAuthReply OAuthClient::CheckToken(const OAuthToken& accessToken) {
    return get(QStringLiteral("check_token.ashx"), accessToken, {});
}

OAuthReply OAuthClient::InvalidateToken(const OAuthToken& accessToken) {
    return get(QStringLiteral("invalidate_token.ashx"), accessToken, {});
}

std::optional<OAuthToken> OAuthClient::TokenOfAnswer(const QString& body) {
    // Trimmed so that a line end after the body does not become part of the last value:
    // "oauth_token=a%2Fb&oauth_token_secret=c\n" gives "a/b" and "c".
    const QUrlQuery form(body.trimmed());
    OAuthToken token{form.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyDecoded),
                     form.queryItemValue(QStringLiteral("oauth_token_secret"), QUrl::FullyDecoded)};
    // A missing item reads as empty, so a body that is not a token answer, such as an error page,
    // ends here.
    if (token.token.isEmpty() || token.secret.isEmpty()) return std::nullopt;
    return token;
}

OAuthDataProfile::OAuthDataProfile(OAuthSettings settings, OAuthToken accessToken)
    : settings_(std::move(settings)), token_(std::move(accessToken)) {}

// Without a parameter name the value is ignored. For example, ("players", "teamID", 5) gives
// file=players&version=2.8&teamID=5. The query is set before signing because the signature covers
// it.
DataRequest OAuthDataProfile::file(const char* name, const char* parameter, std::int32_t value) const {
    QUrl url(settings_.dataAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("file"), QLatin1String(name));
    query.addQueryItem(QStringLiteral("version"), QLatin1String(versionOf(name)));
    if (parameter) query.addQueryItem(QLatin1String(parameter), QString::number(value));
    url.setQuery(query);
    return SignedRequest(url, {settings_.consumerKey, settings_.consumerSecret}, token_);
}

DataRequest OAuthDataProfile::TeamDetailsRequest() const {
    return file("teamdetails");
}

DataRequest OAuthDataProfile::DivisionDetailsRequest(std::int32_t npDivisionID) const {
    return file("leaguedetails", "leagueLevelUnitID", npDivisionID);
}

DataRequest OAuthDataProfile::PlayersRequest(std::int32_t npTeamID) const {
    return file("players", "teamID", npTeamID);
}

std::optional<DataRequest> OAuthDataProfile::WorldDetailsRequest() const {
    return file("worlddetails");
}

std::optional<DataRequest> OAuthDataProfile::LeagueLevelsRequest(std::int32_t leagueId) const {
    return file("leaguelevels", "LeagueID", leagueId);
}

const AnswerShape& OAuthDataProfile::Answers() const {
    // Built on the first call and shared by all profiles, so the returned reference outlives them.
    // The values are matched by position to AnswerShape's members and must keep their order.
    static const AnswerShape shape{
        {QStringLiteral("FirstName"), QStringLiteral("NickName"), QStringLiteral("LastName")},
        {{8, QStringLiteral("Support")}},
        QStringLiteral("ErrorCode"),
        QStringLiteral("League"),
        {QStringLiteral("LeagueID"), QStringLiteral("LeagueName"), QStringLiteral("NumberOfLevels"),
         QStringLiteral("ActiveTeams")},
        QStringLiteral("Country"),
        {QStringLiteral("LeagueLevel"), QStringLiteral("NrOfLeagueLevelUnits"),
         QStringLiteral("LeagueLevelUnitIdList")},
        true};
    return shape;
}

}  // namespace brantolo::service
