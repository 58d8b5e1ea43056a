// The XML answers of the stand-in service, shaped like the game service's: every document is a
// "HattrickData" element with the file's name and version first and its data below.
#pragma once

#include "standin_data.h"

#include <string>
#include <string_view>

namespace brantolo::standin {

// Error codes of the stand-in's error document, numbered as the game numbers them.
enum class ErrorCode : int {
    NotLoggedIn = 0,
    NotAuthorized = 1,
    SupporterOnly = 6,
    UnknownFile = 10,
    UnknownTeam = 50,
    UnknownLeague = 57,
    UnknownDivision = 58,
    BadParameter = 59,
    Maintenance = 90,
    Internal = 99,
};

// The user id the stand-in gives its one account.
inline constexpr std::int32_t kDemoUserId = 4'711'001;

// Appends text with the five XML special characters escaped.
void AppendEscaped(std::string& out, std::string_view text);

std::string ServerListDocument(std::string_view recommendedUrl);
std::string LoginDocument(bool authenticated, std::string_view actionType);
// Details of one team, with the division it plays in when it has one.
std::string TeamDetailsDocument(const Team& team);
// The division's details and its eight teams in league-table order.
std::string LeagueDetailsDocument(std::int64_t divisionId);
// The squad of a team, one Player element per player inside Team/PlayerList.
std::string PlayersDocument(const Team& team);
std::string ErrorDocument(ErrorCode code, std::string_view message);

}  // namespace brantolo::standin
