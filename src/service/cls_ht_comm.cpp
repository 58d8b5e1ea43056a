#include "service/cls_ht_comm.h"

namespace brantolo::service {

clsHTComm::clsHTComm(HttpSession& session) : request_(session) {}

ElementTable clsHTComm::GetElements(const QString& spXMLDocumentText, const QString& spNode,
                                    const QStringList& vpElements) {
    return service::GetElements(spXMLDocumentText, spNode, vpElements, false);
}

QString clsHTComm::GetDivisionDetails(std::int32_t npDivisionID) {
    return request_.get(DivisionDetailsRequest(npDivisionID));
}

QString clsHTComm::GetTeamDetails() {
    return request_.get(TeamDetailsRequest());
}

QString clsHTComm::GetPlayers(std::int32_t npTeamID) {
    return request_.get(PlayersRequest(npTeamID));
}

DataRequest clsHTComm::DivisionDetailsRequest(std::int32_t npDivisionID) const {
    return {smServerName + QLatin1String("/Common/chpp/League/chppxml.axd?file=leaguedetails") +
                QLatin1String("&leagueLevelUnitID=") + QString::number(npDivisionID),
            {}};
}

DataRequest clsHTComm::TeamDetailsRequest() const {
    return {smServerName + QLatin1String("/Common/chpp/Team/chppxml.axd?file=team"), {}};
}

DataRequest clsHTComm::PlayersRequest(std::int32_t npTeamID) const {
    return {smServerName + QLatin1String("/Common/chpp/Players/chppxml.axd?file=players") +
                QLatin1String("&teamId=") + QString::number(npTeamID) + QLatin1String("&actionType=view"),
            {}};
}

}  // namespace brantolo::service
