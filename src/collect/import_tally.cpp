#include "collect/import_tally.h"

#include "collect/team_import.h"

#include <QStringList>

namespace brantolo::collect {
namespace {

QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QString ImportSummary(const ImportTally& tally) {
    QStringList parts{QStringLiteral("Added ") + counted(tally.teamsAdded, "team", "teams")};
    if (tally.teamsAlreadyListed > 0)
        parts << counted(tally.teamsAlreadyListed, "team was", "teams were") +
                     QStringLiteral(" already listed");
    if (tally.teamsFailed > 0)
        parts << counted(tally.teamsFailed, "team", "teams") + QStringLiteral(" could not be imported");
    if (tally.divisionsFailed > 0)
        parts << counted(tally.divisionsFailed, "division", "divisions") +
                     QStringLiteral(" could not be downloaded");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

void CountTeam(ImportTally& tally, TeamOutcome outcome) {
    switch (outcome) {
        case TeamOutcome::Added:
            ++tally.teamsAdded;
            break;
        case TeamOutcome::AlreadyListed:
            ++tally.teamsAlreadyListed;
            break;
        case TeamOutcome::Failed:
            ++tally.teamsFailed;
            break;
    }
}

}  // namespace brantolo::collect
