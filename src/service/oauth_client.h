// The OAuth profile's exchanges: the four token endpoints (request, access, check, invalidate),
// the authorization page's address, and the signed data requests of the current files.
#pragma once

#include "service/data_profile.h"
#include "service/exchange.h"
#include "service/http_session.h"
#include "service/oauth_signing.h"
#include "service/service_settings.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace brantolo::service {

// One exchange's result: reached is false when no answer came (the status is then 0); stopped
// when it was dropped for a stop asked for (a close, the dialog's Cancel).
struct OAuthReply {
    bool reached = false;
    bool stopped = false;
    long status = 0;
    QString body;
};

class OAuthClient final {
public:
    OAuthClient(HttpSession& session, OAuthSettings settings);
    OAuthClient(const OAuthClient&) = delete;
    OAuthClient& operator=(const OAuthClient&) = delete;

    OAuthConsumer consumer() const { return {settings_.consumerKey, settings_.consumerSecret}; }
    const OAuthSettings& settings() const { return settings_; }

    // A request token for the out-of-band flow (oauth_callback=oob).
    OAuthReply RequestToken();
    // The page where the user approves the request token.
    QUrl AuthorizationPage(const QString& requestToken) const;
    OAuthReply AccessToken(const OAuthToken& requestToken, const QString& verifier);
    OAuthReply CheckToken(const OAuthToken& accessToken);
    OAuthReply InvalidateToken(const OAuthToken& accessToken);

    // The token and secret of a request or access token answer (a form-encoded body).
    static std::optional<OAuthToken> TokenOfAnswer(const QString& body);

    // The four steps' exchanges, waited for in the event loop; their limits and stop.
    Exchange& exchange() { return exchange_; }

private:
    OAuthReply get(const QString& endpoint, const OAuthToken& token,
                   const QList<QPair<QString, QString>>& extra);

    Exchange exchange_;
    OAuthSettings settings_;
};

// The current files through the one signed data endpoint, signed with an access token.
class OAuthDataProfile final : public DataProfile {
public:
    OAuthDataProfile(OAuthSettings settings, OAuthToken accessToken);
    DataRequest TeamDetailsRequest() const override;
    DataRequest DivisionDetailsRequest(std::int32_t npDivisionID) const override;
    DataRequest PlayersRequest(std::int32_t npTeamID) const override;
    std::optional<DataRequest> WorldDetailsRequest() const override;
    std::optional<DataRequest> LeagueLevelsRequest(std::int32_t leagueId) const override;
    const AnswerShape& Answers() const override;

private:
    DataRequest file(const char* name, const char* parameter = nullptr, std::int32_t value = 0) const;

    OAuthSettings settings_;
    OAuthToken token_;
};

}  // namespace brantolo::service
