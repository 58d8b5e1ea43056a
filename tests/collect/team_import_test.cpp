// The player row's 21 cells under both number settings, and AddTeam over real exchanges with a
// scripted service: duplicates, failed downloads, the service's error document.
#include "collect/team_import.h"
#include "collect/import_tally.h"
#include "collect/team_list.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "scripted_service.h"
#include "service/element_table.h"
#include "service/http_session.h"
#include "service/oauth_client.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace brantolo {
namespace {

using test::PlayerValues;

// Builds the parsed answer that the row tests feed to BuildPlayerRows, without any XML. The
// pointer array fixes which of the 18 columns each value lands in, so its order is part of the
// test data: swapping two entries would put, say, a salary under TSI and make the expected cells
// wrong. Pointers are enough because the players outlive the loop, so no text is copied until it
// becomes a QString.
service::ElementTable tableOf(const std::vector<PlayerValues>& players) {
    service::ElementTable table(static_cast<int>(players.size()), 18);
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        const PlayerValues& p = players[i];
        const std::string* texts[] = {&p.playerId,    &p.playerName,   &p.countryId,      &p.age,
                                      &p.tsi,         &p.salary,       &p.playerForm,     &p.experience,
                                      &p.leadership,  &p.agreeability, &p.aggressiveness, &p.honesty,
                                      &p.careerGoals, &p.specialty,    &p.transferListed, &p.cards,
                                      &p.injuryLevel, &p.ageDays};
        // The table is filled with rows and columns counted from 1, while the vector and the array
        // count from 0. Player 0's playerId therefore goes to row 1, column 1, and its ageDays to
        // row 1, column 18.
        for (int k = 0; k < 18; ++k) table.setCell(i + 1, k + 1, QString::fromStdString(*texts[k]));
    }
    return table;
}

// The cells a point-decimal text becomes under comma-decimal settings: only the number cells
// written by a pattern swap their separators (the Age cell's "." is literal).
QString underCommaDecimal(int cell, QString text) {
    // The list holds the two whole-number cells with grouped digits that come from TSI and Salary,
    // the ratio, and the TSI adjusted by Experience. A new cell that follows the number settings
    // has to be added here, or its comma-decimal expectation stays in point-decimal form.
    if (cell != 6 && cell != 7 && cell != 19 && cell != 20) return text;
    // Both separators are exchanged in one pass, and the else keeps a character that was just
    // changed from being changed back. "1,234,567" becomes "1.234.567" and "999.65" becomes
    // "999,65"; a text without separators, such as "n/a" or an empty ratio, comes out as it went
    // in.
    for (QChar& c : text) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return text;
}

// One change to the default player and the cells it is expected to affect. The cells not listed
// are still checked, against the worked row, so a change that spills over into another column
// fails the case.
struct RowCase {
    const char* name;
    // Edits a freshly made default player in place, so no case sees another's change.
    std::function<void(PlayerValues&)> change;
    std::map<int, QString> cells;  // as written under point-decimal settings
};

// The worked values: TSI 12345, Salary 12350, Form 7, Experience 5.
const std::map<int, QString> kWorkedRow{
    {0, ""},        {1, "1001"},   {2, "Ann Example"}, {3, "Riverside Rovers"},
    {4, ""},        {5, "17.005"}, {6, "012,345"},     {7, "001,235"},
    {8, "7"},       {9, "05"},     {10, "3"},          {11, "2"},
    {12, "1"},      {13, "4"},     {14, "007"},        {15, "-"},
    {16, "False"},  {17, "1"},     {18, "-"},          {19, "10.00"},
    {20, "015,105"}};

