// The status-bar line after an import.
#include "collect/import_tally.h"
#include "collect/team_import.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(ImportSummary, TellsOnlyWhatHappened) {
    const struct {
        collect::ImportTally tally;
        const char* line;
    } cases[] = {
        {{0, 0, 0, 0}, "Added 0 teams."},
        {{1, 0, 0, 0}, "Added 1 team."},
        {{16, 1, 0, 0}, "Added 16 teams; 1 team was already listed."},
        {{3, 2, 1, 0}, "Added 3 teams; 2 teams were already listed; 1 team could not be imported."},
        {{0, 0, 5, 2}, "Added 0 teams; 5 teams could not be imported; 2 divisions could not be downloaded."},
        {{8, 0, 0, 1}, "Added 8 teams; 1 division could not be downloaded."},
    };
    for (const auto& c : cases) EXPECT_EQ(collect::ImportSummary(c.tally), QString::fromLatin1(c.line));
}

TEST(CountTeam, CountsEachOutcomeInItsField) {
    collect::ImportTally tally;
    for (const collect::TeamOutcome outcome :
         {collect::TeamOutcome::Added, collect::TeamOutcome::Added, collect::TeamOutcome::AlreadyListed,
          collect::TeamOutcome::Failed, collect::TeamOutcome::Added})
        collect::CountTeam(tally, outcome);
    EXPECT_EQ(tally.teamsAdded, 3);
    EXPECT_EQ(tally.teamsAlreadyListed, 1);
    EXPECT_EQ(tally.teamsFailed, 1);
    EXPECT_EQ(tally.divisionsFailed, 0);
}

}  // namespace
}  // namespace brantolo
