// Whole levels of a country in the real window of the OAuth profile: "Level" beside "Division",
// the Country list with the own team's league chosen, a foreign country's level range imported
// exactly as a range import of the same ids, refusals told with nothing downloaded, the lists
// asked once per run; and the password profile without any of it.
#include "app/main_window.h"
#include "common/oauth_window.h"
#include "common/test_support.h"
#include "common/window_fixture.h"
#include "standin_data.h"
#include "standin_world.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

namespace si = standin;

std::vector<std::string> rowsOf(const grid::Grid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.count(); ++r) {
        QString row = grid.key(r);
        for (int c = 0; c < grid.columnCount(); ++c) row += QLatin1Char('|') + grid.cell(r, c);
        rows.push_back(row.toStdString());
    }
    return rows;
}

class WindowLevels : public test::OAuthStandinWindow {
protected:
    QString status() { return control<QLabel>("statusPanel")->text(); }

    // The values of the parameter in the requests of that file since the given count.
    std::vector<std::int32_t> asked(const char* file, const char* parameter, std::size_t since = 0) const {
        std::vector<std::int32_t> ids;
        const QRegularExpression pattern(QStringLiteral("[?&]%1=([0-9]+)").arg(QLatin1String(parameter)));
        const std::vector<std::string> targets = server->requestTargets();
        for (std::size_t i = since; i < targets.size(); ++i) {
            const QString target = QString::fromStdString(targets[i]);
            if (target.contains(QStringLiteral("file=%1&").arg(QLatin1String(file))))
                ids.push_back(pattern.match(target).captured(1).toInt());
        }
        return ids;
    }

    void chooseLevel() {
        auto* kinds = control<QComboBox>("cboTypeToAdd");
        ASSERT_EQ(kinds->count(), 2);
        EXPECT_EQ(kinds->itemText(0), QStringLiteral("Division"));
        EXPECT_EQ(kinds->itemText(1), QStringLiteral("Level"));
        kinds->setCurrentIndex(1);
    }

    void add(const QString& text) {
        control<QLineEdit>("txtDivisionID")->setText(text);
        control<QPushButton>("cmdExecute")->click();
    }
};

