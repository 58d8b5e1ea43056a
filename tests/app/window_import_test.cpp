// The login frame and the division import on the real window, against the stand-in service.
#include "app/main_window.h"
#include "common/test_support.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using brantolo::test::control;

namespace brantolo {
namespace {

using test::ServiceSettingsFile;

// Every control whose enabled flag the login frame or an import may change.
struct Flags {
    // The order of the nine fields matters, because flags() and the expected values in the tests
    // fill them by position. A field moved or added here must move in those brace lists and in the
    // printing operator too, or a test compares the wrong controls without a compile error.
    bool login, logout, execute, teamlist, typeToAdd, divisionId, deleteAll, filter, stats;
    bool operator==(const Flags&) const = default;
};

// GoogleTest picks this operator up when a comparison of two Flags fails, so the message names
// each control instead of dumping raw bytes.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "login " << f.login << " logout " << f.logout << " execute " << f.execute << " teamlist "
              << f.teamlist << " typeToAdd " << f.typeToAdd << " divisionId " << f.divisionId << " deleteAll "
              << f.deleteAll << " filter " << f.filter << " stats " << f.stats;
}

// Each test gets its own service, settings file and window. The helpers act on the widgets by
// object name as a user would, and the expected rows are computed from the service's own data, not
// read back from the window.
class WindowImport : public ::testing::Test {
protected:
    void SetUp() override { startWindow(standin::StandinOptions{}); }

