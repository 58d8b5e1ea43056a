/*
 * Has the current profile build each download's request and passes the building to the exchange as
 * a callable, so that the profile is asked whenever the exchange wants a request. Nothing is
 * caught here, and UseProfile changes what later requests look like.
 */
#include "service/cls_ht_comm.h"

namespace brantolo::service {

// The profile keeps a reference to smServerName, not a copy, so writing that member redirects
// later requests. smServerName must stay declared before profile_, so that the string outlives the
// profile.
clsHTComm::clsHTComm(HttpSession& session)
    : session_(session), exchange_(session), profile_(std::make_unique<PasswordDataProfile>(smServerName)) {}

ElementTable clsHTComm::GetElements(const QString& spXMLDocumentText, const QString& spNode,
                                    const QStringList& vpElements) {
    return service::GetElements(spXMLDocumentText, spNode, vpElements, false);
}

QString clsHTComm::GetDivisionDetails(std::int32_t npDivisionID) {
    // A profile that signs builds each attempt anew, so that it carries its own nonce and time.
    return exchange_.get([this, npDivisionID] { return DivisionDetailsRequest(npDivisionID); });
}

QString clsHTComm::GetTeamDetails() {
    return exchange_.get([this] { return TeamDetailsRequest(); });
}

QString clsHTComm::GetPlayers(std::int32_t npTeamID) {
    return exchange_.get([this, npTeamID] { return PlayersRequest(npTeamID); });
}

DataRequest clsHTComm::DivisionDetailsRequest(std::int32_t npDivisionID) const {
    return profile_->DivisionDetailsRequest(npDivisionID);
}

DataRequest clsHTComm::TeamDetailsRequest() const {
    return profile_->TeamDetailsRequest();
}

DataRequest clsHTComm::PlayersRequest(std::int32_t npTeamID) const {
    return profile_->PlayersRequest(npTeamID);
}

void clsHTComm::UseProfile(std::unique_ptr<DataProfile> profile) {
    // Null restores a password profile bound to the same smServerName.
    profile_ = profile ? std::move(profile) : std::make_unique<PasswordDataProfile>(smServerName);
}

}  // namespace brantolo::service
