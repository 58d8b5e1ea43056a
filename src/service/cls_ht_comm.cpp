#include "service/cls_ht_comm.h"

namespace brantolo {

clsHTComm::clsHTComm(HttpSession& session) : request_(session) {}

ElementTable clsHTComm::GetElements(const QString& spXMLDocumentText, const QString& spNode,
                                    const QStringList& vpElements) {
    return ::brantolo::GetElements(spXMLDocumentText, spNode, vpElements, false);
}

QString clsHTComm::GetDivisionDetails(std::int32_t npDivisionID) {
    return GetXML(smServerName + QLatin1String("/Common/chpp/League/chppxml.axd?file=leaguedetails") +
                  QLatin1String("&leagueLevelUnitID=") + QString::number(npDivisionID));
}

QString clsHTComm::GetTeamDetails() {
    return GetXML(smServerName + QLatin1String("/Common/chpp/Team/chppxml.axd?file=team"));
}

QString clsHTComm::GetPlayers(std::int32_t npTeamID) {
    return GetXML(smServerName + QLatin1String("/Common/chpp/Players/chppxml.axd?file=players") +
                  QLatin1String("&teamId=") + QString::number(npTeamID) + QLatin1String("&actionType=view"));
}

QString clsHTComm::GetXML(const QString& url) {
    return request_.get(url);
}

}  // namespace brantolo
