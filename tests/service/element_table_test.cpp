// GetElements on small answers: which elements are collected, where their texts land, and which
// answers are refused.
#include "service/element_table.h"
#include "service/service_error.h"

#include "common/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace brantolo {
namespace {

using Rows = std::vector<QStringList>;

// Every cell of the table, row 0 and column 0 included.
Rows cellsOf(const service::ElementTable& table) {
    Rows rows;
    // The bounds are inclusive because rows() and columns() leave out row 0 and column 0. A table
    // of 8 rows and 2 columns therefore gives 9 lists of 3 cells.
    for (int i = 0; i <= table.rows(); ++i) {
        QStringList row;
        for (int k = 0; k <= table.columns(); ++k) row << table.cell(i, k);
        rows.push_back(row);
    }
    return rows;
}

// Builds a league answer in which each team has one TeamID, one Position and one TeamName, so
// these names occur equally often. LeagueLevelUnitID stands once, outside the teams. With 2 teams
// the IDs are 1001 and 1002 and the names "Team 1" and "Team 2"; the tables expected below rest on
// these values.
QString league(int teams) {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<HattrickData>\n  "
        "<LeagueLevelUnitID>7</LeagueLevelUnitID>\n");
    // The first arg() fills %1 with the ID; the second fills both places of %2, so the position
    // and the number in the team's name are the same.
    for (int t = 1; t <= teams; ++t)
        xml += QStringLiteral(
                   "  <Team>\n    <TeamID>%1</TeamID>\n    <Position>%2</Position>\n    <TeamName>Team "
                   "%2</TeamName>\n  </Team>\n")
                   .arg(1000 + t)
                   .arg(t);
    return xml + QStringLiteral("</HattrickData>\n");
}

// Builds an answer whose names occur unequally often: one TeamID, 55, ahead of twenty PlayerIDs
// from 1 to 20. Asked for with PlayerID first it gives a table, with TeamID first it is refused;
// both suites use it for that contrast.
QString squad() {
    QString xml = QStringLiteral("<HattrickData><Team><TeamID>55</TeamID><PlayerList>");
    for (int p = 1; p <= 20; ++p) xml += QStringLiteral("<Player><PlayerID>%1</PlayerID></Player>").arg(p);
    return xml + QStringLiteral("</PlayerList></Team></HattrickData>");
}

