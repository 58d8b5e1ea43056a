// Team-list files as users edit them by hand, on the real window, which reads them from its own
// temporary program folder.
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

// One row of the teams grid as text. The id stays a string because the tests compare what the grid
// shows, which can differ from what the file said: 2147483648 in the file is expected as "0".
struct Team {
    QString name;
    QString id;
    bool operator==(const Team&) const = default;
};

// Google Test finds this overload through the type's namespace and uses it to print vectors of
// teams when a comparison fails. Names are cut to 60 characters so that the 10 MB name cannot
// flood the log.
std::ostream& operator<<(std::ostream& os, const Team& t) {
    return os << '{' << t.name.left(60).toStdString() << (t.name.size() > 60 ? "…" : "") << ", "
              << t.id.toStdString() << '}';
}

struct ListCase {
    const char* name;
    // An empty array is a different case: the file then exists with no bytes, and the window
    // reports "Added 0 teams." instead of naming the places it looked in.
    std::optional<QByteArray> file;  // no value: there is no file
    std::vector<Team> teams;         // the teams list afterwards
    // Left empty when the "No team list found" message is expected, since that text holds
    // temporary folders known only once the window exists.
    QString told;                    // the status bar afterwards
};

// The team list of one window: written beside the window's program folder, a temporary one.
class TeamListFile final {
public:
    explicit TeamListFile(const service::FilePlaces& places)
        : path_(QDir(places.programFolder).filePath(QStringLiteral("teamlist.txt"))) {}

    // The old file goes first, so a case without a value really runs with no file rather than with
    // the one the previous case left. The return type must be void for the ASSERT macros to
    // compile.
    void write(const std::optional<QByteArray>& bytes) {
        QFile::remove(path_);
        if (!bytes) return;
        // The file is local so that it is flushed and closed on return, before the caller clicks
        // the import button.
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(*bytes), bytes->size());
    }

private:
    QString path_;
};

QByteArray bytes(const char* text) {
    return QByteArray(text);
}
// Takes the length explicitly because the other overload stops at the first NUL.
// "Ri\0ver,100001\n" is 14 bytes; without the length only "Ri" would reach the file.
QByteArray bytes(const char* text, qsizetype size) {
    return QByteArray(text, size);
}

// Fields pair up as name and id wherever the line breaks fall; an unpaired last field or an
// unclosed quote adds nothing. For the ids 2147483648, -2147483649 and 12abc one row with id 0 is
// expected: the first is listed but does not exist, and the other two count as already listed, so
// 0 + 2 + 1 accounts for all three lines.
std::vector<ListCase> Cases() {
    const QString added0 = QStringLiteral("Added 0 teams.");
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');
    return {
        {"no file", std::nullopt, {}, {}},  // told below: it names the places looked
        {"empty file", bytes(""), {}, added0},
        {"only blank lines", bytes("\n\n   \r\n\t\n\r"), {}, added0},
        {"one team per line, quoted",
         bytes("\"Riverside Rovers\",100001\n\"Hilltop, FC\",100002\n"),
         {{"Riverside Rovers", "100001"}, {"Hilltop, FC", "100002"}},
         QStringLiteral("Added 2 teams.")},
        {"name and id on two lines",
         bytes("Riverside Rovers\n100001\n"),
         {{"Riverside Rovers", "100001"}},
         QStringLiteral("Added 1 team.")},
        {"CR LF, CR and no final break",
         bytes("a_b,100001\r\nC,100002\rD,100003"),
         {{"a_b", "100001"}, {"C", "100002"}, {"D", "100003"}},
         QStringLiteral("Added 3 teams.")},
        {"quote never closed", bytes("\"Riverside,100001\n"), {}, added0},
        {"quote never closed after a team",
         bytes("A,100001\n\"B,100002\n"),
         {{"A", "100001"}},
         QStringLiteral("Added 1 team.")},
        {"odd number of fields", bytes("A,100001\nB\n"), {{"A", "100001"}}, QStringLiteral("Added 1 team.")},
        {"same id twice",
         bytes("A,100001\nB,100001\n"),
         {{"A", "100001"}},
         QStringLiteral("Added 1 team; 1 team was already listed.")},
        {"NUL bytes in a name",
         bytes("Ri\0ver,100001\n", 14),
         {{QStringLiteral("Ri") + QChar(0) + "ver", "100001"}},
         QStringLiteral("Added 1 team.")},
        {"invalid UTF-8 in a name",
         bytes("Caf\xC3,100001\n\xFF\xFE,100002\n"),
         {{QStringLiteral(u"Caf\uFFFD"), "100001"}, {QStringLiteral(u"\uFFFD\uFFFD"), "100002"}},
         QStringLiteral("Added 2 teams.")},
        {"UTF-8 name with a byte-order mark",
         bytes("\xEF\xBB\xBF\"M\xC3\xBCnchen\",100001\n"),
         {{QStringLiteral(u"M\u00FCnchen"), "100001"}},
         QStringLiteral("Added 1 team.")},
        {"10 MB name",
         QByteArray("\"") + tenMegabytes + "\",100001\n",
         {{QString::fromLatin1(tenMegabytes), "100001"}},
         QStringLiteral("Added 1 team.")},
        {"10 MB of blanks before a team",
         QByteArray(10 * 1024 * 1024, ' ') + "A,100001\n",
         {{"A", "100001"}},
         QStringLiteral("Added 1 team.")},
        {"ids out of range and not numbers",
         bytes("A,2147483648\nB,-2147483649\nC,12abc\n"),
         {{"A", "0"}},
         QStringLiteral("Added 0 teams; 2 teams were already listed; 1 team does not exist.")},
        {"ids that are no team",
         bytes("A,-5\nB,2147483647\n"),
         {{"A", "-5"}, {"B", "2147483647"}},
         QStringLiteral("Added 0 teams; 2 teams do not exist.")},
    };
}

