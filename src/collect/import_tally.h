// ImportTally: what one import (a division, a range, a list of divisions or the team list)
// achieved, why what is missing is missing, and the one status-bar line that tells the user.
#pragma once

#include "service/service_refusal.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace brantolo::collect {

enum class TeamOutcome;

// Why an import ended before its last division or team.
enum class ImportStop {
    None,
    LoginRefused,  // HTTP 401, or the error document 0 or 1: the login or authorization is refused
    Maintenance,   // the error document 90
    NotAnswering,  // HTTP 503 after the last attempt
    Stopped,       // the user's Stop
};

struct ImportTally {
    int teamsAdded = 0;
    int teamsAlreadyListed = 0;
    int teamsFailed = 0;
    int divisionsFailed = 0;
    // The service says they do not exist (error documents 50, 57, 58).
    int teamsMissing = 0;
    int divisionsMissing = 0;
    // Other error documents, one entry per number (or text) in the order first met.
    struct Refusals {
        service::ServiceRefusal refusal;
        int divisions = 0;
        int teams = 0;
    };
    std::vector<Refusals> refusals{};
    // Requests that failed because the service asked for a wait longer than is waited for.
    int waitsTooLong = 0;

    ImportStop stop = ImportStop::None;
    std::optional<std::chrono::seconds> stopWait{};  // the wait a service that is not answering asked for
    // What a stop left out: divisions of a division import, teams of the team list.
    std::int64_t divisionsNotImported = 0;
    std::int64_t teamsNotImported = 0;
    // What the import set out to do: divisions of a division import, teams of the team list.
    std::int64_t planned = 0;
    bool plannedTeams = false;  // planned counts the teams of the team list
    // Whether the requests went by an authorization rather than a login (the words of a refusal).
    bool byAuthorization = false;
};

// A short line such as "Added 16 teams; 2 teams could not be imported." or, for an import that
// stopped, what stopped it, what to do and what was left out before that.
QString ImportSummary(const ImportTally& tally);

// Counts one team's outcome of AddTeam.
void CountTeam(ImportTally& tally, TeamOutcome outcome);
// Counts an error document the service answered for a division or a team that is not one of
// those the import stops for or counts apart.
void CountRefusal(ImportTally& tally, const service::ServiceRefusal& refusal, bool division);

// The words of an error document's number, never the bare number alone.
QString RefusalWords(const service::ServiceRefusal& refusal);

}  // namespace brantolo::collect