// The first entry copies kWorkedRow, so the map has to stay defined above this table: objects in
// one source file are initialised in order of definition. Cell 19 follows TSI / (Salary / 10) * 7
// / Form: 12345 / 1235 is 9.996, written "10.00", and Form 3 gives 23.32. Salary 12345 is a tie at
// 1234.5 that must become 1235, where rounding half to even would give 1234. Cell 20 grows with
// Experience and equals the TSI at Experience 0.
const RowCase kRowCases[] = {
    {"worked_values", [](PlayerValues&) {}, kWorkedRow},
    {"age_days_105", [](PlayerValues& p) { p.ageDays = "105"; }, {{5, "17.105"}}},
    {"tsi_5", [](PlayerValues& p) { p.tsi = "5"; }, {{6, "000,005"}, {19, "0.00"}, {20, "000,006"}}},
    {"tsi_1234567",
     [](PlayerValues& p) { p.tsi = "1234567"; },
     {{6, "1,234,567"}, {19, "999.65"}, {20, "1,510,624"}}},
    {"salary_12345_rounds_half_away",
     [](PlayerValues& p) { p.salary = "12345"; },
     {{7, "001,235"}, {19, "10.00"}}},
    {"salary_10", [](PlayerValues& p) { p.salary = "10"; }, {{7, "000,001"}, {19, "12345.00"}}},
    {"experience_0_keeps_tsi", [](PlayerValues& p) { p.experience = "0"; }, {{9, "00"}, {20, "012,345"}}},
    {"goals_123", [](PlayerValues& p) { p.careerGoals = "123"; }, {{14, "123"}}},
    {"form_3", [](PlayerValues& p) { p.playerForm = "3"; }, {{8, "3"}, {19, "23.32"}}},
    {"form_8_counts_as_7", [](PlayerValues& p) { p.playerForm = "8"; }, {{8, "8"}, {19, "10.00"}}},
    {"form_1_seven_times_form_7", [](PlayerValues& p) { p.playerForm = "1"; }, {{8, "1"}, {19, "69.97"}}},
    {"specialty_5", [](PlayerValues& p) { p.specialty = "5"; }, {{15, "Head"}}},
    {"specialty_6", [](PlayerValues& p) { p.specialty = "6"; }, {{15, "X-Regainer"}}},
    // A number the names table does not know is shown as sent; the row is complete.
    {"specialty_8_shown_as_number",
     [](PlayerValues& p) { p.specialty = "8"; },
     {{15, "8"}, {16, "False"}, {18, "-"}, {19, "10.00"}, {20, "015,105"}}},
    {"injury_0", [](PlayerValues& p) { p.injuryLevel = "0"; }, {{18, "0"}}},
    {"injury_3", [](PlayerValues& p) { p.injuryLevel = "3"; }, {{18, "3"}}},
    // Values the service sends for players it shows little of.
    {"injury_999", [](PlayerValues& p) { p.injuryLevel = "999"; }, {{18, "999"}}},
    {"tsi_0", [](PlayerValues& p) { p.tsi = "0"; }, {{6, "000,000"}, {19, "0.00"}, {20, "000,000"}}},
    {"transfer_listed_as_received", [](PlayerValues& p) { p.transferListed = "True"; }, {{16, "True"}}},
    // Ratios that cannot be computed leave only their own cell empty.
    {"form_0_empty_ratio",
     [](PlayerValues& p) { p.playerForm = "0"; },
     {{8, "0"}, {19, ""}, {20, "015,105"}}},
    {"form_not_a_number_empty_ratio",
     [](PlayerValues& p) { p.playerForm = "x"; },
     {{8, "x"}, {19, ""}, {20, "015,105"}}},
    {"salary_0_empty_ratio",
     [](PlayerValues& p) { p.salary = "0"; },
     {{7, "000,000"}, {19, ""}, {20, "015,105"}}},
    // A value that must be a number and is not is shown as sent; what is computed from it stays empty.
    {"tsi_not_a_number_shown_as_sent",
     [](PlayerValues& p) { p.tsi = "n/a"; },
     {{6, "n/a"}, {19, ""}, {20, ""}}},
};