// Reads the rows from top to bottom, so comparing the result with the expected teams also checks
// their order.
std::vector<Team> shownTeams(WindowUnderTest& window) {
    std::vector<Team> teams;
    grid::Grid& grid = window->teamsGrid();
    for (int r = 0; r < grid.count(); ++r) teams.push_back({grid.text(r), grid.cell(r, 1)});
    return teams;
}

int expectedPlayers(const std::vector<Team>& teams) {
    int players = 0;
    for (const Team& team : teams) players += int(standin::SquadOfTeam(team.id.toLongLong()).size());
    return players;
}

// One window serves all the cases, so anything an earlier import leaves behind would show up in a
// later one.
TEST(TeamListFileInput, EveryCaseInOneProcess) {
    PointDecimalLocale locale;
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress());
    TeamListFile file(window.places());
    // The program folder is named before the config folder, the order in which they are searched.
    const QString noList = QStringLiteral("No team list found at %1/teamlist.txt or %2/teamlist.txt.")
                               .arg(window.places().programFolder, window.places().configFolder);
    auto* addList = test::control<QPushButton>(*window, "cmdTeamlist");
    auto* deleteAll = test::control<QPushButton>(*window, "cmdDeleteAll");
    window.logIn();
    // A disabled button ignores click(), so without this check each case would fail for a
    // misleading reason.
    ASSERT_TRUE(addList->isEnabled());

    for (const ListCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        if (deleteAll->isEnabled()) deleteAll->click();
        // Stops the test here, because rows left over would spoil the counts and duplicate checks
        // of the cases that follow.
        ASSERT_EQ(window->teamsGrid().count(), 0);
        file.write(c.file);
        // The checks below follow without waiting, so they rely on the import being finished when
        // click() returns.
        addList->click();

        EXPECT_EQ(shownTeams(window), c.teams);
        EXPECT_EQ(window->playersGrid().count(), expectedPlayers(c.teams));
        // Every player row carries its team's name exactly as the file had it.
        std::set<QString> names;
        for (const Team& team : c.teams) names.insert(team.name);
        // This only shows that no player row has a foreign team name; the row count above is what
        // catches missing players.
        for (const auto& [team, count] : window.playersPerTeam().asKeyValueRange())
            EXPECT_TRUE(names.count(team)) << team.left(60).toStdString();
        EXPECT_EQ(test::control<QLabel>(*window, "statusPanel")->text(), c.told.isEmpty() ? noList : c.told);
        // The title counts teams only when rows came; a list without teams leaves "Teams".
        EXPECT_EQ(
            test::control<QLabel>(*window, "Label5")->text(),
            c.teams.empty() ? QStringLiteral("Teams") : QStringLiteral("Teams (%1)").arg(c.teams.size()));
        // The window is ready for the next import, and Delete all once a file was read.
        EXPECT_TRUE(addList->isEnabled());
        EXPECT_TRUE(deleteAll->isEnabled());
    }
    // Checked once after the loop: even malformed lists are reported in the status bar, without a
    // message box.
    EXPECT_TRUE(window.messageBoxes().isEmpty());
}

// The list beside the program is read first; without it, the one in the config folder.
TEST(TeamListFileInput, BesideTheProgramElseInTheConfigFolder) {
    PointDecimalLocale locale;
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress());
    const service::FilePlaces places = window.places();
    // Creates the folder when needed, and closes the file on return so that the next click reads
    // complete contents.
    const auto write = [](const QString& folder, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(QStringLiteral("teamlist.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Only the config folder has a list at first, so the first import must fall back to it.
    write(places.configFolder, "Config,100002\n");
    window.logIn();
    auto* addList = test::control<QPushButton>(*window, "cmdTeamlist");
    auto* deleteAll = test::control<QPushButton>(*window, "cmdDeleteAll");

    addList->click();
    EXPECT_EQ(shownTeams(window), (std::vector<Team>{{"Config", "100002"}}));
    write(places.programFolder, "Beside,100001\n");
    // Empties the grid first, otherwise the "Config" row would still be there and hide which file
    // the second import read.
    deleteAll->click();
    addList->click();
    EXPECT_EQ(shownTeams(window), (std::vector<Team>{{"Beside", "100001"}}));
    // The two lists hold different ids, so a count of one shows that the config list was not read
    // as well.
    EXPECT_EQ(test::control<QLabel>(*window, "statusPanel")->text(), QStringLiteral("Added 1 team."));
}

}  // namespace
}  // namespace brantolo::faults
