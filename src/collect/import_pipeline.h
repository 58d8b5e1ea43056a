// The import pipeline behind the division and team-list imports. Downloads go out ahead, up to
// the context's maxParallel at once (the league details of the next divisions too); answers are
// parked by their place in the import and turned into rows strictly in import order, so that the
// grids, the tally and every hook call are those of one download at a time, whichever answer
// comes first. It runs on the calling thread and waits for answers in the Qt event loop. An answer
// that ends the import (the login refused, maintenance, a service that does not answer) stops
// every download at once; the tally says why and what was left out. Every import hands back what
// it left undone, which a further import (a Continue) takes up where it was left.
#pragma once

#include "collect/division_import.h"
#include "collect/import_tally.h"
#include "collect/team_import.h"
#include "collect/team_list.h"
#include "collect/work_left.h"

#include <functional>
#include <vector>

namespace brantolo::collect {

// What AddDivisions (and AddDivisionRange) promise, through the pipeline.
WorkLeft RunDivisionImport(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                           ImportTally& tally);

// What AddTeamlist promises, through the pipeline; ends early when stopRequested answers true
// (asked after each team). teamDone is called after each team, before stopRequested.
WorkLeft RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries,
                           ImportTally& tally, const std::function<bool()>& stopRequested = {},
                           const std::function<void()>& teamDone = {});
// The same with the hooks of a division import (teamDone, stopRequested, keepArriving, the bar
// and progressed; the team list shows no bar of its own division).
WorkLeft RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries,
                           const DivisionHooks& hooks, ImportTally& tally);

// Imports what an earlier import left: its items in their order (a division item as a division,
// the teams of one division together without its league details, the team list's teams as the
// team list), then the rest of its divisions. The rows are those the uninterrupted import would
// have added, a team that failed before coming where it falls in this import's order.
WorkLeft ContinueImport(ImportContext& context, const WorkLeft& left, const DivisionHooks& hooks,
                        ImportTally& tally);

}  // namespace brantolo::collect