// Lays each case's few cells over a copy of the worked row, then builds the same player once per
// number setting and compares the full row. The comma-decimal expectation is derived from the
// point-decimal one, so a case is written down once.
TEST(PlayerRow, CellsUnderBothNumberSettings) {
    const QStringList specialties = grid::SpecialtyNames();
    for (const RowCase& c : kRowCases) {
        PlayerValues player;
        c.change(player);
        std::map<int, QString> expected = kWorkedRow;
        // Assigning by index replaces the worked value, where insert would keep the old one and
        // silently ignore the case's expectation.
        for (const auto& [cell, text] : c.cells) expected[cell] = text;
        for (const bool commaDecimal : {false, true}) {
            // The trace adds the case name and the setting to a failure message, which by itself
            // would show just the cell number and the two texts.
            SCOPED_TRACE(std::string(c.name) + (commaDecimal ? " comma-decimal" : " point-decimal"));
            const grid::NumberSettings numbers =
                commaDecimal ? grid::NumberSettings::commaDecimal() : grid::NumberSettings::pointDecimal();
            const collect::PlayerRows built = collect::BuildPlayerRows(
                tableOf({player}), QStringLiteral("Riverside Rovers"), specialties, numbers);
            // These two checks stop the test on a wrong size, because the lines below index the
            // row and its cells directly.
            ASSERT_EQ(built.rows.size(), 1U);
            ASSERT_EQ(built.rows[0].size(), 21);
            // The row key is "#" followed by the player ID. None of the cases changes the ID, so
            // one constant serves them all.
            EXPECT_EQ(built.keys[0], QStringLiteral("#1001"));
            for (const auto& [cell, text] : expected) {
                const QString want = commaDecimal ? underCommaDecimal(cell, text) : text;
                EXPECT_EQ(built.rows[0][cell], want) << "cell " << cell;
            }
        }
    }
}

// Puts the troublesome player between two ordinary ones, so that both an early stop and a value
// carried over to the next row would show.
TEST(PlayerRow, OneBadPlayerLeavesTheOthersComplete) {
    PlayerValues first, bad, last;
    first.playerId = "1";
    bad.playerId = "2";
    bad.specialty = "8";
    // Form 0 and Salary 0 each rule out the ratio on their own; together they still cost the row
    // no more than that one cell.
    bad.playerForm = "0";
    bad.salary = "0";
    last.playerId = "3";
    last.specialty = "2";
    const collect::PlayerRows built =
        collect::BuildPlayerRows(tableOf({first, bad, last}), QStringLiteral("T"), grid::SpecialtyNames(),
                                 grid::NumberSettings::pointDecimal());
    ASSERT_EQ(built.rows.size(), 3U);
    EXPECT_EQ(built.rows[1][15], QStringLiteral("8"));
    // Qt treats a null QString and an empty one as equal, so this accepts either form of an empty
    // cell.
    EXPECT_EQ(built.rows[1][19], QString());
    // This cell needs just TSI and Experience, both left at their defaults here, so the missing
    // ratio must not blank it.
    EXPECT_EQ(built.rows[1][20], QStringLiteral("015,105"));
    EXPECT_EQ(built.rows[2][15], QStringLiteral("Quick"));
    EXPECT_EQ(built.rows[2][19], QStringLiteral("10.00"));
}

// AddTeam over HTTP against a scripted service whose players answers the test chooses per team.
class TeamAdding : public ::testing::Test {
protected:
    // The handler looks the team up in answers_ at the time of each request, so a test can fill
    // the map after construction, as long as it does so before calling add. A team without an
    // entry, or a request without a teamId, gets a well-formed answer with no players instead of a
    // failure. The server name can be set only once service_ exists, hence in the body.
    TeamAdding()
        : service_([this](const test::ScriptedService::Request& request) {
              const auto found =
                  answers_.find(request.query.count("teamId") ? request.query.at("teamId") : "");
              return found == answers_.end() ? test::PlayersDocument({}) : found->second;
          }),
          comm_(session_) {
        comm_.smServerName = service_.serverName();
    }

