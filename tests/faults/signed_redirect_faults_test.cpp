// A redirect of a signed request at each signed exchange of the OAuth profile, on the real window
// against the stand-in: the own team at the login, the league details and the squads of a
// division, the squads of the team list. The redirect is never followed (its signature is for
// the address it was made for), the request is not tried again, the failure is told and the
// rows that came stay.
#include "common/oauth_window.h"
#include "standin_data.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brantolo::faults {
namespace {

// Players and TeamList end in requests for the same file, "players", so the file alone can't tell
// the rows apart. This value picks the button that starts the requests and the outcome expected.
enum class Exchange { OwnTeam, League, Players, TeamList };

struct Row {
    Exchange exchange;
    const char* name;
    const char* file;  // the service's file the stand-in redirects
};

// GoogleTest prints a failing row through this operator; without it a Row would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Row& row) {
    return os << row.name;
}

// WithParamInterface adds only GetParam(), so the window fixture stays the single test base.
class SignedRedirect : public test::OAuthStandinWindow, public ::testing::WithParamInterface<Row> {
protected:
    // The settings are made in the constructor because it runs before SetUp(); GoogleTest has the
    // parameter ready by then. Only the row's own file is drawn for redirects, so in the later
    // rows the login still succeeds.
    SignedRedirect() {
        parallel = 4;
        misbehaviour.signedRedirectShare = 1;
        misbehaviour.drawnForFiles = {GetParam().file};
    }
    QString status() { return control<QLabel>("statusPanel")->text(); }
    // Counts over the whole session, login included. The name must be followed by "&" or end the
    // target, so a file whose name merely begins with the same letters is not counted.
    long asked(const std::string& file) const {
        const std::vector<std::string> targets = server->requestTargets();
        return std::count_if(targets.begin(), targets.end(), [&file](const std::string& t) {
            return t.find("file=" + file + "&") != std::string::npos || t.ends_with("file=" + file);
        });
    }
    // Looks for the mark in every target, whatever its file, so one followed redirect anywhere in
    // the session shows.
    long followed() const {
        const std::vector<std::string> targets = server->requestTargets();
        return std::count_if(targets.begin(), targets.end(),
                             [](const std::string& t) { return t.find("moved=1") != std::string::npos; });
    }
};

TEST_P(SignedRedirect, IsNeverFollowedNorTriedAgainAndIsTold) {
    const Row row = GetParam();
    const std::vector<standin::Team> teams = standin::TeamsOfDivision(standin::kOwnDivision);
    // One request suits the own team and the league details of one division; the two squad cases
    // replace it with one per team.
    long expectedAsks = 1;
    switch (row.exchange) {
        case Exchange::OwnTeam:
            // The button is pressed directly because this login has to fail.
            control<QPushButton>("cmdLogin")->click();
            EXPECT_FALSE(control<QPushButton>("cmdLogout")->isEnabled()) << "no login without the own team";
            EXPECT_NE(status(), QStringLiteral("Brantolo"));
            break;
        case Exchange::League:
            login();
            control<QLineEdit>("txtDivisionID")->setText(QString::number(standin::kOwnDivision));
            control<QPushButton>("cmdExecute")->click();
            EXPECT_TRUE(
                status().startsWith(QStringLiteral("Added 0 teams; 1 division could not be downloaded")))
                << status().toStdString();
            EXPECT_EQ(window->teamsGrid().count(), 0);
            break;
        case Exchange::Players:
            login();
            control<QLineEdit>("txtDivisionID")->setText(QString::number(standin::kOwnDivision));
            control<QPushButton>("cmdExecute")->click();
            // Each of the division's eight teams has its own squad request, so eight asks are due;
            // one retry would make nine.
            expectedAsks = long(teams.size());
            EXPECT_TRUE(status().contains(QStringLiteral("8 teams could not be imported")))
                << status().toStdString();
            EXPECT_EQ(window->teamsGrid().count(), int(teams.size())) << "the failed teams keep their rows";
            EXPECT_EQ(window->playersGrid().count(), 0);
            break;
        case Exchange::TeamList: {
            login();
            QFile file(places.programFile(QStringLiteral("teamlist.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            for (const standin::Team& team : teams)
                file.write(QByteArray::fromStdString(team.teamName) + ',' + QByteArray::number(team.id) +
                           '\n');
            // Closing writes out what QFile still buffers, so the list is complete on disk before
            // the click that imports it.
            file.close();
            control<QPushButton>("cmdTeamlist")->click();
            expectedAsks = long(teams.size());
            EXPECT_TRUE(status().contains(QStringLiteral("8 teams could not be imported")))
                << status().toStdString();
            EXPECT_EQ(window->playersGrid().count(), 0);
            break;
        }
    }
    EXPECT_EQ(followed(), 0) << "a signed request went to the address of a redirect";
    // Fails in both directions: a higher count means a retry, a lower one that a request was never
    // made.
    EXPECT_EQ(asked(row.file), expectedAsks)
        << "each signed request asked once: a redirect is not tried again";
}

INSTANTIATE_TEST_SUITE_P(EachSignedExchange, SignedRedirect,
                         ::testing::Values(Row{Exchange::OwnTeam, "OwnTeam", "teamdetails"},
                                           Row{Exchange::League, "League", "leaguedetails"},
                                           Row{Exchange::Players, "Players", "players"},
                                           Row{Exchange::TeamList, "TeamList", "players"}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Test names must be unique, and the file would give "players" twice.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brantolo::faults
