// CHattrick: the login client. Finds the server the service recommends and logs the user in and
// out with the user name, the read-only password and the application's credentials. Every
// failure is caught where it happens and becomes a false or empty result; an exchange stopped
// by a close is one too, and sends nothing after it.
#pragma once

#include "service/element_table.h"
#include "service/exchange.h"
#include "service/http_session.h"
#include "service/service_settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace brantolo::service {

class CHattrick final {
public:
    CHattrick(HttpSession& session, ServiceSettings settings);
    CHattrick(const CHattrick&) = delete;
    CHattrick& operator=(const CHattrick&) = delete;

    const QString& ServerName() const { return serverName_; }
    bool IsInitialized() const { return isInitialized_; }
    bool Login(const QString& spLoginName, const QString& spReadOnlyPassword);
    bool Logout(const QString& spLoginName, const QString& spReadOnlyPassword);
    // No table after any failure. Runs the event pass once before returning, on success and
    // failure alike.
    std::optional<ElementTable> GetElements(const QString& spXMLDocumentText, const QString& spNode,
                                            const QStringList& vpElements);

    // Whether the last Login's login exchange completed, so that a false Login was the service's
    // refusal rather than a service that could not be reached.
    bool LastLoginReachedService() const { return lastLoginReached_; }
    // Whether the last Login's answer held the service's verdict (IsAuthenticated), so that a
    // false Login was a refusal of the credentials rather than an answer that was no login answer.
    bool LastLoginAnswered() const { return lastLoginAnswered_; }

    // The exchanges of the login and logout, waited for in the event loop; their limits and stop.
    Exchange& exchange() { return exchange_; }
    // The owner's pass over its pending events (the window's event loop); none by default, so the
    // service never drives an event loop of its own.
    void setEventPass(std::function<void()> pass) { eventPass_ = std::move(pass); }

private:
    bool GetLoginServer();
    bool Authenticate(const QString& action, const QString& loginName, const QString& readOnlyPassword,
                      QString& answer);
    bool GetHattrickData(const QString& url, QString& spXML);

    Exchange exchange_;
    ServiceSettings settings_;
    QString serverName_;
    bool isInitialized_ = false;
    bool lastLoginReached_ = false;
    bool lastLoginAnswered_ = false;
    std::function<void()> eventPass_;
};

}  // namespace brantolo::service