    // Makes a new context for each call, while the grids and the connection belong to the fixture.
    // Rows from an earlier call therefore stay in place, which is what the tests on duplicates
    // depend on.
    collect::TeamOutcome add(std::int32_t id, const QString& name) {
        collect::ImportContext context{teams_, players_, comm_, specialties_,
                                       grid::NumberSettings::pointDecimal()};
        return collect::AddTeam(context, id, name);
    }

    // Keyed by team ID as text. It is declared before service_ so that it is built first and
    // destroyed last, since the service's handler reads it.
    std::map<std::string, std::string> answers_;
    test::ScriptedService service_;
    // Has to precede comm_, which is constructed from it.
    service::HttpSession session_;
    service::clsHTComm comm_;
    grid::Grid teams_;
    grid::Grid players_;
    QStringList specialties_ = grid::SpecialtyNames();
};

// Follows one team through the whole exchange, from the scripted answer to both grids and the
// request log.
TEST_F(TeamAdding, AddsTheTeamRowAndOneRowPerPlayer) {
    PlayerValues a, b;
    a.playerId = "11";
    b.playerId = "12";
    b.playerName = "Bo Example";
    answers_["123"] = test::PlayersDocument({a, b});

    EXPECT_EQ(add(123, QStringLiteral("Riverside Rovers")), collect::TeamOutcome::Added);

    ASSERT_EQ(teams_.count(), 1);
    // The ID serves twice: with "#" in front as the row's key, and plain in column 1, while the
    // name is the row's text.
    EXPECT_EQ(teams_.key(0), QStringLiteral("#123"));
    EXPECT_EQ(teams_.text(0), QStringLiteral("Riverside Rovers"));
    EXPECT_EQ(teams_.cell(0, 1), QStringLiteral("123"));
    // A newly added team starts out ticked.
    EXPECT_TRUE(teams_.checked(0));
    ASSERT_EQ(players_.count(), 2);
    EXPECT_EQ(players_.key(1), QStringLiteral("#12"));
    EXPECT_EQ(players_.cell(1, 2), QStringLiteral("Bo Example"));
    // The team name in a player row is the one passed to add; the scripted answer is not its
    // source.
    EXPECT_EQ(players_.cell(1, 3), QStringLiteral("Riverside Rovers"));
    EXPECT_EQ(players_.cell(1, 20), QStringLiteral("015,105"));
    // Comparing the whole log also proves that one request was enough: an additional or repeated
    // one would make the vectors differ.
    EXPECT_EQ(service_.requestLog(), std::vector<std::string>{"players 123"});
}

// Duplicates are recognised by ID, not by name: the second call brings a new name, yet the row
// keeps "Seven".
TEST_F(TeamAdding, TeamAddedTwiceIsListedAndDownloadedOnce) {
    answers_["7"] = test::PlayersDocument({PlayerValues{}});
    EXPECT_EQ(add(7, QStringLiteral("Seven")), collect::TeamOutcome::Added);
    EXPECT_EQ(add(7, QStringLiteral("Seven again")), collect::TeamOutcome::AlreadyListed);
    EXPECT_EQ(teams_.count(), 1);
    EXPECT_EQ(teams_.text(0), QStringLiteral("Seven"));
    EXPECT_EQ(players_.count(), 1);
    // A count of one shows that the list is consulted before the download, so a repeated team
    // costs no request.
    EXPECT_EQ(service_.requestCount(), 1);
}