struct Case {
    // Passed on unchanged as the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    QString xml;
    QString node;
    QStringList names;
    // When set, row 0 is expected to carry the names asked for, provided they are found; otherwise
    // it stays empty.
    bool withTagNames;
    // The whole table as cellsOf() reads it. Column 0 is empty in every row, so the texts of the
    // first name stand at index 1.
    Rows expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ElementsOfAnswer : public ::testing::TestWithParam<Case> {};

TEST_P(ElementsOfAnswer, BuildsTheTable) {
    const Case& c = GetParam();
    // Comparing whole tables also catches a row or column too many, which a check of single cells
    // would miss.
    EXPECT_EQ(cellsOf(service::GetElements(c.xml, c.node, c.names, c.withTagNames)), c.expected);
}

const QString hd = QStringLiteral("HattrickData");

// Each name has its own column, and its n-th element in document order lands in row n, whatever
// its parent. The first name sets the number of rows; a later one found less often leaves empty
// cells below. If no name is found, row 0 alone remains, and it stays empty even when tag names
// are wanted. In "OnlyBelowTheFirstRoot" the texts 0, 3 and 4 lie outside the first root and are
// left out, and that root is not collected under its own name; only the nested one is, with text
// 2.
INSTANTIATE_TEST_SUITE_P(
    Answers, ElementsOfAnswer,
    ::testing::Values(
        Case{"EightTeams",
             league(8),
             hd,
             {"TeamID", "TeamName"},
             false,
             {{"", "", ""},
              {"", "1001", "Team 1"},
              {"", "1002", "Team 2"},
              {"", "1003", "Team 3"},
              {"", "1004", "Team 4"},
              {"", "1005", "Team 5"},
              {"", "1006", "Team 6"},
              {"", "1007", "Team 7"},
              {"", "1008", "Team 8"}}},
        Case{"TagNamesInRowZero",
             league(2),
             hd,
             {"TeamID", "TeamName", "Nowhere"},
             true,
             {{"", "TeamID", "TeamName", ""}, {"", "1001", "Team 1", ""}, {"", "1002", "Team 2", ""}}},
        Case{"LaterNameFoundLessOften",
             squad(),
             hd,
             {"PlayerID", "TeamID"},
             false,
             [] {
                 // The single TeamID goes into row 1 beside the first player; rows 2 to 20 have an
                 // empty second cell. With row 0 that makes 21 rows.
                 Rows rows{{"", "", ""}, {"", "1", "55"}};
                 for (int p = 2; p <= 20; ++p) rows.push_back({"", QString::number(p), ""});
                 return rows;
             }()},
        Case{"RootNameIsTrimmed",
             league(1),
             QStringLiteral("  HattrickData \t"),
             {"TeamID"},
             false,
             {{"", ""}, {"", "1001"}}},
        Case{"LetterCaseCounts", league(3), hd, {"teamid"}, false, {{"", ""}}},
        Case{"FirstNameNowhere", league(3), hd, {"Nowhere", "Nowhere"}, true, {{"", "", ""}}},
        Case{"NameAtEveryDepthInDocumentOrder",
             "<HattrickData><TeamID>1</TeamID><Team><TeamID>2</TeamID><Deeper><TeamID>3</TeamID></Deeper></"
             "Team>"
             "<TeamID>4</TeamID></HattrickData>",
             hd,
             {"TeamID"},
             false,
             {{"", ""}, {"", "1"}, {"", "2"}, {"", "3"}, {"", "4"}}},
        Case{"NestedSameNameOuterFirst",
             "<HattrickData><A>x<A>y</A>z</A></HattrickData>",
             hd,
             {"A"},
             false,
             {{"", ""}, {"", "xyz"}, {"", "y"}}},
        Case{"OnlyBelowTheFirstRoot",
             "<Outer><X>0</X><HattrickData><X>1</X><HattrickData><X>2</X></HattrickData></HattrickData>"
             "<HattrickData><X>3</X></HattrickData><X>4</X></Outer>",
             hd,
             {"X", "HattrickData"},
             false,
             {{"", "", ""}, {"", "1", "2"}, {"", "2", ""}}},
        // Runs of white space alone between markup are no text of the document (the DOM drops them).
        Case{"TextIsAllCharacterDataUntrimmed",
             "<HattrickData><V> a <b>B</b><!-- no -->&amp;&#65;<![CDATA[<c>]]> </V><E/><W>  "
             "</W></HattrickData>",
             hd,
             {"V", "E", "W"},
             false,
             {{"", "", "", ""}, {"", " a B&A<c>", "", ""}}},
        Case{"NameAskedTwice",
             league(2),
             hd,
             {"TeamName", "TeamName"},
             true,
             {{"", "TeamName", "TeamName"}, {"", "Team 1", "Team 1"}, {"", "Team 2", "Team 2"}}},
        Case{"DocumentTypeWithoutInternalSubset",
             "<?xml version=\"1.0\"?><!DOCTYPE HattrickData SYSTEM "
             "\"chpp.dtd\"><HattrickData><X>1</X></HattrickData>",
             hd,
             {"X"},
             false,
             {{"", ""}, {"", "1"}}},
        Case{"NamespacePrefixIsPartOfTheName",
             "<HattrickData><h:X xmlns:h=\"urn:x\">1</h:X><X>2</X></HattrickData>",
             hd,
             {"h:X", "X"},
             false,
             {{"", "", ""}, {"", "1", "2"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Holds no root name and no flag: the test takes hd for the root and runs each entry with and
// without tag names.
struct Refusal {
    const char* name;
    QString xml;
    QStringList names;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class RefusedAnswers : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedAnswers, FailsInBothFlavours) {
    const Refusal& r = GetParam();
    // A refusal must not depend on whether row 0 would be filled, so both settings have to throw.
    for (const bool withTagNames : {false, true}) {
        SCOPED_TRACE(withTagNames);
        EXPECT_THROW(service::GetElements(r.xml, hd, r.names, withTagNames), service::ServiceError);
    }
}

// The first two entries fail by count: a later name is found more often than the first, 20 against
// 1 and 2 against 0, so its texts have no rows to go to. In "EntityExpansion" entity a is 10
// letters long and each further one repeats the one before ten times, which makes e 100,000
// letters and the X element 400,000. A document type with an internal subset is refused even if it
// declares no entity, while one without a subset is accepted in the suite above. Comments, quotes
// and brackets ahead of the subset must not hide it.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedAnswers,
    ::testing::Values(
        Refusal{"LaterNameMoreOftenThanFirst", squad(), {"TeamID", "PlayerID"}},
        Refusal{"FirstNameNowhereLaterFound", league(2), {"Nowhere", "TeamID"}},
        Refusal{"HtmlErrorPage",
                "<!DOCTYPE html><html><head><title>500</title></head><body><h1>Server "
                "Error</h1><br></body></html>",
                {"IsAuthenticated"}},
        Refusal{"NoRootElement", "<Other><TeamID>1</TeamID></Other>", {"TeamID"}},
        Refusal{"EmptyText", "", {"TeamID"}}, Refusal{"NotXml", "Service unavailable", {"TeamID"}},
        // The parser gets as far as a whole root element before the rubbish; the text still
        // does not parse, so it holds nothing.
        Refusal{"RubbishAfterTheRoot", "<HattrickData><TeamID>1</TeamID></HattrickData><", {"TeamID"}},
        Refusal{"UnclosedRoot", "<HattrickData><TeamID>1</TeamID>", {"TeamID"}},
        Refusal{"EntityExpansion",
                "<?xml version=\"1.0\"?><!DOCTYPE HattrickData [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                "\"&a;&a;&a;&a;&a;"
                "&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                "\"&c;&c;&c;&c;&c;&c;&c;&c;"
                "&c;&c;\"><!ENTITY e "
                "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><HattrickData><X>&e;&e;&e;&e;</X></HattrickData>",
                {"X"}},
        Refusal{"InternalSubsetBehindACommentedOne",
                "<!-- <!DOCTYPE x> --><!DOCTYPE HattrickData [<!ENTITY a "
                "\"b\">]><HattrickData><X>&a;</X></HattrickData>",
                {"X"}},
        Refusal{"EntitiesBehindAnOpenQuote",
                "<!-- <!DOCTYPE \" --><!DOCTYPE HattrickData [<!ENTITY a "
                "\"b\">]><HattrickData><X>&a;</X></HattrickData>",
                {"X"}},
        Refusal{"InternalSubsetWithoutEntities",
                "<!DOCTYPE HattrickData SYSTEM \"a[b].dtd\" [<!ELEMENT X "
                "ANY>]><HattrickData><X>1</X></HattrickData>",
                {"X"}},
        Refusal{"NoNames", league(1), {}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ElementTable, CellsOutsideTheTableFail) {
    // The sizes are the highest valid indexes, not counts of cells: rows 0 to 2 and columns 0 to 3
    // exist, so (2, 3) is the last corner.
    service::ElementTable table(2, 3);
    table.setCell(2, 3, QStringLiteral("corner"));
    EXPECT_EQ(table.cell(2, 3), "corner");
    // A cell that was never set reads as an empty text and does not fail.
    EXPECT_EQ(table.cell(0, 0), "");
    // Each pair breaks just one bound: row 3, column 4, row -1, column -1. The first entry has to
    // spell out std::pair, since the element type is deduced from it and the bare braces after it
    // have none of their own.
    for (const auto& [i, k] : {std::pair{3, 0}, {0, 4}, {-1, 1}, {1, -1}}) {
        SCOPED_TRACE(testing::Message() << i << "," << k);
        EXPECT_THROW(table.cell(i, k), service::ServiceError);
        // Writing is held to the same bounds as reading; it must neither grow the table nor drop
        // the value silently.
        EXPECT_THROW(table.setCell(i, k, QString()), service::ServiceError);
    }
}

}  // namespace
}  // namespace brantolo
