#include "collect/import_tally.h"

#include "collect/team_import.h"

#include <QStringList>

#include <algorithm>

namespace brantolo::collect {
namespace {

using service::ServiceRefusal;

QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The numbers the game names in its error documents that the program tells in its own words.
struct RefusalMeaning {
    int code;
    const char* words;
};
constexpr RefusalMeaning kRefusalMeanings[] = {
    {ServiceRefusal::kNotAuthenticated, "the game does not accept the login"},
    {ServiceRefusal::kNotAuthorized, "the game does not accept the authorization"},
    {6, "the game asks for a supporter's account"},
    {7, "the game does not let this user see these data"},
    {10, "this version of Brantolo asks for a file the service no longer offers"},
    {ServiceRefusal::kNoSuchTeam, "the game knows no such team"},
    {ServiceRefusal::kNoSuchLeague, "the game knows no such league"},
    {ServiceRefusal::kNoSuchDivision, "the game knows no such division"},
    {ServiceRefusal::kNotOwner, "the team is not owned by the connected user"},
    {ServiceRefusal::kMaintenance, "the game's service is down for maintenance"},
    {99, "the game's service failed on its side"},
};

QString wait(std::chrono::seconds seconds) {
    if (seconds >= std::chrono::hours(2)) return counted(int(seconds.count() / 3600), "hour", "hours");
    if (seconds >= std::chrono::minutes(2)) return counted(int(seconds.count() / 60), "minute", "minutes");
    return counted(int(seconds.count()), "second", "seconds");
}

// "12 divisions were not imported" or "3 teams were not imported"; empty when nothing was left.
QString leftOut(const ImportTally& tally) {
    if (tally.divisionsNotImported > 0)
        return counted(tally.divisionsNotImported, "division was", "divisions were") +
               QStringLiteral(" not imported");
    if (tally.teamsNotImported > 0)
        return counted(tally.teamsNotImported, "team was", "teams were") + QStringLiteral(" not imported");
    return {};
}

QString stopSentence(const ImportTally& tally) {
    QString why;
    QString todo;
    switch (tally.stop) {
        case ImportStop::None:
            return {};
        case ImportStop::LoginRefused:
            why = tally.byAuthorization
                      ? QStringLiteral("The game no longer accepts Brantolo's authorization")
                      : QStringLiteral("The game no longer accepts the login");
            todo = tally.byAuthorization
                       ? QStringLiteral("Log out, then press Login to authorize Brantolo anew.")
                       : QStringLiteral("Log out and log in again.");
            break;
        case ImportStop::Maintenance:
            why = QStringLiteral("The game's service is down for maintenance");
            todo = QStringLiteral("Try again later.");
            break;
        case ImportStop::NotAnswering:
            why = QStringLiteral("The game's service is not answering");
            if (tally.stopWait && *tally.stopWait > std::chrono::seconds(0))
                why += QStringLiteral(" (it asks to wait %1)").arg(wait(*tally.stopWait));
            todo = QStringLiteral("Try again later.");
            break;
    }
    const QString left = leftOut(tally);
    return why + QStringLiteral(": the import stopped") +
           (left.isEmpty() ? QString() : QStringLiteral(", ") + left) + QStringLiteral(". ") + todo;
}

}  // namespace

QString RefusalWords(const ServiceRefusal& refusal) {
    if (refusal.code) {
        const auto known = std::find_if(std::begin(kRefusalMeanings), std::end(kRefusalMeanings),
                                        [&](const RefusalMeaning& m) { return m.code == *refusal.code; });
        if (known != std::end(kRefusalMeanings)) return QLatin1String(known->words);
    }
    // A number the program does not know is told by the game's own words beside it.
    QString words = QStringLiteral("the game refused the request");
    const QString text = refusal.text.left(80);
    if (!text.isEmpty()) words += QStringLiteral(" (\"%1\")").arg(text);
    if (refusal.code) words += QStringLiteral(", error %1").arg(*refusal.code);
    return words;
}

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
    if (tally.divisionsMissing > 0)
        parts << counted(tally.divisionsMissing, "division does", "divisions do") +
                     QStringLiteral(" not exist");
    if (tally.teamsMissing > 0)
        parts << counted(tally.teamsMissing, "team does", "teams do") + QStringLiteral(" not exist");
    for (const ImportTally::Refusals& refused : tally.refusals) {
        QStringList what;
        if (refused.divisions > 0) what << counted(refused.divisions, "division", "divisions");
        if (refused.teams > 0) what << counted(refused.teams, "team", "teams");
        parts << what.join(QStringLiteral(" and ")) + QStringLiteral(" refused: ") +
                     RefusalWords(refused.refusal);
    }
    if (tally.waitsTooLong > 0)
        parts << counted(tally.waitsTooLong, "request was", "requests were") +
                     QStringLiteral(" not tried again: the service asked to wait more than a minute");
    const QString summary = parts.join(QStringLiteral("; ")) + QLatin1Char('.');
    const QString stop = stopSentence(tally);
    return stop.isEmpty() ? summary : stop + QLatin1Char(' ') + summary;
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

void CountRefusal(ImportTally& tally, const ServiceRefusal& refusal, bool division) {
    auto same =
        std::find_if(tally.refusals.begin(), tally.refusals.end(), [&](const ImportTally::Refusals& r) {
            return r.refusal.code == refusal.code && (refusal.code || r.refusal.text == refusal.text);
        });
    if (same == tally.refusals.end()) same = tally.refusals.insert(tally.refusals.end(), {refusal});
    ++(division ? same->divisions : same->teams);
}

}  // namespace brantolo::collect
