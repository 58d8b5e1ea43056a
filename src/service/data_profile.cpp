/*
 * Builds the password login's three GET addresses by appending fixed paths and numeric ids to the
 * server name, which is read through a reference at the time of each call.
 */
#include "service/data_profile.h"

namespace brantolo::service {

DataRequest PasswordDataProfile::DivisionDetailsRequest(std::int32_t npDivisionID) const {
    return {serverName_ + QLatin1String("/Common/chpp/League/chppxml.axd?file=leaguedetails") +
                QLatin1String("&leagueLevelUnitID=") + QString::number(npDivisionID),
            {}};
}

DataRequest PasswordDataProfile::TeamDetailsRequest() const {
    return {serverName_ + QLatin1String("/Common/chpp/Team/chppxml.axd?file=team"), {}};
}

DataRequest PasswordDataProfile::PlayersRequest(std::int32_t npTeamID) const {
    return {serverName_ + QLatin1String("/Common/chpp/Players/chppxml.axd?file=players") +
                QLatin1String("&teamId=") + QString::number(npTeamID) + QLatin1String("&actionType=view"),
            {}};
}

const AnswerShape& PasswordDataProfile::Shape() {
    // The values are positional, in the field order of AnswerShape, so a field added in the middle
    // shifts them. Built once, on first use.
    static const AnswerShape shape{
        {QStringLiteral("PlayerName")}, {}, QStringLiteral("Error"), {}, {}, {}, {}, false};
    return shape;
}

}  // namespace brantolo::service