TEST_F(WindowLevels, AForeignCountrysLevelRangeImportsAsARangeOfTheSameIds) {
    // Where every control is before: choosing "Level" moves none and resizes none.
    std::map<QString, QRect> placesBefore;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (!window->twipsGeometry(w).isNull()) placesBefore[w->objectName()] = w->geometry();
    auto* countries = control<QComboBox>("cboCountry");
    EXPECT_FALSE(countries->isVisible());
    login();
    EXPECT_TRUE(asked("worlddetails", "version").empty()) << "nothing is asked before it is needed";

    chooseLevel();
    EXPECT_EQ(control<QPushButton>("cmdExecute")->text(), QStringLiteral("Add level"));
    ASSERT_TRUE(countries->isVisible());
    QStringList names;
    for (int i = 0; i < countries->count(); ++i) names << countries->itemText(i);
    EXPECT_EQ(names,
              (QStringList{"Deutschland", "Ísland", "Magyarország", "Nippon", "Slovenija", "Sverige"}));
    EXPECT_EQ(countries->currentText(), QStringLiteral("Sverige")) << "the own team's league";
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w == countries || window->twipsGeometry(w).isNull()) continue;
        EXPECT_EQ(w->geometry(), placesBefore[w->objectName()]) << w->objectName().toStdString();
    }
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w == countries || !w->isVisible() || w->isWindow() || w->parentWidget() != window.get()) continue;
        EXPECT_FALSE(w->geometry().intersects(countries->geometry())) << w->objectName().toStdString();
    }
    countries->setCurrentIndex(-1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(countries)->text(QAccessible::Name),
              QStringLiteral("Country"));
    // A screen reader on Linux names a drop-down by its entry and takes its label from the label
    // whose buddy it is; the label before the id box says what the box holds.
    auto* countryLabel = control<QLabel>("lblCountry");
    EXPECT_TRUE(countryLabel->isVisible());
    EXPECT_EQ(countryLabel->text(), QStringLiteral("C&ountry:"));
    EXPECT_EQ(countryLabel->buddy(), countries);
    const auto labels = QAccessible::queryAccessibleInterface(countries)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), countryLabel);
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("Level:"));
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(0);
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("ID:"));
    EXPECT_FALSE(countryLabel->isVisible());
    chooseLevel();
    EXPECT_TRUE(countryLabel->isVisible());

    const si::WorldLeague& iceland = *si::WorldLeagueById(11);
    countries->setCurrentIndex(countries->findText(QStringLiteral("Ísland")));
    // Refused texts name the country's levels and download nothing, not even its levels.
    std::size_t before = server->requestTargets().size();
    for (const auto& [text, line] :
         {std::pair{"4", "Level 4 cannot be imported: Ísland has levels 1 to 3."},
          std::pair{"3-2",
                    "The levels 3-2 run backwards: Ísland has levels 1 to 3; type the smaller number first."},
          std::pair{"III",
                    "The level could not be read: Ísland has levels 1 to 3; type one level, or two joined by "
                    "\"-\"."}}) {
        add(QString::fromUtf8(text));
        EXPECT_EQ(status(), QString::fromUtf8(line));
    }
    EXPECT_EQ(server->requestTargets().size(), before);
    EXPECT_EQ(window->teamsGrid().count(), 0);

    before = server->requestTargets().size();
    add(QStringLiteral(" 1 - 2 "));
    std::vector<std::int32_t> ids = si::LevelDivisions(iceland, 1);
    for (const std::int32_t id : si::LevelDivisions(iceland, 2)) ids.push_back(id);
    EXPECT_EQ(asked("leaguelevels", "LeagueID", before), std::vector<std::int32_t>{11});
    EXPECT_EQ(asked("leaguedetails", "leagueLevelUnitID", before), ids)
        << "exactly the levels' divisions, in order";
    ASSERT_EQ(window->teamsGrid().count(), int(ids.size()) * si::kTeamsPerDivision) << status().toStdString();
    int row = 0;
    for (const std::int32_t division : ids)
        for (const si::Team& team : si::TeamsOfDivision(division))
            EXPECT_EQ(window->teamsGrid().key(row++), QStringLiteral("#%1").arg(team.id));
    const QString levelSummary = status();
    EXPECT_EQ(levelSummary, QStringLiteral("Added 40 teams."));
    const std::vector<std::string> levelTeams = rowsOf(window->teamsGrid());
    const std::vector<std::string> levelPlayers = rowsOf(window->playersGrid());
    const QString levelHeader = control<QLabel>("lblMainGridHeader")->text();

    // The same ids as range imports, each run of consecutive ids one range, into a cleared grid.
    control<QPushButton>("cmdDeleteAll")->click();
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(0);
    EXPECT_EQ(control<QPushButton>("cmdExecute")->text(), QStringLiteral("Add division"));
    EXPECT_FALSE(countries->isVisible());
    int ranges = 0;
    for (std::size_t k = 0; k < ids.size(); ++ranges) {
        std::size_t end = k + 1;
        while (end < ids.size() && ids[end] == ids[end - 1] + 1) ++end;
        add(QStringLiteral("%1-%2").arg(ids[k]).arg(ids[end - 1]));
        k = end;
    }
    EXPECT_GT(ranges, 1) << "the levels' ids are not one run";
    EXPECT_EQ(rowsOf(window->teamsGrid()), levelTeams);
    EXPECT_EQ(rowsOf(window->playersGrid()), levelPlayers);
    EXPECT_EQ(control<QLabel>("lblMainGridHeader")->text(), levelHeader);

    // A level of the country again, and of another: each country's levels are asked once per run,
    // the world once.
    chooseLevel();
    add(QStringLiteral("3"));
    countries->setCurrentIndex(countries->findText(QStringLiteral("Nippon")));
    add(QStringLiteral("1"));
    EXPECT_EQ(asked("worlddetails", "version").size(), 1u);
    EXPECT_EQ(asked("leaguelevels", "LeagueID"), (std::vector<std::int32_t>{11, 26}));
}