    // Builds the three parts in the order they depend on each other: the settings file needs the
    // address of a started server, and the window needs the places of the settings file. It may be
    // called again within a test to replace what SetUp built. A failed ASSERT leaves only this
    // function, not a test body that called it.
    void startWindow(standin::StandinOptions options, const QString& settingsLine = {}) {
        // The old window goes first, since it was built from the places of the settings file
        // released next.
        window.reset();
        settings.reset();  // gives BRANTOLO_CONFIG back before the next file takes it
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_GT(server->start(0), 0);
        settings = std::make_unique<ServiceSettingsFile>(QString::fromStdString(server->baseAddress()));
        // An extra line has to be in the file before the window is constructed from it below; the
        // default empty text adds nothing.
        if (!settingsLine.isEmpty()) settings->addLine(settingsLine);
        window = std::make_unique<app::frmMain>(settings->places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Takes a snapshot of the live widgets, so a test can compare the state before and after an
    // action. isEnabled() is the effective state: a control inside a disabled parent reads as off
    // as well.
    Flags flags() const {
        const app::frmMain& w = *window;
        return {control<QPushButton>(w, "cmdLogin")->isEnabled(),
                control<QPushButton>(w, "cmdLogout")->isEnabled(),
                control<QPushButton>(w, "cmdExecute")->isEnabled(),
                control<QPushButton>(w, "cmdTeamlist")->isEnabled(),
                control<QComboBox>(w, "cboTypeToAdd")->isEnabled(),
                control<QLineEdit>(w, "txtDivisionID")->isEnabled(),
                control<QPushButton>(w, "cmdDeleteAll")->isEnabled(),
                control<QPushButton>(w, "cmdFilter")->isEnabled(),
                control<QComboBox>(w, "cboStats")->isEnabled()};
    }

    // setText replaces the whole text and emits textChanged, so the login button reacts here just
    // as it does to typing.
    void typeLogin(const QString& user, const QString& password) {
        control<QLineEdit>(*window, "txtUsername")->setText(user);
        control<QLineEdit>(*window, "txtReadOnlyPassword")->setText(password);
    }

    // The check follows the click directly, so the login has to be finished when mouseClick
    // returns. On failure the status line is printed, which tells a refused login from an
    // unreachable service. The ASSERT ends only this helper; the calling test runs on.
    void logIn() {
        typeLogin(QString::fromLatin1(standin::kDemoUser), QString::fromLatin1(standin::kDemoPassword));
        QTest::mouseClick(control<QPushButton>(*window, "cmdLogin"), Qt::LeftButton);
        ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled())
            << control<QLabel>(*window, "statusPanel")->text().toStdString();
    }

    // Returns when the click has been handled. Callers read the grids right afterwards, so they
    // rely on the whole import running inside that click, with its own turns of the event loop.
    void importDivisions(const QString& ids) {
        control<QLineEdit>(*window, "txtDivisionID")->setText(ids);
        QTest::mouseClick(control<QPushButton>(*window, "cmdExecute"), Qt::LeftButton);
    }

    QStringList teamNames() const {
        QStringList names;
        for (int r = 0; r < window->teamsGrid().count(); ++r) names << window->teamsGrid().text(r);
        return names;
    }

    // The tidied names of the teams of these divisions, in import order.
    static QStringList expectedTeams(std::initializer_list<int> divisions) {
        QStringList names;
        for (int d : divisions) names << test::TidiedTeamNames(d);
        return names;
    }

    // Counts from the service's data, which makes it an independent measure for the player grid:
    // the sum of the squad sizes over all teams of the given divisions.
    static int squadSize(std::initializer_list<int> divisions) {
        int players = 0;
        for (int d : divisions)
            for (const standin::Team& team : standin::TeamsOfDivision(d))
                players += static_cast<int>(standin::SquadOfTeam(team.id).size());
        return players;
    }

    // Members are destroyed in reverse order: the window first, then the settings file, then the
    // server. The window therefore never outlives the service it talks to.
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<ServiceSettingsFile> settings;
    std::unique_ptr<app::frmMain> window;
};

TEST_F(WindowImport, LoginButtonFollowsBothBoxes) {
    struct Case {
        const char* user;
        const char* password;
        bool enabled;
    };
    // Both boxes need at least one character. A single space counts as text, so the fourth case
    // expects the button on: the texts are not trimmed for this check.
    const Case cases[] = {
        {"m", "", false}, {"m", "p", true}, {"", "p", false}, {" ", "x", true}, {"", "", false}};
    for (const Case& c : cases) {
        typeLogin(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        EXPECT_EQ(control<QPushButton>(*window, "cmdLogin")->isEnabled(), c.enabled)
            << "'" << c.user << "' '" << c.password << "'";
    }
    // Typing character by character, as the user does.
    typeLogin({}, {});
    QTest::keyClicks(control<QLineEdit>(*window, "txtUsername"), QStringLiteral("a"));
    EXPECT_FALSE(control<QPushButton>(*window, "cmdLogin")->isEnabled());
    QTest::keyClicks(control<QLineEdit>(*window, "txtReadOnlyPassword"), QStringLiteral("b"));
    EXPECT_TRUE(control<QPushButton>(*window, "cmdLogin")->isEnabled());
    // Removes the only character in the box, so the button has to go off again and not merely come
    // on once.
    QTest::keyClick(control<QLineEdit>(*window, "txtReadOnlyPassword"), Qt::Key_Backspace);
    EXPECT_FALSE(control<QPushButton>(*window, "cmdLogin")->isEnabled());
}

TEST_F(WindowImport, AcceptedLoginPrefillsTheOwnDivisionAndSwitchesTheAddControls) {
    logIn();
    EXPECT_EQ(control<QLineEdit>(*window, "txtDivisionID")->text(), QString::number(standin::kOwnDivision));
    // Read by position: login is off, the five from logout to divisionId are on, and deleteAll,
    // filter and stats stay off because there are no rows yet.
    EXPECT_EQ(flags(), (Flags{false, true, true, true, true, true, false, false, false}));
    EXPECT_EQ(window->dataClient()->smServerName, QString::fromStdString(server->baseAddress()));
    EXPECT_EQ(control<QLabel>(*window, "statusPanel")->text(), QStringLiteral("Brantolo"));

    // Editing the password box after the login enables the button again; logout stays on.
    control<QLineEdit>(*window, "txtReadOnlyPassword")->setText(QStringLiteral("other"));
    EXPECT_TRUE(control<QPushButton>(*window, "cmdLogin")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, "cmdLogout")->isEnabled());
}

TEST_F(WindowImport, RefusedLoginChangesNoControlAndSaysSo) {
    typeLogin(QStringLiteral("demo"), QStringLiteral("wrong password"));
    // Taken after the typing, because filling both boxes switches the login button on by itself.
    // Only changes made by the click then count.
    const Flags before = flags();
    QTest::mouseClick(control<QPushButton>(*window, "cmdLogin"), Qt::LeftButton);
    EXPECT_EQ(flags(), before);
    EXPECT_TRUE(control<QLineEdit>(*window, "txtDivisionID")->text().isEmpty());
    // The recommended server reached the data client all the same.
    EXPECT_EQ(window->dataClient()->smServerName, QString::fromStdString(server->baseAddress()));
    EXPECT_TRUE(control<QLabel>(*window, "statusPanel")->text().contains(QStringLiteral("refused")))
        << control<QLabel>(*window, "statusPanel")->text().toStdString();
    // The password typed must not turn up in the message shown on screen.
    EXPECT_FALSE(control<QLabel>(*window, "statusPanel")->text().contains(QStringLiteral("wrong password")));
}

TEST_F(WindowImport, UnreachableServiceChangesNoControlAndSaysSo) {
    // Declared first so that it lives until the end of the test, after the last attempt to reach
    // its address.
    const test::RefusingPort refusing;
    // The parts are rebuilt by hand, not through startWindow, since the settings must point at the
    // refusing address instead of a started server. The window is again released before its
    // settings.
    window.reset();
    settings.reset();
    settings = std::make_unique<ServiceSettingsFile>(refusing.address());
    window = std::make_unique<app::frmMain>(settings->places());
    window->show();
    typeLogin(QStringLiteral("demo"), QStringLiteral("demo-ro-password"));
    const Flags before = flags();
    QTest::mouseClick(control<QPushButton>(*window, "cmdLogin"), Qt::LeftButton);
    EXPECT_EQ(flags(), before);
    // Differs from a refused login, where the service did answer and the server name was taken
    // over. With no answer there is no name to keep.
    EXPECT_TRUE(window->dataClient()->smServerName.isEmpty());
    EXPECT_TRUE(control<QLabel>(*window, "statusPanel")->text().contains(QStringLiteral("reach")))
        << control<QLabel>(*window, "statusPanel")->text().toStdString();
    EXPECT_FALSE(
        control<QLabel>(*window, "statusPanel")->text().contains(QStringLiteral("demo-ro-password")));
}

TEST_F(WindowImport, LogoutSendsTheEditedTextsAndSwitchesTheControls) {
    logIn();
    control<QLineEdit>(*window, "txtUsername")->setText(QStringLiteral("edited user"));
    control<QLineEdit>(*window, "txtReadOnlyPassword")->setText(QStringLiteral("edited&pw"));
    QTest::mouseClick(control<QPushButton>(*window, "cmdLogout"), Qt::LeftButton);
    // Logout must be the newest request the server saw, so the last target is the one to examine.
    const std::string last = server->requestTargets().back();
    EXPECT_NE(last.find("actionType=Logout"), std::string::npos) << last;
    EXPECT_NE(last.find("loginname=edited%20user"), std::string::npos) << last;
    // The ampersand must arrive as %26. Sent raw, it would end the value at "edited" and begin
    // another parameter named "pw".
    EXPECT_NE(last.find("readonlypassword=edited%26pw"), std::string::npos) << last;
    // Login is on again while logout, execute and teamlist are off. The kind box and the division
    // box stay on, and the division text is kept.
    EXPECT_EQ(flags(), (Flags{true, false, false, false, true, true, false, false, false}));
    EXPECT_EQ(control<QLineEdit>(*window, "txtDivisionID")->text(), QString::number(standin::kOwnDivision));
}

TEST_F(WindowImport, DivisionTextsImportTheirDivisionsInOrder) {
    struct Case {
        const char* text;
        std::initializer_list<int> divisions;
    };
    // The last case has blanks around the text and around the dash, which must make no difference
    // to the range. The arrays behind the initializer lists live as long as this array does.
    const Case cases[] = {{"12", {12}}, {"12-14", {12, 13, 14}}, {" 12 - 13 ", {12, 13}}};
    logIn();
    for (const Case& c : cases) {
        // Empties the grids left by the previous case; otherwise its teams would still be listed
        // and the expected names would not match. In the first round the button is still off and
        // the click does nothing.
        QTest::mouseClick(control<QPushButton>(*window, "cmdDeleteAll"), Qt::LeftButton);
        importDivisions(QString::fromLatin1(c.text));
        EXPECT_EQ(teamNames(), expectedTeams(c.divisions)) << c.text;
        const int players = squadSize(c.divisions);
        EXPECT_EQ(window->playersGrid().count(), players) << c.text;
        EXPECT_EQ(control<QLabel>(*window, "lblMainGridHeader")->text(),
                  QStringLiteral("Players (%1)").arg(players));
        EXPECT_EQ(control<QLabel>(*window, "Label5")->text(),
                  QStringLiteral("Teams (%1)").arg(teamNames().size()));
        EXPECT_EQ(window->playersGrid().text(0), QStringLiteral("001")) << c.text;
        // Numbers are padded with zeros to at least three digits: the last of 87 rows reads "087",
        // and a number with four digits would not be cut.
        EXPECT_EQ(window->playersGrid().text(players - 1),
                  QStringLiteral("%1").arg(players, 3, 10, QLatin1Char('0')));
        // The import ended with rows: the statistics bar is switched on and the bar hidden again.
        EXPECT_EQ(flags(), (Flags{false, true, true, true, true, true, true, true, true})) << c.text;
        EXPECT_TRUE(control<QProgressBar>(*window, "pgbProgress")->isHidden());
        EXPECT_TRUE(control<QComboBox>(*window, "cmdFilterColumn")->isEnabled());
        EXPECT_TRUE(control<QComboBox>(*window, "cmdFilterExpression")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(*window, "txtFilterCondition")->isEnabled());
        // The second column stays off even with rows present, because the mode box has not been
        // set to Group here.
        EXPECT_FALSE(control<QComboBox>(*window, "cmdFilterColumn2")->isEnabled());
        EXPECT_TRUE(control<QLabel>(*window, "statusPanel")
                        ->text()
                        .startsWith(QStringLiteral("Added %1 teams").arg(teamNames().size())))
            << control<QLabel>(*window, "statusPanel")->text().toStdString();
    }
}

// After a click on the TSI header, the rows of the next import go to their sorted places before
// every row is numbered again.
TEST_F(WindowImport, AnImportIntoASortedGridSortsTheNewRowsIn) {
    logIn();
    importDivisions(QStringLiteral("12"));
    auto* view = test::control<app::GridView>(*window, "lvwPlayers");
    QHeaderView* header = view->header();
    // The middle of the TSI section in viewport coordinates, so the click lands clear of the
    // section's edges, where a press would resize the column instead of sorting it.
    const int x = header->sectionViewportPosition(6) + header->sectionSize(6) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    importDivisions(QStringLiteral("13"));

    // By TSI, highest first; equal TSIs in import order.
    struct Row {
        std::string id;
        long long tsi;
    };
    // Filled in import order first. The sort below then has to be stable, or players with equal
    // TSI could swap places and differ from the grid.
    std::vector<Row> expected;
    for (const int division : {12, 13})
        for (const standin::Team& team : standin::TeamsOfDivision(division))
            for (const standin::Player& player : standin::SquadOfTeam(team.id))
                expected.push_back({player.playerId, std::stoll(player.tsi)});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Row& a, const Row& b) { return a.tsi > b.tsi; });