// Player IDs are unique across the whole player grid, and the first listing wins. Two rows come
// from team 1, then team 2 contributes players 3 and 4 once each, which makes four. Skipped
// players do not turn the outcome into a failure.
TEST_F(TeamAdding, PlayerAlreadyListedIsSkippedAndTheRestOfTheTeamAdded) {
    PlayerValues p1, p2, p3, p4;
    p1.playerId = "1";
    p2.playerId = "2";
    p3.playerId = "3";
    p4.playerId = "4";
    p2.playerName = "First team's";
    answers_["1"] = test::PlayersDocument({p1, p2});
    PlayerValues p2again = p2;
    p2again.playerName = "Second team's";
    // Player 2 again (listed by team 1), and player 3 twice within this answer.
    answers_["2"] = test::PlayersDocument({p2again, p3, p3, p4});

    EXPECT_EQ(add(1, QStringLiteral("One")), collect::TeamOutcome::Added);
    EXPECT_EQ(add(2, QStringLiteral("Two")), collect::TeamOutcome::Added);

    ASSERT_EQ(players_.count(), 4);
    // Rows are found by key here because the skipped entries make positions in the answer differ
    // from positions in the grid. The name proves that the earlier row was left as it was and not
    // overwritten.
    EXPECT_EQ(players_.cell(players_.rowOfKey(QStringLiteral("#2")), 2), QStringLiteral("First team's"));
    EXPECT_EQ(players_.cell(players_.rowOfKey(QStringLiteral("#3")), 3), QStringLiteral("Two"));
    EXPECT_EQ(players_.cell(players_.rowOfKey(QStringLiteral("#4")), 3), QStringLiteral("Two"));
}

// Three kinds of bad answer end alike. The team row stays in the list, while no player row
// appears, not even for the one player whose ID the third answer does give.
TEST_F(TeamAdding, FailedAnswersKeepTheTeamRowAndAddNoPlayer) {
    // This text would parse as XML, so a failure has to come from what the document contains and
    // not from a parse error alone.
    answers_["1"] = "<html><body>Service unavailable</body></html>";
    answers_["2"] = test::ErrorDocument();
    answers_["3"] =
        "<HattrickData><PlayerID>1</PlayerID><PlayerName>a</PlayerName><PlayerName>b</PlayerName>"
        "</HattrickData>";  // more names than players
    for (const std::int32_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(add(id, QStringLiteral("Team %1").arg(id)), collect::TeamOutcome::Failed);
    }
    EXPECT_EQ(teams_.count(), 3);
    EXPECT_EQ(players_.count(), 0);
}

// A team the game says does not exist (its error document 50) is counted apart in a team import,
// not as a team that could not be imported; another number is a refusal told by its meaning.
TEST_F(TeamAdding, ATeamTheGameSaysDoesNotExistIsCountedApart) {
    // The message text is the same for every code, so a difference in how two teams are counted
    // can only come from the ErrorCode element.
    const auto errorDocument = [](int code) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><Error>Not there</Error>"
               "<ErrorCode>" +
               std::to_string(code) + "</ErrorCode></HattrickData>";
    };
    PlayerValues player;
    player.playerId = "11";
    answers_["1"] = test::PlayersDocument({player});
    answers_["2"] = errorDocument(50);
    answers_["3"] = errorDocument(6);
    answers_["4"] = errorDocument(50);
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::ImportTally tally;
    // The second team is missing and the third refused, yet the fourth is still asked for:
    // teamsMissing reaches 2 only if the loop carries on after both.
    collect::AddTeamlist(context,
                         {{QStringLiteral("One"), 1},
                          {QStringLiteral("Two"), 2},
                          {QStringLiteral("Three"), 3},
                          {QStringLiteral("Four"), 4}},
                         tally);
    EXPECT_EQ(tally.teamsAdded, 1);
    EXPECT_EQ(tally.teamsMissing, 2);
    // Code 6 is in neither the missing nor the failed count; the refusal shows up in the summary
    // below.
    EXPECT_EQ(tally.teamsFailed, 0);
    // The sentence leaves out outcomes that did not occur, here failed and already listed teams,
    // and changes wording with the number: "1 team" but "2 teams do not exist".
    EXPECT_EQ(
        collect::ImportSummary(tally),
        QStringLiteral(
            "Added 1 team; 2 teams do not exist; 1 team refused: the game asks for a supporter's account."));
    EXPECT_EQ(players_.count(), 1);
}

