// Texts typed into the division id box, on the real window: a text that is not one id or a
// range is refused before any download, and a long range ends soon after the window is closed.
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

#include <optional>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

// The leagueLevelUnitID of every league-details request, in order.
std::vector<std::string> divisionsRequested(const standin::StandinServer& server) {
    std::vector<std::string> ids;
    const std::string marker = "leagueLevelUnitID=";
    for (const std::string& target : server.requestTargets())
        if (const std::size_t at = target.find(marker); at != std::string::npos)
            ids.push_back(target.substr(at + marker.size()));
    return ids;
}

struct IdCase {
    const char* name;
    QString text;
    std::optional<std::vector<std::string>> divisions;  // no value: the text is refused
};

std::ostream& operator<<(std::ostream& os, const IdCase& c) {
    return os << c.name;
}

class IdText : public ::testing::TestWithParam<IdCase> {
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
    const IdCase& c = GetParam();
    window->importDivisions(c.text);
    const QString status = control<QLabel>(**window, "statusPanel")->text();
    if (!c.divisions) {
        EXPECT_TRUE(divisionsRequested(standin).empty());
        EXPECT_TRUE(status.contains(QStringLiteral("division id could not be read"))) << status.toStdString();
        EXPECT_EQ((*window)->teamsGrid().count(), 0);
        EXPECT_FALSE(control<QPushButton>(**window, "cmdDeleteAll")->isEnabled());
    } else {
        EXPECT_EQ(divisionsRequested(standin), *c.divisions);
        EXPECT_TRUE(status.startsWith(QStringLiteral("Added "))) << status.toStdString();
    }
    // The window is still ready for the next import.
    EXPECT_TRUE(control<QPushButton>(**window, "cmdExecute")->isEnabled());
    EXPECT_TRUE(Leaks(window->shownTexts()).isEmpty());
    EXPECT_TRUE(window->messageBoxes().isEmpty());
}

using Ids = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Table, IdText,
    ::testing::Values(IdCase{"empty", QString(), std::nullopt},
                      IdCase{"blanks", QStringLiteral("   "), std::nullopt},
                      IdCase{"tab", QStringLiteral("\t"), std::nullopt},
                      IdCase{"minus_first", QStringLiteral("-5"), std::nullopt},
                      IdCase{"minus_last", QStringLiteral("12-"), std::nullopt},
                      IdCase{"minus_only", QStringLiteral("-"), std::nullopt},
                      IdCase{"two_minus", QStringLiteral("12-13-14"), std::nullopt},
                      IdCase{"letters", QStringLiteral("twelve"), std::nullopt},
                      IdCase{"digits_then_letters", QStringLiteral("12abc"), std::nullopt},
                      IdCase{"hex", QStringLiteral("0x0C"), std::nullopt},
                      IdCase{"two_points", QStringLiteral("1.2.3"), std::nullopt},
                      IdCase{"beyond_int32", QStringLiteral("2147483648"), std::nullopt},
                      IdCase{"below_int32", QStringLiteral("-2147483649"), std::nullopt},
                      IdCase{"range_end_beyond_int32", QStringLiteral("1-2147483648"), std::nullopt},
                      IdCase{"huge_exponent", QStringLiteral("1e400"), std::nullopt},
                      IdCase{"arabic_indic_digits", QStringLiteral(u"\u0661\u0662"), std::nullopt},
                      IdCase{"fullwidth_digits", QStringLiteral(u"\uFF11\uFF12"), std::nullopt},
                      IdCase{"nul_inside", QStringLiteral("1") + QChar(0) + QStringLiteral("2"),
                             std::nullopt},
                      IdCase{"plus_sign", QStringLiteral("+12"), Ids{"12"}},
                      IdCase{"blanks_around", QStringLiteral("  12  "), Ids{"12"}},
                      IdCase{"range_with_blanks", QStringLiteral(" 12 - 13 "), Ids{"12", "13"}},
                      IdCase{"exponent", QStringLiteral("1e3"), Ids{"1000"}},
                      IdCase{"half_to_even_down", QStringLiteral("12.5"), Ids{"12"}},
                      IdCase{"half_to_even_up", QStringLiteral("13.5"), Ids{"14"}},
                      IdCase{"descending_range", QStringLiteral("14-12"), Ids{}},
                      IdCase{"largest_id", QStringLiteral("2147483647"), Ids{"2147483647"}},
                      IdCase{"zero", QStringLiteral("0"), Ids{"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the window while a long range is imported stops it after the current team; the
// window then closes itself.
TEST(LongRange, ClosingTheWindowEndsItAfterTheCurrentTeam) {
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress());
    window.logIn();
    ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled());
    QTimer::singleShot(0, window.get(), [&window] { window->close(); });
    window.importDivisions(QStringLiteral("1-2147483647"));

    EXPECT_EQ(divisionsRequested(standin), std::vector<std::string>{"1"});
    EXPECT_EQ(window.teamNames(), ExpectedTeamNames({1}).mid(0, 1));
    EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
}

// A range of ids that are no divisions: every league-details answer is an error, so no team is
// imported, yet closing the window must still end the range. The scripted service answers the
// first 200 requests with the error document and then a division of one team, so that the test
// itself ends either way.
TEST(LongRange, OfFailingDivisionsStillEndsWhenTheWindowCloses) {
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    FaultServer server(standin.baseAddress());
    const standin::Team team = standin::TeamsOfDivision(12).front();
    server.script("leaguedetails", [team](int n) {
        if (n <= 200)
            return standin::ErrorDocument(standin::ErrorCode::UnknownDivision, "No such league level unit");
        return "<?xml version=\"1.0\"?><HattrickData><Team><TeamID>" + team.teamId + "</TeamID><TeamName>" +
               team.teamName + "</TeamName></Team></HattrickData>";
    });
    WindowUnderTest window(server.baseAddress());
    window.logIn();
    ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled());
    QTimer::singleShot(0, window.get(), [&window] { window->close(); });
    window.importDivisions(QStringLiteral("10000000-2147483647"));

    EXPECT_LE(server.count("leaguedetails"), 2) << "the close was seen only after a division with teams";
    EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
}

}  // namespace
}  // namespace brantolo::faults
