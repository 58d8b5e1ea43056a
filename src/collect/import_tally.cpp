/*
 * Counts what became of an import's teams and requests, and writes the tally out as the sentences
 * the user reads. CountTeam and CountRefusal raise the counters while ImportSummary only reads
 * them. The summary opens with why the import stopped, if it did, then gives the teams added and
 * those other counts that are above zero. Refusals are kept as one entry per kind, and
 * RefusalWords finds the words for each.
 */
#include "collect/import_tally.h"

#include "collect/import_progress.h"
#include "collect/team_import.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace brantolo::collect {
namespace {

using service::ServiceRefusal;

// The texts of this file are translated in the context "ImportSummary".
QString text(const char* source) {
    // Looks the text up at the moment of the call, so the source must be a string marked for
    // translation under this same context, as the table below does with QT_TRANSLATE_NOOP.
    return QCoreApplication::translate("ImportSummary", source);
}

// The numbers the game names in its error documents that the program tells in its own words.
struct RefusalMeaning {
    // Compared with the refusal's own code; the first match wins, so each code should stand in the
    // table once.
    int code;
    // The untranslated source text; it has to go through text() before it is shown.
    const char* words;
};
// The words complete a sentence, as in "2 teams refused: the game knows no such team", so they
// begin in lower case and carry no full stop. A code that is not listed here falls back to the
// game's own text in RefusalWords.
constexpr RefusalMeaning kRefusalMeanings[] = {
    {ServiceRefusal::kNotAuthenticated,
     QT_TRANSLATE_NOOP("ImportSummary", "the game does not accept the login")},
    {ServiceRefusal::kNotAuthorized,
     QT_TRANSLATE_NOOP("ImportSummary", "the game does not accept the authorization")},
    {6, QT_TRANSLATE_NOOP("ImportSummary", "the game asks for a supporter's account")},
    {7, QT_TRANSLATE_NOOP("ImportSummary", "the game does not let this user see these data")},
    {10, QT_TRANSLATE_NOOP("ImportSummary",
                           "this version of Brantolo asks for a file the service no longer offers")},
    {ServiceRefusal::kNoSuchTeam, QT_TRANSLATE_NOOP("ImportSummary", "the game knows no such team")},
    {ServiceRefusal::kNoSuchLeague, QT_TRANSLATE_NOOP("ImportSummary", "the game knows no such league")},
    {ServiceRefusal::kNoSuchDivision, QT_TRANSLATE_NOOP("ImportSummary", "the game knows no such division")},
    {ServiceRefusal::kNotOwner,
     QT_TRANSLATE_NOOP("ImportSummary", "the team is not owned by the connected user")},
    {ServiceRefusal::kMaintenance,
     QT_TRANSLATE_NOOP("ImportSummary", "the game's service is down for maintenance")},
    {99, QT_TRANSLATE_NOOP("ImportSummary", "the game's service failed on its side")},
};

// A unit is used only from two of it upwards, and the rest is cut off: 119 s stays in seconds, 150
// s reads as 2 minutes, 7199 s as 119 minutes and 7200 s as 2 hours.
QString wait(std::chrono::seconds seconds) {
    const int hours = int(seconds.count() / 3600);
    const int minutes = int(seconds.count() / 60);
    const int whole = int(seconds.count());
    if (seconds >= std::chrono::hours(2))
        return QCoreApplication::translate("ImportSummary", "%n hour(s)", nullptr, hours);
    if (seconds >= std::chrono::minutes(2))
        return QCoreApplication::translate("ImportSummary", "%n minute(s)", nullptr, minutes);
    return QCoreApplication::translate("ImportSummary", "%n second(s)", nullptr, whole);
}

// "12 divisions were not imported" or "3 teams were not imported"; empty when nothing was left.
QString leftOut(const ImportTally& tally) {
    // Divisions come first: teams left out are told only when no division was. The result is a
    // fragment without a full stop, as stopSentence sets it inside its own sentence.
    if (tally.divisionsNotImported > 0)
        return QCoreApplication::translate("ImportSummary", "%n division(s) not imported", nullptr,
                                           int(tally.divisionsNotImported));
    if (tally.teamsNotImported > 0)
        return QCoreApplication::translate("ImportSummary", "%n team(s) not imported", nullptr,
                                           int(tally.teamsNotImported));
    return {};
}

// "Stopped: 412 of 1 000 divisions imported; 588 left."
QString stoppedSentence(const ImportTally& tally) {
    // The unit planned decides which count of leftovers is read, so planned and the chosen count
    // must be in the same unit.
    const bool teams = tally.plannedTeams;
    const std::int64_t left = teams ? tally.teamsNotImported : tally.divisionsNotImported;
    // Worked out by subtraction and not from the teams added: 1000 planned with 588 left gives
    // 412. The lower bound keeps the number from going negative should more be left than was
    // planned.
    const std::int64_t imported = std::max<std::int64_t>(tally.planned - left, 0);
    // The plural form goes by the count planned; the counts are written with their thousands apart.
    const int planned = int(std::min<std::int64_t>(tally.planned, 1000000000));
    // These two sentences are looked up in the context "ImportTally", apart from the other texts
    // of the summary, so their translations belong there.
    const QString text =
        teams ? QCoreApplication::translate("ImportTally", "Stopped: %1 of %2 team(s) imported; %3 left.",
                                            nullptr, planned)
              : QCoreApplication::translate("ImportTally", "Stopped: %1 of %2 division(s) imported; %3 left.",
                                            nullptr, planned);
    return text.arg(GroupedCount(imported), GroupedCount(tally.planned), GroupedCount(left));
}

// An empty result means that the import was not cut short, and ImportSummary relies on that to
// leave the sentence out. A plain stop has a complete sentence of its own; the other reasons set a
// cause and an advice, which are joined at the end.
QString stopSentence(const ImportTally& tally) {
    QString why;
    QString todo;
    switch (tally.stop) {
        case ImportStop::None:
            return {};
        case ImportStop::Stopped:
            return stoppedSentence(tally);
        case ImportStop::LoginRefused:
            why = tally.byAuthorization
                      ? QCoreApplication::translate("ImportSummary",
                                                    "The game no longer accepts Brantolo's authorization")
                      : QCoreApplication::translate("ImportSummary", "The game no longer accepts the login");
            todo = tally.byAuthorization
                       ? QCoreApplication::translate("ImportSummary",
                                                     "Log out, then press Login to authorize Brantolo anew.")
                       : QCoreApplication::translate("ImportSummary", "Log out and log in again.");
            break;
        case ImportStop::Maintenance:
            why = QCoreApplication::translate("ImportSummary", "The game's service is down for maintenance");
            todo = QCoreApplication::translate("ImportSummary", "Try again later.");
            break;
        case ImportStop::NotAnswering:
            why = QCoreApplication::translate("ImportSummary", "The game's service is not answering");
            // The wait is named only when one is known and above zero; otherwise the plain
            // sentence set just before stands.
            if (tally.stopWait && *tally.stopWait > std::chrono::seconds(0))
                why = QCoreApplication::translate("ImportSummary",
                                                  "The game's service is not answering (it asks to wait %1)")
                          .arg(wait(*tally.stopWait));
            todo = QCoreApplication::translate("ImportSummary", "Try again later.");
            break;
    }
    // Example: "The game's service is down for maintenance: the import stopped, 12 divisions not
    // imported. Try again later." With nothing left out, the middle part is dropped by using the
    // shorter pattern.
    const QString left = leftOut(tally);
    return left.isEmpty()
               ? QCoreApplication::translate("ImportSummary", "%1: the import stopped. %2").arg(why, todo)
               : QCoreApplication::translate("ImportSummary", "%1: the import stopped, %2. %3")
                     .arg(why, left, todo);
}

}  // namespace