    const grid::Grid& players = window->playersGrid();
    // Must be fatal: the loop indexes expected by grid row and would read past its end if the grid
    // had more rows.
    ASSERT_EQ(players.count(), int(expected.size()));
    for (int r = 0; r < players.count(); ++r) {
        EXPECT_EQ(players.cell(r, 1).toStdString(), expected[r].id) << "row " << r;
        EXPECT_EQ(players.text(r), QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0'))) << "row " << r;
    }
}

TEST_F(WindowImport, ADescendingRangeImportsNothingButStillRenumbersAndEnds) {
    logIn();
    importDivisions(QStringLiteral("12"));
    const int players = window->playersGrid().count();
    window->playersGrid().raiseColumnClick(6);  // sorts and renumbers
    // Spoils the first position number on purpose. Finding "001" there after the import proves
    // that the renumbering ran, although no row was added.
    window->playersGrid().setText(0, QStringLiteral("xxx"));
    const long requests = server->requestCount();
    importDivisions(QStringLiteral("14-12"));
    // From 14 down to 12 there is no division to fetch, so not a single request may reach the
    // service.
    EXPECT_EQ(server->requestCount(), requests);
    EXPECT_EQ(window->playersGrid().count(), players);
    EXPECT_EQ(window->playersGrid().text(0), QStringLiteral("001"));
    EXPECT_TRUE(control<QPushButton>(*window, "cmdFilter")->isEnabled());
}

TEST_F(WindowImport, ProgressStepsAndTheSameDivisionTwice) {
    logIn();
    std::vector<int> values;
    // valueChanged fires only when the value really changes, so setting the same value twice
    // leaves one entry in the list.
    QObject::connect(control<QProgressBar>(*window, "pgbProgress"), &QProgressBar::valueChanged,
                     [&](int v) { values.push_back(v); });
    importDivisions(QStringLiteral("12"));
    // One division fills the bar in eight equal steps: 1000 / 8 = 125.
    const std::vector<int> eighths{125, 250, 375, 500, 625, 750, 875, 1000};
    // Skips a leading 0, which is recorded only if the bar stood at another value before the
    // import reset it.
    std::vector<int> seen(values.begin() + (values.front() == 0 ? 1 : 0), values.end());
    EXPECT_EQ(seen, eighths);

    const QStringList teams = teamNames();
    const int players = window->playersGrid().count();
    // Drops the values of the first import. The bar was left at 1000, so going back to 0 is a
    // change and has to be the first new entry.
    values.clear();
    importDivisions(QStringLiteral("12"));
    EXPECT_EQ(teamNames(), teams);
    EXPECT_EQ(window->playersGrid().count(), players);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 0);  // the bar starts again from 0
    EXPECT_EQ(values.back(), 1000);
    EXPECT_TRUE(control<QLabel>(*window, "statusPanel")->text().contains(QStringLiteral("already listed")))
        << control<QLabel>(*window, "statusPanel")->text().toStdString();
}

