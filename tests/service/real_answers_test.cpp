// Answers in the shapes the game's service sends: each record's values read from its own element,
// whichever of them an answer leaves out, on both roads of the reader; and the error document
// read whole.
#include "common/test_support.h"
#include "service/element_table.h"
#include "service/service_error.h"
#include "service/service_refusal.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace brantolo {
namespace {

// The root element the reader is told to expect; a document with another root is refused, as the
// html case below shows.
const QString hd = QStringLiteral("HattrickData");

QString dataFile(const char* name) {
    QFile file(test::testDataDir() + QLatin1Char('/') + QLatin1String(name));
    // Throwing with the file's name ends the test there; an empty string would go on to the reader
    // and fail as a parsing fault.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no test data ") + name);
    return QString::fromUtf8(file.readAll());
}

// The same document read by the quick pass, and by the DOM (a processing instruction, which only
// the DOM reads, sends it there).
QStringList bothRoads(const QString& body) {
    // Both documents hold the same body, so the two passes must give equal tables. A change made
    // to only one of them shows up as a failure in just one of the two texts.
    return {QStringLiteral("<HattrickData>") + body + QStringLiteral("</HattrickData>"),
            QStringLiteral("<HattrickData><?note dom?>") + body + QStringLiteral("</HattrickData>")};
}

using Rows = std::vector<std::vector<QString>>;

// Copies the table into nested vectors, which can be compared in one step. Rows and columns of the
// table count from 1, so both loops run up to and including the size.
Rows rowsOf(const service::ElementTable& table) {
    Rows rows;
    for (int i = 1; i <= table.rows(); ++i) {
        std::vector<QString> row;
        for (int k = 1; k <= table.columns(); ++k) row.push_back(table.cell(i, k));
        rows.push_back(row);
    }
    return rows;
}

// A missing value must leave an empty cell in its own row. In the first case the document holds
// TSI 100 and 300 for three players; matched by position alone, 300 would land in the row of
// player 2. The expected rows are {2, "", 21} and {3, 300, 22}.
TEST(RecordElements, AValueLeftOutNeverMovesAnotherRecordsValueIntoItsRow) {
    const struct {
        const char* name;
        QString body;
        Rows rows;
    } cases[] = {
        {"the middle player without TSI",
         "<Team><TeamID>9</TeamID><PlayerList>"
         "<Player><PlayerID>1</PlayerID><TSI>100</TSI><Age>20</Age></Player>"
         "<Player><PlayerID>2</PlayerID><Age>21</Age></Player>"
         "<Player><PlayerID>3</PlayerID><TSI>300</TSI><Age>22</Age></Player>"
         "</PlayerList></Team>",
         {{"1", "100", "20"}, {"2", "", "21"}, {"3", "300", "22"}}},
        {"the first without TSI, the last without Age",
         "<Player><PlayerID>1</PlayerID><Age>20</Age></Player>"
         "<Player><TSI>200</TSI><PlayerID>2</PlayerID></Player>",
         {{"1", "", "20"}, {"2", "200", ""}}},
        {"values around nested elements of other names",
         "<Player><PlayerID>1</PlayerID><LastMatch><Rating>6</Rating></LastMatch><TSI>5</TSI><Age/></Player>",
         {{"1", "5", ""}}},
        {"no players", "<Team><TeamID>9</TeamID></Team>", {}},
    };
    // Cells follow the order of the requested names and not that of the document: the second case
    // has TSI before PlayerID and still expects {2, 200, ""}. An element that is there but empty,
    // like Age in the third case, reads the same as one left out.
    for (const auto& c : cases) {
        for (const QString& text : bothRoads(c.body)) {
            SCOPED_TRACE(std::string(c.name) +
                         (text.contains(QLatin1String("<?note")) ? " (DOM)" : " (quick)"));
            const service::ElementTable table = service::GetRecordElements(
                text, hd, {QStringLiteral("PlayerID"), QStringLiteral("TSI"), QStringLiteral("Age")});
            // The column count comes from the names asked for, so it stays 3 even for the team
            // without players, where there are no rows.
            EXPECT_EQ(table.columns(), 3);
            EXPECT_EQ(rowsOf(table), c.rows);
        }
    }
}

// Where a value cannot be tied to exactly one record the reader throws instead of guessing, on
// both passes. Nesting alone is no reason to refuse: Rating inside LastMatch passes in the test
// above because nobody asked for it, while TSI inside Extra is a requested name at the wrong
// depth.
TEST(RecordElements, AValueThatBelongsToNoRecordOrTwiceToOneIsRefused) {
    const struct {
        const char* name;
        QString body;
    } cases[] = {
        {"a player without PlayerID",
         "<Player><PlayerID>1</PlayerID><TSI>1</TSI></Player><Player><TSI>2</TSI></Player>"},
        {"TSI twice in one player", "<Player><PlayerID>1</PlayerID><TSI>1</TSI><TSI>2</TSI></Player>"},
        {"TSI one level deeper", "<Player><PlayerID>1</PlayerID><Extra><TSI>2</TSI></Extra></Player>"},
    };
    for (const auto& c : cases) {
        for (const QString& text : bothRoads(c.body)) {
            SCOPED_TRACE(c.name);
            EXPECT_THROW(
                service::GetRecordElements(text, hd, {QStringLiteral("PlayerID"), QStringLiteral("TSI")}),
                service::ServiceError);
        }
    }
    // Text with a foreign root throws as well, so a web page served in place of the data is not
    // mistaken for an answer with no players.
    EXPECT_THROW(
        service::GetRecordElements(QStringLiteral("<html>no</html>"), hd, {QStringLiteral("PlayerID")}),
        service::ServiceError);
}

TEST(RecordElements, ARealPlayersAnswerIsReadPlayerByPlayer) {
    const service::ElementTable table = service::GetRecordElements(
        dataFile("players-2.8.xml"), hd,
        {QStringLiteral("PlayerID"), QStringLiteral("TSI"), QStringLiteral("InjuryLevel"),
         QStringLiteral("TransferListed"), QStringLiteral("NickName"), QStringLiteral("GenderID")});
    // Player 430001003 has an empty TSI and player 430001002 a TSI of 0: the two must stay apart,
    // because an unknown value is not a zero. Values are kept as text, so "-1", "999" and "False"
    // come through unchanged.
    EXPECT_EQ(rowsOf(table), (Rows{{"430001001", "12345", "-1", "False", "", "1"},
                                   {"430001002", "0", "999", "True", "Kid", "1"},
                                   {"430001003", "", "0", "False", "", "1"},
                                   {"430001004", "2500", "2", "True", "", "1"}}));
}

TEST(ServiceRefusalReading, AReadErrorDocumentKeepsEveryElement) {
    // The result is optional: a document without an error would give no refusal, so the assertion
    // has to come before the fields are read.
    const std::optional<service::ServiceRefusal> refusal =
        service::ReadServiceRefusal(dataFile("error-59.xml"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, service::ServiceRefusal::kNotOwner);
    EXPECT_EQ(refusal->text, QStringLiteral("The team is not owned by the connected user"));
    EXPECT_EQ(refusal->guid, QStringLiteral("3f6d2a90-51c4-4b7e-9d0a-7c2e8b1f4a65"));
    EXPECT_EQ(refusal->server, QStringLiteral("WEB-FIXTURE-04"));
    // The ampersands have to be escaped in the XML, so the plain ones expected here show that the
    // text is decoded on reading.
    EXPECT_EQ(refusal->request,
              QStringLiteral("/chppxml.ashx?file=players&version=2.8&teamID=2210456&actionType=view"));
    EXPECT_EQ(refusal->lineNumber, QStringLiteral("0"));
}

}  // namespace
}  // namespace brantolo