// Goes from the most telling to the least: the program's words for a known code, the game's text
// with the code, the code alone, the text alone, and last a bare sentence. The result is therefore
// never empty, even for a refusal with neither code nor text.
QString RefusalWords(const ServiceRefusal& refusal) {
    if (refusal.code) {
        const auto known = std::find_if(std::begin(kRefusalMeanings), std::end(kRefusalMeanings),
                                        [&](const RefusalMeaning& m) { return m.code == *refusal.code; });
        if (known != std::end(kRefusalMeanings)) return text(known->words);
    }
    // A number the program does not know is told by the game's own words beside it.
    const QString gameText = refusal.text.left(80);
    // Both values go into a single arg call, which fills the places in one pass. With chained
    // calls, a "%2" within the game's text would be taken for a place to fill.
    if (refusal.code && !gameText.isEmpty())
        return QCoreApplication::translate("ImportSummary", "the game refused the request (\"%1\"), error %2")
            .arg(gameText, QString::number(*refusal.code));
    if (refusal.code)
        return QCoreApplication::translate("ImportSummary", "the game refused the request, error %1")
            .arg(*refusal.code);
    if (!gameText.isEmpty())
        return QCoreApplication::translate("ImportSummary", "the game refused the request (\"%1\")")
            .arg(gameText);
    return QCoreApplication::translate("ImportSummary", "the game refused the request");
}