TEST_F(WindowLevels, ListsThatCannotBeHadAreToldAndNothingIsImported) {
    login();
    server->stop();
    chooseLevel();
    EXPECT_EQ(status(), QStringLiteral("The game's list of countries could not be downloaded."));
    EXPECT_EQ(control<QComboBox>("cboCountry")->count(), 0);
    add(QStringLiteral("1"));
    EXPECT_EQ(status(), QStringLiteral("The game's list of countries could not be downloaded."));
    EXPECT_EQ(window->teamsGrid().count(), 0);
    EXPECT_TRUE(control<QPushButton>("cmdExecute")->isEnabled()) << "the controls are given back";
}

// "Level" kept from the last run is chosen again at start without asking the service; the login
// then fills the Country list, so that a foreign country can be chosen before the first import.
TEST_F(WindowLevels, ALevelKeptFromTheLastRunHasItsCountriesAfterLogin) {
    login();
    chooseLevel();
    control<QLineEdit>("txtDivisionID")->setText(QStringLiteral("2-3"));
    ASSERT_TRUE(window->close());
    window = std::make_unique<app::frmMain>(places.places());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(control<QComboBox>("cboTypeToAdd")->currentText(), QStringLiteral("Level"));
    auto* countries = control<QComboBox>("cboCountry");
    EXPECT_TRUE(countries->isVisible());
    EXPECT_EQ(asked("worlddetails", "version").size(), 1u) << "nothing is asked at start";

    login();
    EXPECT_EQ(asked("worlddetails", "version").size(), 2u);
    EXPECT_EQ(countries->count(), 6);
    EXPECT_EQ(countries->currentText(), QStringLiteral("Sverige")) << "the own team's league";
    EXPECT_EQ(control<QPushButton>("cmdExecute")->text(), QStringLiteral("Add level"));
    EXPECT_TRUE(control<QPushButton>("cmdExecute")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtDivisionID")->text(), QStringLiteral("2-3"))
        << "the levels kept, not the own division's id, which is no level";
}

// A real club between divisions: the login holds whole, its league is the country chosen, and
// the line says what happened; the id box is left for the manager to fill.
class WindowNoDivision : public WindowLevels {
protected:
    WindowNoDivision() { ownTeamInNoDivision = true; }
};

TEST_F(WindowNoDivision, ATeamInNoDivisionIsLoggedInWholeWithItsLeague) {
    chooseLevel();
    control<QPushButton>("cmdLogin")->click();
    EXPECT_EQ(status(), QStringLiteral("Logged in. Your team plays in no division at the moment, so no "
                                       "division id was filled in."));
    EXPECT_EQ(control<QLineEdit>("txtUsername")->text(), QString::fromLatin1(si::kDemoLoginName));
    for (const char* name : {"cmdLogout", "cmdExecute", "cmdTeamlist", "cboTypeToAdd", "txtDivisionID"})
        EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(control<QPushButton>("cmdLogin")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtDivisionID")->text(), QString())
        << "the other club's division is not taken";
    EXPECT_EQ(control<QComboBox>("cboCountry")->currentText(), QStringLiteral("Sverige"))
        << "League/LeagueID";
    add(QStringLiteral("1"));
    EXPECT_EQ(window->teamsGrid().count(), si::kTeamsPerDivision) << status().toStdString();
}

class PasswordWindowLevels : public test::ShownWindow {};

TEST_F(PasswordWindowLevels, ThePasswordProfileHasNoLevels) {
    EXPECT_EQ(control<QComboBox>("cboTypeToAdd")->count(), 1);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cboCountry")), nullptr);
}

}  // namespace
}  // namespace brantolo