// An answer that has the expected root element but no players is a valid, empty team. This is the
// line between Added and Failed: the outcome depends on the answer being readable, not on the
// number of rows gained.
TEST_F(TeamAdding, AnswerWithoutPlayersAddsTheTeamOnly) {
    answers_["5"] = "<HattrickData><Team><TeamID>5</TeamID></Team></HattrickData>";
    EXPECT_EQ(add(5, QStringLiteral("Empty")), collect::TeamOutcome::Added);
    EXPECT_EQ(teams_.count(), 1);
    EXPECT_EQ(players_.count(), 0);
}

// Uses its own grids and connection in place of the fixture's, because the address has to be one
// that refuses connections.
TEST_F(TeamAdding, UnreachableServiceFailsTheTeamAndKeepsItsRow) {
    const test::RefusingPort refusing;
    test::ImportGrids grids(refusing.address());
    collect::ImportContext context = grids.context();
    EXPECT_EQ(collect::AddTeam(context, 42, QStringLiteral("Nowhere")), collect::TeamOutcome::Failed);
    ASSERT_EQ(grids.teams.count(), 1);
    EXPECT_EQ(grids.teams.key(0), QStringLiteral("#42"));
    EXPECT_EQ(grids.players.count(), 0);
    // An empty server name gives a URL without scheme and host; it fails the same way.
    grids.comm.smServerName.clear();
    // The context made above is used again after the server name was cleared, which works because
    // it refers to the connection in grids and does not hold a copy. Team 43 is a new ID, so the
    // call gets past the duplicate check to the download.
    EXPECT_EQ(collect::AddTeam(context, 43, QStringLiteral("No server")), collect::TeamOutcome::Failed);
    EXPECT_EQ(grids.teams.count(), 2);
}

// A players answer in the service's own shape: each player's cells from its own Player element,
// also where the answer leaves one player's TSI out, with the values it sends for players it
// shows little of (TSI 0, injury 999) and its booleans, as received.
TEST(RealPlayersAnswer, EveryPlayersCellsComeFromItsOwnElement) {
    QFile file(test::testDataDir() + QStringLiteral("/players-2.8.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString answer = QString::fromUtf8(file.readAll());
    const service::AnswerShape& shape = service::OAuthDataProfile({}, {}).Answers();
    const collect::AnswerReading reading{shape, collect::PlayerElementNames(shape), grid::SpecialtyNames(),
                                         grid::NumberSettings::pointDecimal()};
    // The answer is passed as a callable that supplies the text, so the file can stand in for a
    // download.
    const collect::ReadTeam read =
        collect::ReadPlayersAnswer(reading, QStringLiteral("Fixture Town FC"), [&] { return answer; });
    ASSERT_FALSE(read.failed);
    grid::Grid players;
    players.appendRows(read.rows);
    // Guards the loop below, which indexes the expected table by the grid's row number.
    ASSERT_EQ(players.count(), 4);
    // Key, Name, TSI, TransferListed, Injury, TSI/Salary, in the answer's order.
    const std::vector<std::vector<QString>> expected{
        {"#430001001", "Tomás Ferreyra", "012,345", "False", "-", "10.00"},
        {"#430001002", "Ian 'Kid' O'Neill", "000,000", "True", "999", "0.00"},
        {"#430001003", "Diego Sosa", "000,000", "False", "0", "0.00"},
        {"#430001004", "Lars Nyström", "002,500", "True", "2", "0.63"},
    };
    for (int r = 0; r < players.count(); ++r) {
        SCOPED_TRACE(r);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro's arguments at the commas in the list. The last row
        // matters most: if a left-out TSI made later values move up by one player, it would not
        // show its own "002,500".
        EXPECT_EQ((std::vector<QString>{players.key(r), players.cell(r, 2), players.cell(r, 6),
                                        players.cell(r, 16), players.cell(r, 18), players.cell(r, 19)}),
                  expected[std::size_t(r)]);
    }
}

}  // namespace
}  // namespace brantolo
