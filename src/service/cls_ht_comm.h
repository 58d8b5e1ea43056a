// clsHTComm: the data client. Builds the data requests through its profile (by default the
// password login's URLs below smServerName) and fetches them without blocking the thread's
// events; it handles no failure: every ServiceError reaches the caller.
#pragma once

#include "service/data_profile.h"
#include "service/data_request.h"
#include "service/element_table.h"
#include "service/exchange.h"
#include "service/http_session.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace brantolo::service {

class clsHTComm final {
public:
    explicit clsHTComm(HttpSession& session);
    clsHTComm(const clsHTComm&) = delete;
    clsHTComm& operator=(const clsHTComm&) = delete;

    // The recommended server, written by the window after every login attempt.
    QString smServerName;

    // Throws ServiceError (see service::GetElements in element_table.h).
    ElementTable GetElements(const QString& spXMLDocumentText, const QString& spNode,
                             const QStringList& vpElements);
    QString GetDivisionDetails(std::int32_t npDivisionID);
    QString GetTeamDetails();
    QString GetPlayers(std::int32_t npTeamID);

    // The requests behind the three downloads, for callers that send them themselves.
    DataRequest DivisionDetailsRequest(std::int32_t npDivisionID) const;
    DataRequest TeamDetailsRequest() const;
    DataRequest PlayersRequest(std::int32_t npTeamID) const;
    // The league structure's files; no request where the profile has none.
    std::optional<DataRequest> WorldDetailsRequest() const { return profile_->WorldDetailsRequest(); }
    std::optional<DataRequest> LeagueLevelsRequest(std::int32_t leagueId) const {
        return profile_->LeagueLevelsRequest(leagueId);
    }

    // The client's own exchanges (the team details of a login), waited for in the event loop;
    // their limits are those of every download made for the client elsewhere too.
    Exchange& exchange() { return exchange_; }
    // The session whose cookie store the client's requests use, for requests sent elsewhere.
    HttpSession& session() const { return session_; }

    // Another service profile for the requests and answers; none: the password login's again.
    void UseProfile(std::unique_ptr<DataProfile> profile);
    const AnswerShape& Answers() const { return profile_->Answers(); }

private:
    HttpSession& session_;
    Exchange exchange_;
    std::unique_ptr<DataProfile> profile_;
};

}  // namespace brantolo::service
