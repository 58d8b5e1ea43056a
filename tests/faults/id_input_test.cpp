// Texts typed into the division id box, on the real window: a text that is not one id or a
// range is refused before any download, and a long range ends soon after the window is closed.
#include "common/division_id_texts.h"
#include "faults/fault_server.h"
#include "faults/fault_window.h"
#include "standin_data.h"
#include "standin_documents.h"
#include "standin_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

// The leagueLevelUnitID of every league-details request, in ascending order: with several
// downloads in flight they reach the service in any order.
std::vector<std::int64_t> divisionsRequested(const standin::StandinServer& server) {
    std::vector<std::int64_t> ids;
    const std::string marker = "leagueLevelUnitID=";
    for (const std::string& target : server.requestTargets())
        if (const std::size_t at = target.find(marker); at != std::string::npos)
            ids.push_back(std::stoll(target.substr(at + marker.size())));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The texts of the table, but for ranges too long to import here (the long-range tests below
// take those).
std::vector<test::DivisionIdText> ShortTexts() {
    std::vector<test::DivisionIdText> texts;
    for (const test::DivisionIdText& c : test::DivisionIdTexts())
        if (!c.range || std::int64_t(c.range->second) - c.range->first < 3) texts.push_back(c);
    return texts;
}

class IdText : public ::testing::TestWithParam<test::DivisionIdText> {
protected:
    void SetUp() override {
        ASSERT_GT(standin.start(0), 0);
        window = std::make_unique<WindowUnderTest>(standin.baseAddress());
        window->logIn();
        ASSERT_TRUE(control<QPushButton>(**window, "cmdExecute")->isEnabled());
    }

    PointDecimalLocale locale;
    standin::StandinServer standin;
    std::unique_ptr<WindowUnderTest> window;
};

TEST_P(IdText, IsReadOrRefusedBeforeAnyDownload) {
    const test::DivisionIdText& c = GetParam();
    const long requestsBefore = standin.requestCount();
    window->importDivisions(c.text);
    const QString status = control<QLabel>(**window, "statusPanel")->text();
    if (!c.range) {
        EXPECT_EQ(standin.requestCount(), requestsBefore) << "no request at all";
        EXPECT_TRUE(status.contains(QStringLiteral("division id could not be read"))) << status.toStdString();
        EXPECT_EQ((*window)->teamsGrid().count(), 0);
        EXPECT_FALSE(control<QPushButton>(**window, "cmdDeleteAll")->isEnabled());
        EXPECT_TRUE(control<QWidget>(**window, "pgbProgress")->isHidden());
    } else {
        std::vector<std::int64_t> ids;
        for (std::int64_t id = c.range->first; id <= c.range->second; ++id) ids.push_back(id);
        EXPECT_EQ(divisionsRequested(standin), ids);
        EXPECT_TRUE(status.startsWith(QStringLiteral("Added "))) << status.toStdString();
    }
    // The window is still ready for the next import.
    EXPECT_TRUE(control<QPushButton>(**window, "cmdExecute")->isEnabled());
    EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
    EXPECT_TRUE(window->messageBoxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, IdText, ::testing::ValuesIn(ShortTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the window while a long range is imported: the close waits for the import to drop what
// it has in flight (nothing is added after the close), and then the window closes itself. For the failing
// range, the fault server answers the first 200 league-details requests with the error document and then a
// division of one team, so that the test itself ends either way.
TEST(LongRange, ClosingTheWindowEndsItSoon) {
    const struct {
        const char* name;
        bool failingDivisions;
        const char* range;
        int maxDivisionRequests;
        std::optional<QStringList> teams;  // no value: not checked
    } cases[] = {
        // The close drops what is in flight: at most the first team is in.
        {"divisions with teams", false, "1-2147483647", 3, test::TidiedTeamNames(1).mid(0, 1)},
        {"ids that are no divisions", true, "10000000-2147483647", 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin::StandinServer standin;
        ASSERT_GT(standin.start(0), 0);
        FaultServer server(standin.baseAddress());
        if (c.failingDivisions) {
            const standin::Team team = standin::TeamsOfDivision(12).front();
            server.script("leaguedetails", [team](int n) {
                if (n <= 200)
                    return standin::ErrorDocument(standin::ErrorCode::UnknownDivision,
                                                  "No such league level unit");
                return "<?xml version=\"1.0\"?><HattrickData><Team><TeamID>" + team.teamId +
                       "</TeamID><TeamName>" + team.teamName + "</TeamName></Team></HattrickData>";
            });
        }
        WindowUnderTest window(server.baseAddress());
        window.logIn();
        ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled());
        bool closeWaited = false;
        // Closed once the range is under way.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (server.count("leaguedetails") < 1) return;
            poll.stop();
            closeWaited = !window->close();
        });
        poll.start();
        window.importDivisions(QString::fromLatin1(c.range));

        EXPECT_TRUE(closeWaited) << "the close waited for the import";
        EXPECT_GE(server.count("leaguedetails"), 1);
        EXPECT_LE(server.count("leaguedetails"), c.maxDivisionRequests);
        if (c.teams) {
            const QStringList names = window.teamNames();
            EXPECT_EQ(names, c.teams->mid(0, names.size()));
        }
        EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
    }
}

}  // namespace
}  // namespace brantolo::faults