QString ImportSummary(const ImportTally& tally) {
    // This part is there even at 0, so the summary is never empty; each part below is added only
    // when its count is above zero.
    QStringList parts{
        QCoreApplication::translate("ImportSummary", "Added %n team(s)", nullptr, tally.teamsAdded)};
    if (tally.teamsAlreadyListed > 0)
        parts << QCoreApplication::translate("ImportSummary", "%n team(s) already listed", nullptr,
                                             tally.teamsAlreadyListed);
    if (tally.teamsFailed > 0)
        parts << QCoreApplication::translate("ImportSummary", "%n team(s) could not be imported", nullptr,
                                             tally.teamsFailed);
    if (tally.divisionsFailed > 0)
        parts << QCoreApplication::translate("ImportSummary", "%n division(s) could not be downloaded",
                                             nullptr, tally.divisionsFailed);
    if (tally.divisionsMissing > 0)
        parts << QCoreApplication::translate("ImportSummary", "%n division(s) do not exist", nullptr,
                                             tally.divisionsMissing);
    if (tally.teamsMissing > 0)
        parts << QCoreApplication::translate("ImportSummary", "%n team(s) do not exist", nullptr,
                                             tally.teamsMissing);
    // Entries come in the order in which CountRefusal first met them.
    for (const ImportTally::Refusals& refused : tally.refusals) {
        const QString words = RefusalWords(refused.refusal);
        const QString divisions =
            QCoreApplication::translate("ImportSummary", "%n division(s)", nullptr, refused.divisions);
        const QString teams =
            QCoreApplication::translate("ImportSummary", "%n team(s)", nullptr, refused.teams);
        // One entry can hold both kinds, as the same refusal may meet divisions and teams; they
        // then share one part, such as "2 divisions and 1 team refused: ...", and the words are
        // not repeated.
        if (refused.divisions > 0 && refused.teams > 0)
            parts << QCoreApplication::translate("ImportSummary", "%1 and %2 refused: %3")
                         .arg(divisions, teams, words);
        else
            parts << QCoreApplication::translate("ImportSummary", "%1 refused: %2")
                         .arg(refused.divisions > 0 ? divisions : teams, words);
    }
    if (tally.waitsTooLong > 0)
        parts << QCoreApplication::translate(
            "ImportSummary", "%n request(s) not tried again: the service asked to wait more than a minute",
            nullptr, tally.waitsTooLong);
    // The parts are joined before the stop sentence is put in front, since that sentence ends with
    // its own full stop.
    const QString summary = parts.join(QStringLiteral("; ")) + QLatin1Char('.');
    const QString stop = stopSentence(tally);
    return stop.isEmpty() ? summary : stop + QLatin1Char(' ') + summary;
}

// Raises one counter for each call, so it must be called once per team. Why a team failed is not
// told here; a refusal is counted apart, through CountRefusal.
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

// Refusals with the same code share an entry even when their texts differ, and the entry keeps the
// text of the first. Without a code the text decides: two refusals reading "a" and "b" make two
// entries, two reading "a" make one.
void CountRefusal(ImportTally& tally, const ServiceRefusal& refusal, bool division) {
    auto same =
        std::find_if(tally.refusals.begin(), tally.refusals.end(), [&](const ImportTally::Refusals& r) {
            return r.refusal.code == refusal.code && (refusal.code || r.refusal.text == refusal.text);
        });
    // Inserting may move the list's storage, so the iterator is taken anew from insert, which
    // points at the new entry.
    if (same == tally.refusals.end()) same = tally.refusals.insert(tally.refusals.end(), {refusal});
    ++(division ? same->divisions : same->teams);
}

}  // namespace brantolo::collect
