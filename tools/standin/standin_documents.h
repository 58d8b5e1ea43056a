// The XML answers of the stand-in service, shaped like the game service's: every document is a
// "HattrickData" element with the file's name and version first and its data below, laid out as
// the service lays it out (an element per line, two blanks per level, CR LF line ends), booleans
// written "True" and "False" (IsAbroad "1" and "0", as the service writes it), an element without
// text as "<Name />".
#pragma once

#include "standin_data.h"

#include <cstdint>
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
    NotOwner = 59,  // the team is not owned by the connected user
    Maintenance = 90,
    Internal = 99,
};

// The user id the stand-in gives its one account.
inline constexpr std::int32_t kDemoUserId = 4'711'001;

// Appends text with the five XML special characters escaped.
void AppendEscaped(std::string& out, std::string_view text);

// A document written on one line by the stand-in, laid out as the service lays out its answers:
// each element on a line of its own, indented two blanks per level, lines ended by CR LF; texts
// are kept as they are.
std::string Indented(std::string_view compact);

// A document under construction: "HattrickData" with the file's name, version, user and fetch
// date first; finish() closes it and lays it out (Indented).
class XmlDocument final {
public:
    XmlDocument(std::string_view fileName, std::string_view version, std::int64_t userId,
                std::size_t expectedSize = 1024);
    void open(std::string_view name);
    // An element with attributes written as they are: name="value" pairs, already escaped.
    void openWith(std::string_view name, std::string_view attributes);
    void close(std::string_view name);
    // An element with its text, or "<Name />" for an empty text.
    void element(std::string_view name, std::string_view value);
    void element(std::string_view name, std::int64_t value);
    std::string& text() { return text_; }
    std::string finish();

private:
    std::string text_;
};

// One club of a manager in a team details answer; primary marks the manager's first club.
void AppendTeamDetails(XmlDocument& doc, const Team& team, bool primary);
// The manager part of a team details answer (User, with Language a container).
void AppendUser(XmlDocument& doc, std::string_view loginName);

std::string ServerListDocument(std::string_view recommendedUrl);
std::string LoginDocument(bool authenticated, std::string_view actionType);
// Details of one team, with the division it plays in ("<LeagueLevelUnit />" when it plays in none).
std::string TeamDetailsDocument(const Team& team);
// The division's details and its eight teams in league-table order; version "1.6" adds each
// team's Rank.
std::string LeagueDetailsDocument(std::int64_t divisionId, std::string_view version = "1.5");
// The squad of a team, one Player element per player inside Team/PlayerList, the elements in
// the service's order.
std::string PlayersDocument(const Team& team);
// The service's error document with every element it has: Error, ErrorCode, ErrorGUID (a
// reference made from the code and the message), Server, Request (the request's path and the
// file asked for) and LineNumber.
std::string ErrorDocument(ErrorCode code, std::string_view message, std::string_view request = {});

}  // namespace brantolo::standin
