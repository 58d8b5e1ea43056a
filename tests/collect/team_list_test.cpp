// The team-list reader over small byte strings and real files, and the team-list import.
#include "collect/team_list.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "scripted_service.h"
#include "service/http_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

namespace brantolo {
namespace {

using namespace std::literals;
using Entries = std::vector<std::pair<QString, std::int32_t>>;

// Turns the entries into pairs, which can be compared and written as table literals. Order is
// kept, so the comparisons below check it too.
Entries pairsOf(const std::vector<collect::TeamListEntry>& entries) {
    Entries pairs;
    for (const collect::TeamListEntry& e : entries) pairs.emplace_back(e.name, e.id);
    return pairs;
}

// Passes the length explicitly so that zero bytes inside the text survive; building from the bare
// pointer would stop at the first one.
QByteArray bytes(std::string_view view) {
    return QByteArray(view.data(), static_cast<qsizetype>(view.size()));
}

// The reader takes fields two by two, whether a comma or a line break separates them, so a name
// and its ID may be on separate lines and a last field without a partner is dropped. An ID that is
// no number or does not fit 32 bits becomes 0 and the entry stays: 2147483647 is kept, 2147483648
// gives 0. In ",,A,1" the empty fields form a pair, but a comma right before a line break adds no
// field, or the later pairs would shift by one.
TEST(ParseTeamList, ReadsEveryCaseOfTheTable) {
    const QString replacement(QChar::ReplacementCharacter);
    const struct {
        const char* name;
        // A plain literal converts to a view that ends at its first zero byte, so the case with an
        // embedded one needs the sv suffix.
        std::string_view file;
        Entries entries;
    } cases[] = {
        {"quoted_names_one_team_per_line",
         "\"Riverside Rovers\",123456\n\"Hilltop, FC\",654321\n",
         {{"Riverside Rovers", 123456}, {"Hilltop, FC", 654321}}},
        {"name_and_id_on_separate_lines", "\"Riverside Rovers\"\n123456\n", {{"Riverside Rovers", 123456}}},
        {"unquoted_name_as_written", "fc_river side,12\n", {{"fc_river side", 12}}},
        {"blanks_before_fields_and_after_unquoted",
         "  Rovers  ,  12  \n\t\"  Spaced  \" , 13",
         {{"Rovers", 12}, {"  Spaced  ", 13}}},
        {"crlf", "A,1\r\nB,2\r\n", {{"A", 1}, {"B", 2}}},
        {"no_final_line_break", "A,1\nB,2", {{"A", 1}, {"B", 2}}},
        {"empty", "", {}},
        {"blank_lines_only", "\n\n  \r\n\t\n", {}},
        {"blank_lines_between_and_after", "\nA,1\n\n\nB,2\n\n\n", {{"A", 1}, {"B", 2}}},
        {"odd_number_of_fields", "A,1\nB\n", {{"A", 1}}},
        {"id_not_a_number", "A,abc\nB,12x\n", {{"A", 0}, {"B", 0}}},
        {"id_out_of_range",
         "A,2147483648\nB,-2147483649\nC,2147483647\n",
         {{"A", 0}, {"B", 0}, {"C", 2147483647}}},
        {"id_quoted_and_fraction", "A,\"77\"\nB,2.5\n", {{"A", 77}, {"B", 2}}},
        {"text_after_closing_quote_skipped", "\"A\"xyz,1\n", {{"A", 1}}},
        {"quote_never_closed_runs_to_end", "\"A,1\nB,2\n", {}},
        {"quote_never_closed_as_id", "A,\"1\nB,2\n", {{"A", 0}}},
        {"quoted_line_break_kept", "\"Two\nLines\",5\n", {{"Two\nLines", 5}}},
        {"empty_fields_between_commas", ",,A,1", {{"", 0}, {"A", 1}}},
        {"trailing_comma_at_line_end", "A,1,\nB,2,\n", {{"A", 1}, {"B", 2}}},
        {"utf8_with_bom", "\xEF\xBB\xBF\xC3\x89lan,9\n", {{QStringLiteral("\u00C9lan"), 9}}},
        {"utf8_without_bom", "\xC3\x89lan,9\n", {{QStringLiteral("\u00C9lan"), 9}}},
        {"invalid_utf8_replaced",
         "A\xFF"
         "B,3\n",
         {{QStringLiteral("A") + replacement + QStringLiteral("B"), 3}}},
        {"nul_is_an_ordinary_character", "A\0B,4\n"sv, {{QString::fromUtf16(u"A\0B", 3), 4}}},
        {"lone_cr_breaks_lines", "A,1\rB,2\r", {{"A", 1}, {"B", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pairsOf(collect::ParseTeamList(bytes(c.file))), c.entries);
    }
}

// Covers both long fields and the cost of an unclosed quote. The opening quote turns the
// 10,485,760 commas into one field, which has no ID after it and is dropped. If they counted as
// separators, the result would hold millions of empty entries instead of one.
TEST(ParseTeamList, ReadsATenMegabyteLineWhole) {
    QByteArray file(10 * 1024 * 1024, 'x');
    file += ",42\n\"";
    file += QByteArray(10 * 1024 * 1024, ',');  // a quote never closed, full of commas
    const auto entries = collect::ParseTeamList(file);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name.size(), 10 * 1024 * 1024);
    EXPECT_EQ(entries[0].id, 42);
}

// Gives each test a temporary folder of its own, which QTemporaryDir removes when the test ends.
class TeamListFile : public ::testing::Test {
protected:
    // Each call replaces the content of the same file, so a table of cases can reuse it. The QFile
    // is closed on return, which flushes the bytes before the caller reads the path.
    QString write(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("teamlist.txt"));
        QFile file(path);
        // The fatal ASSERT form cannot be used here, since it needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    QTemporaryDir dir_;
};

// Compares reading from disk with parsing the same bytes in memory, so the details of the format
// need testing only once, in the parser's table.
TEST_F(TeamListFile, ReadsWhatTheParserReads) {
    const struct {
        const char* name;
        // The case with zero bytes passes a length, because construction from a bare literal would
        // cut the content at the first of them.
        QByteArray content;
        // A count written by hand, because the comparison with the parser alone would also hold if
        // both sides wrongly came out empty.
        std::size_t teams;
    } cases[] = {
        {"example", "\"Riverside Rovers\",123456\r\n\"Hilltop, FC\",654321\r\n", 2},
        {"empty", "", 0},
        {"blank_lines", "\n\n\n", 0},
        {"quote_never_closed", "A,1\n\"B,2\n", 1},
        {"nul_bytes", QByteArray("A\0\0,1\n\0,2\n", 11), 2},
        {"invalid_utf8", "\xC3\x28,1\n\xF0\x28\x8C\x28,2\n", 2},
        {"odd_fields", "A,1\nB,2\nC\n", 2},
        {"ids_out_of_range", "A,99999999999\nB,-99999999999\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = collect::ReadTeamListFile(write(c.content));
        // An empty file still yields a value, a list of no teams; a missing value is kept for
        // files that cannot be read.
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(entries->size(), c.teams);
        EXPECT_EQ(pairsOf(*entries), pairsOf(collect::ParseTeamList(c.content)));
    }
}

// A path that does not exist and a path that exists but is a folder give the same result, no value
// at all, so a caller can tell them from an empty list.
TEST_F(TeamListFile, MissingOrUnreadableFileHasNoEntries) {
    EXPECT_FALSE(collect::ReadTeamListFile(dir_.filePath(QStringLiteral("missing.txt"))).has_value());
    const QString folder = dir_.filePath(QStringLiteral("a-folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(collect::ReadTeamListFile(folder).has_value());
}

// The ID comes after the long name, so getting 7 proves that the file was read past it, with no
// limit on line length in between.
TEST_F(TeamListFile, ReadsATenMegabyteLineWhole) {
    QByteArray content = "\"" + QByteArray(10 * 1024 * 1024, 'n') + "\",7\n";
    const auto entries = collect::ReadTeamListFile(write(content));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1U);
    EXPECT_EQ(entries->front().id, 7);
}

// Only the paths are computed, so the folders need not exist. The list comparison is ordered,
// which fixes the program's folder as the first place.
TEST(TeamListPlaces, BesideTheProgramThenInTheConfigFolder) {
    EXPECT_EQ(collect::TeamListPlaces(
                  {QStringLiteral("/opt/brantolo/bin"), QStringLiteral("/home/ann/.config/brantolo")}),
              (QStringList{QStringLiteral("/opt/brantolo/bin/teamlist.txt"),
                           QStringLiteral("/home/ann/.config/brantolo/teamlist.txt")}));
}

// Sends six entries through one import so that the outcomes mix. IDs 123456, 654321 and 0 are
// added, 666 fails, and the second 123456 and second 0 are already listed.
TEST(AddTeamlist, ImportsEveryTeamInOrderAndCountsTheOutcomes) {
    test::ScriptedService service([](const test::ScriptedService::Request& request) -> std::string {
        const std::string team = request.query.count("teamId") ? request.query.at("teamId") : "";
        if (team == "666") return "not xml";
        test::PlayerValues player;
        // Deriving the player ID from the team's keeps the players distinct; with a shared ID,
        // later teams' players would be skipped as duplicates and the count of three would not
        // hold.
        player.playerId = team + "01";
        return test::PlayersDocument({player});
    });
    test::ImportGrids grids(service.serverName());
    collect::ImportContext context = grids.context();
    const grid::Grid& teams = grids.teams;

    const auto entries = collect::ParseTeamList(
        "\"Riverside Rovers\",123456\n\"Hilltop, FC\",654321\n"
        "fc_broken,666\nagain,123456\nnot a number,x\nnot either,y\n");
    collect::ImportTally tally;
    collect::AddTeamlist(context, entries, tally);

    // Four rows from six entries: the two repeats add none, while the failed team keeps its row.
    ASSERT_EQ(teams.count(), 4);
    EXPECT_EQ(teams.text(0), QStringLiteral("Riverside Rovers"));
    EXPECT_EQ(teams.text(1), QStringLiteral("Hilltop, FC"));
    EXPECT_EQ(teams.text(2), QStringLiteral("fc_broken"));  // names are used as written
    // Text that is no number was read as ID 0, and the import treats that like any other team: it
    // gets a row and a request. The next such entry then counts as a repeat of it.
    EXPECT_EQ(teams.key(3), QStringLiteral("#0"));
    EXPECT_EQ(grids.players.count(), 3);
    EXPECT_EQ(tally.teamsAdded, 3);
    EXPECT_EQ(tally.teamsAlreadyListed, 2);
    EXPECT_EQ(tally.teamsFailed, 1);
    // The log fixes the order of the requests as that of the list, and shows that the two repeated
    // entries caused none.
    EXPECT_EQ(service.requestLog(),
              (std::vector<std::string>{"players 123456", "players 654321", "players 666", "players 0"}));
}

}  // namespace
}  // namespace brantolo
