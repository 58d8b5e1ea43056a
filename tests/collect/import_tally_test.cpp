// The status-bar line after an import.
#include "collect/import_tally.h"
#include "collect/team_import.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// Pins the exact sentence the user reads after an import, along with the counters that feed it. A
// tally is filled by hand, by CountRefusal or by CountTeam, and ImportSummary turns it into one
// line of clauses. Counts that are zero leave no clause behind, apart from the teams added, which
// are told even as "Added 0 teams". Singular and plural are separate wordings, so both forms
// appear among the rows.
TEST(ImportSummary, TellsOnlyWhatHappened) {
    // The braces fill the first members of ImportTally by position: added, already listed, failed
    // teams, failed divisions. Reordering those members would shift the meaning of the rows.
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

// Reasons follow the count of added teams when the import ran to its end. After a stop the reason
// leads and the added teams come last.
TEST(ImportSummary, TellsWhyWhatIsMissingIsMissingInWords) {
    using collect::ImportStop;
    using collect::ImportTally;
    using service::ServiceRefusal;
    // Builds each tally from a fresh default with 40 teams added, so a row sets only what it is
    // about. The change must take the tally by reference, or its edits would be lost.
    const auto tally = [](auto change) {
        ImportTally t;
        t.teamsAdded = 40;
        change(t);
        return t;
    };
    const struct {
        const char* name;
        ImportTally tally;
        const char* line;
    } cases[] = {
        {"missing", tally([](ImportTally& t) {
             // Verb and noun both follow the number: 3 divisions "do not exist", 1 team "does not
             // exist".
             t.divisionsMissing = 3;
             t.teamsMissing = 1;
         }),
         "Added 40 teams; 3 divisions do not exist; 1 team does not exist."},
        {"known numbers", tally([](ImportTally& t) {
             // Equal refusals are gathered: number 6 counted twice for teams gives "2 teams
             // refused". The service's own text, "Supporter only", is left out because the number
             // has words of its own.
             collect::CountRefusal(t, {6, QStringLiteral("Supporter only")}, false);
             collect::CountRefusal(t, {6, QStringLiteral("Supporter only")}, false);
             // The last argument tells what was refused: true a division, false a team. The
             // clauses keep the order of counting, so 10 stands before 7.
             collect::CountRefusal(t, {10, {}}, true);
             collect::CountRefusal(t, {7, {}}, false);
             collect::CountRefusal(t, {59, {}}, false);
             collect::CountRefusal(t, {99, {}}, false);
         }),
         "Added 40 teams; 2 teams refused: the game asks for a supporter's account; 1 division refused: this "
         "version of Brantolo asks for a file the service no longer offers; 1 team refused: the game does "
         "not "
         "let this user see these data; 1 team refused: the team is not owned by the connected user; 1 team "
         "refused: the game's service failed on its side."},
        {"unknown number", tally([](ImportTally& t) {
             // A number without words of its own falls back to the service's text in quotes, with
             // the number after it.
             collect::CountRefusal(t, {4711, QStringLiteral("Odd request")}, true);
             // With no number at all, only the quoted text is left to tell.
             collect::CountRefusal(t, {std::nullopt, QStringLiteral("No")}, false);
         }),
         "Added 40 teams; 1 division refused: the game refused the request (\"Odd request\"), error 4711; 1 "
         "team "
         "refused: the game refused the request (\"No\")."},
        {"wait too long", tally([](ImportTally& t) {
             t.teamsFailed = 2;
             // The waits are a clause beside the failed teams, not taken off their count: both
             // stay 2.
             t.waitsTooLong = 2;
         }),
         "Added 40 teams; 2 teams could not be imported; 2 requests were not tried again: the service asked "
         "to "
         "wait more than a minute."},
        {"login refused", tally([](ImportTally& t) {
             t.stop = ImportStop::LoginRefused;
             t.divisionsNotImported = 12;
         }),
         "The game no longer accepts the login: the import stopped, 12 divisions were not imported. Log out "
         "and "
         "log in again. Added 40 teams."},
        {"authorization refused", tally([](ImportTally& t) {
             t.stop = ImportStop::LoginRefused;
             // The same stop reason, but the advice changes: logging in again is not enough, the
             // user has to authorize anew.
             t.byAuthorization = true;
             t.teamsNotImported = 1;
         }),
         "The game no longer accepts Brantolo's authorization: the import stopped, 1 team was not imported. "
         "Log "
         "out, then press Login to authorize Brantolo anew. Added 40 teams."},
        {"maintenance", tally([](ImportTally& t) {
             t.stop = ImportStop::Maintenance;
             t.divisionsNotImported = 1;
         }),
         "The game's service is down for maintenance: the import stopped, 1 division was not imported. Try "
         "again later. Added 40 teams."},
        {"not answering", tally([](ImportTally& t) {
             t.stop = ImportStop::NotAnswering;
             // The wait is set in seconds and told in minutes: 600 becomes 10.
             t.stopWait = std::chrono::seconds(600);
             t.divisionsNotImported = 7;
         }),
         "The game's service is not answering (it asks to wait 10 minutes): the import stopped, 7 divisions "
         "were not imported. Try again later. Added 40 teams."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collect::ImportSummary(c.tally), QString::fromLatin1(c.line)) << c.name;
    // Every number is told in words, never alone.
    for (const int code : {0, 1, 6, 7, 10, 50, 57, 58, 59, 90, 99, 12345}) {
        // The text is empty here, so the words must come from the number alone.
        const QString words = collect::RefusalWords({code, {}});
        EXPECT_TRUE(words.startsWith(QLatin1String("the game")) ||
                    words.startsWith(QLatin1String("this version")) ||
                    words.startsWith(QLatin1String("the team")))
            << code;
        // Guards against a fallback that hands back the bare number, such as "12345".
        EXPECT_NE(words, QString::number(code));
    }
}

TEST(CountTeam, CountsEachOutcomeInItsField) {
    collect::ImportTally tally;
    // Added comes again after the other outcomes, so a counter that overwrites instead of adding
    // would not reach 3.
    for (const collect::TeamOutcome outcome :
         {collect::TeamOutcome::Added, collect::TeamOutcome::Added, collect::TeamOutcome::AlreadyListed,
          collect::TeamOutcome::Failed, collect::TeamOutcome::Added})
        collect::CountTeam(tally, outcome);
    EXPECT_EQ(tally.teamsAdded, 3);
    EXPECT_EQ(tally.teamsAlreadyListed, 1);
    EXPECT_EQ(tally.teamsFailed, 1);
    // A failed team must not also count as a failed division.
    EXPECT_EQ(tally.divisionsFailed, 0);
}

}  // namespace
}  // namespace brantolo