TEST_F(WindowImport, ImportControlsAreOffWhileAnImportRunsAndComeBackAfter) {
    logIn();
    auto* execute = control<QPushButton>(*window, "cmdExecute");
    const QString caption = execute->text();
    std::optional<Flags> during;
    QString captionDuring;
    QString nameDuring;
    // A timer of 0 ms fires at the next turn of the event loop. The test itself runs none before
    // the click, so the snapshot is taken inside the import.
    QTimer::singleShot(0, window.get(), [&] {
        during = flags();
        captionDuring = execute->text();
        nameDuring = execute->accessibleName();
    });
    importDivisions(QStringLiteral("12"));
    // Fatal, because the lines below dereference the snapshot. It is empty if the import never let
    // the event loop run.
    ASSERT_TRUE(during.has_value());
    EXPECT_FALSE(during->login);
    EXPECT_FALSE(during->logout);
    // The add button is the import's Stop while it runs.
    EXPECT_TRUE(during->execute);
    EXPECT_EQ(captionDuring, QStringLiteral("Stop"));
    EXPECT_EQ(nameDuring, QStringLiteral("Stop"));
    EXPECT_FALSE(during->teamlist);
    EXPECT_FALSE(during->deleteAll);
    EXPECT_FALSE(during->filter);
    EXPECT_EQ(flags(), (Flags{false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(execute->text(), caption);
    EXPECT_TRUE(execute->accessibleName().isEmpty());
}

TEST_F(WindowImport, AnExpiredSessionInTheMiddleOfARangeStopsTheImportAndSaysWhatToDo) {
    // The session ends in the middle of division 13: the own team, division 12's league and
    // eight squads, then division 13's league and three squads.
    standin::StandinOptions options;
    // The sum is 14: the first 10 requests cover the login's own team and division 12, the other 4
    // reach into division 13.
    options.sessionRequests = 1 + 9 + 4;
    // One download at a time, so that the requests reach the service in import order and the
    // session ends where the count says.
    startWindow(options, QStringLiteral("max_parallel_requests=1"));
    logIn();
    importDivisions(QStringLiteral("12-14"));
    // Division 12 came through whole; the rows already added stay.
    const int firstDivisionPlayers = squadSize({12});
    // Bounds instead of an exact count: division 12 must be complete, while the test leaves open
    // how many rows of division 13 were added before the stop.
    EXPECT_GE(window->playersGrid().count(), firstDivisionPlayers);
    EXPECT_LT(window->playersGrid().count(), squadSize({12, 13, 14}));
    const QString status = control<QLabel>(*window, "statusPanel")->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("The game no longer accepts the login: the import stopped")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Log out and log in again."))) << status.toStdString();
    EXPECT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled());
    // Logout has to be usable after the stop, since the message tells the user to log out and in
    // again.
    EXPECT_TRUE(control<QPushButton>(*window, "cmdLogout")->isEnabled());
}

}  // namespace
}  // namespace brantolo
