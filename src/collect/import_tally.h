// ImportTally: what one import (a division, a range or the team list) achieved, and the one
// status-bar line that tells the user about it.
#pragma once

#include <QString>

namespace brantolo::collect {

enum class TeamOutcome;

struct ImportTally {
    int teamsAdded = 0;
    int teamsAlreadyListed = 0;
    int teamsFailed = 0;
    int divisionsFailed = 0;
};

// A short line such as "Added 16 teams; 2 teams could not be imported."
QString ImportSummary(const ImportTally& tally);

// Counts one team's outcome of AddTeam.
void CountTeam(ImportTally& tally, TeamOutcome outcome);

}  // namespace brantolo::collect
