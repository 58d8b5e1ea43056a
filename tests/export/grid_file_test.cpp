// The CSV and workbook writers, read back with readers of the test's own: a small RFC 4180
// parser here and a Python reader of the sheet's XML (read_workbook.py).
#include "export/grid_file.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>

namespace brantolo {
namespace {

using exporting::CellKind;
using grid::NumberSettings;

// Records of an RFC 4180 text: fields split at commas, quoted fields with doubled quotes, every
// record ended by CR LF. Fails the test on a bare CR or LF outside quotes.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            EXPECT_FALSE(c == u'\r' || c == u'\n') << "a line break outside quotes at " << i;
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record has no CR LF";
    return records;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// JSON as text, so that a failure shows both sides.
QString json(const QJsonArray& array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonObject readWorkbook(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(BRANTOLO_WORKBOOK_READER), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

const QString kAccentedName = QStringLiteral(u"Jörg \"Jo\" Ångström, Jr.");

// A player grid as an import writes it under the settings, Pos and four more shown; the
// name holds a comma, a quote and accents, a team a line break.
struct Sample {
    grid::Grid grid;
    QStringList captions{"Pos", "ID", "Name", "Age", "TSI", "TSI/Salary", "Injury", "Form"};
};
void fillSample(Sample& s, const NumberSettings& numbers) {
    for (const QString& caption : s.captions) s.grid.appendColumn(caption, 900);
    s.grid.setColumnWidth(6, 0);  // Injury hidden
    const QString tsi = "012" + QString(numbers.group) + "345";
    const QString ratio = "1" + QString(numbers.decimal) + "23";
    s.grid.appendRow({"001", "123456789", kAccentedName, "17.005", tsi, ratio, "3", "5"});
    s.grid.appendRow(
        {"002", "42", "Line\r\nbreak", "31.111", "000" + QString(numbers.group) + "500", "", "-", "x"});
}

class GridFiles : public ::testing::TestWithParam<NumberSettings> {
protected:
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }
};

TEST_P(GridFiles, CsvHoldsTheShownCaptionsAndEveryShownCellAsItsText) {
    Sample s;
    fillSample(s, GetParam());
    const Result<int> written = exporting::WriteCsv(s.grid, path("players.csv"), GetParam());
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, 2);
    const QByteArray bytes = readAll(path("players.csv"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.sliced(3)));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0], QStringList({"Pos", "ID", "Name", "Age", "TSI", "TSI/Salary", "Form"}));
    for (int row = 0; row < 2; ++row) {
        QStringList expected;
        for (int column : {0, 1, 2, 3, 4, 5, 7}) expected << s.grid.cell(row, column);
        EXPECT_EQ(records[row + 1], expected);
    }
    EXPECT_EQ(records[1][2], kAccentedName);
    EXPECT_TRUE(bytes.contains(QStringLiteral(u"\"Jörg \"\"Jo\"\" Ångström, Jr.\"").toUtf8()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"players.csv"});
}

// Team names are chosen by other managers: a text a spreadsheet would run as a formula goes into
// the CSV after an apostrophe, quoted; a number, a lone sign and any other text as they are. The
// workbook stores the same texts as texts, never as formulas.
TEST_P(GridFiles, TextsThatASpreadsheetWouldRunAreWrittenInTheSafeForm) {
    const QChar decimal = GetParam().decimal;
    const QString negative = "-1" + QString(decimal) + "5";
    const QString positive = "+2" + QString(GetParam().group) + "000";
    struct Case {
        QString cell;
        QString field;  // the field as a spreadsheet's CSV reader gives it
    };
    const QList<Case> cases{
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://example.com\",\"click\")", "'=HYPERLINK(\"http://example.com\",\"click\")"},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab FC", "'\tTab FC"},
        {"\rCR United", "'\rCR United"},
        {"-3", "-3"},
        {negative, negative},
        {positive, positive},
        {"-", "-"},
        {"a=b", "a=b"},
        {"", ""},
    };
    grid::Grid grid;
    grid.appendColumn("Team", 900);
    grid.appendColumn("TSI-XP", 900);
    for (const Case& c : cases) grid.appendRow({c.cell, c.cell});
    const Result<int> written = exporting::WriteCsv(grid, path("teams.csv"), GetParam());
    ASSERT_TRUE(written) << written.error().toStdString();
    const QByteArray bytes = readAll(path("teams.csv"));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.sliced(3)));
    ASSERT_EQ(records.size(), cases.size() + 1);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(records[i + 1], QStringList({cases[i].field, cases[i].field}))
            << cases[i].cell.toStdString();
    }
    EXPECT_TRUE(bytes.contains("\r\n\"'=1+1\",\"'=1+1\"\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n-3,-3\r\n"));

    const exporting::ColumnKinds kinds{CellKind::Text, CellKind::Quantity};
    const Result<int> saved = exporting::WriteWorkbook(grid, kinds, path("teams.xlsx"), GetParam());
    ASSERT_TRUE(saved) << saved.error().toStdString();
    const QJsonObject book = readWorkbook(path("teams.xlsx"));
    EXPECT_EQ(book["formulas"].toInt(), 0);
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), cases.size());  // the last row is empty: no row in the sheet
    for (int i = 0; i < 7; ++i) {
        const QJsonObject text{{"s", cases[i].cell}};
        EXPECT_EQ(json(rows[i + 1].toArray()), json({text, text})) << cases[i].cell.toStdString();
    }
    EXPECT_EQ(json(rows[8].toArray()), json({QJsonObject{{"s", "-3"}}, QJsonObject{{"n", -3}}}));
}

TEST_P(GridFiles, WorkbookStoresQuantitiesAsNumbersAndEverythingElseAsExactText) {
    Sample s;
    fillSample(s, GetParam());
    // Kinds by column: ID, TSI, the ratio and Form are quantities.
    const exporting::ColumnKinds kinds{CellKind::Text,     CellKind::Quantity, CellKind::Text,
                                       CellKind::Text,     CellKind::Quantity, CellKind::Quantity,
                                       CellKind::Quantity, CellKind::Quantity};
    const Result<int> written = exporting::WriteWorkbook(s.grid, kinds, path("players.xlsx"), GetParam());
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"players.xlsx"});

    const QJsonObject book = readWorkbook(path("players.xlsx"));
    EXPECT_EQ(book["sheets"].toInt(), 1);
    EXPECT_EQ(book["frozenRows"].toInt(), 1);
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    auto text = [](const QString& t) { return QJsonObject{{"s", t}}; };
    auto number = [](double n) { return QJsonObject{{"n", n}}; };
    const QJsonArray header{text("Pos"), text("ID"),         text("Name"), text("Age"),
                            text("TSI"), text("TSI/Salary"), text("Form")};
    EXPECT_EQ(json(rows[0].toArray()), json(header));
    EXPECT_EQ(book["headerBold"].toArray(), QJsonArray({true, true, true, true, true, true, true}));
    const QJsonArray first{text("001"),    number(123456789), text(kAccentedName),
                           text("17.005"), number(12345),     number(1.23),
                           number(5)};
    EXPECT_EQ(json(rows[1].toArray()), json(first));
    // An empty cell is no cell; a quantity that is no number ("x") is its text.
    const QJsonArray second{text("002"),  number(42), text("Line\r\nbreak"), text("31.111"), number(500),
                            QJsonValue(), text("x")};
    EXPECT_EQ(json(rows[2].toArray()), json(second));
    EXPECT_EQ(book["widths"].toArray().size(), 7);
    EXPECT_EQ(json(book["badNumbers"].toArray()), "[]");
}

INSTANTIATE_TEST_SUITE_P(BothNumberSettings, GridFiles,
                         ::testing::Values(NumberSettings::pointDecimal(), NumberSettings::commaDecimal()),
                         [](const auto& info) {
                             return std::string(info.param.decimal == u'.' ? "PointDecimal" : "CommaDecimal");
                         });

TEST(GridFileKinds, PlayerAndGroupColumns) {
    const exporting::ColumnKinds players = exporting::PlayerColumnKinds();
    ASSERT_EQ(players.size(), 21u);
    QStringList quantities;
    const QStringList catalogue{"Pos",
                                "ID",
                                "Name",
                                "Team",
                                "Country",
                                "Age",
                                "TSI",
                                "Salary",
                                "Form",
                                "Experience",
                                "Leadership",
                                "Agreeability",
                                "Aggressiveness",
                                "Honesty",
                                "Goals",
                                "Specialty",
                                "TransferListed",
                                "Cards",
                                "Injury",
                                "TSI/Salary",
                                "TSI-XP"};
    for (int i = 0; i < 21; ++i)
        if (players[static_cast<std::size_t>(i)] == CellKind::Quantity) quantities << catalogue[i];
    EXPECT_EQ(quantities,
              QStringList({"ID", "TSI", "Salary", "Form", "Experience", "Leadership", "Agreeability",
                           "Aggressiveness", "Honesty", "Goals", "Cards", "TSI/Salary", "TSI-XP"}));
    grid::Grid group;
    group.appendColumn("Team");
    group.appendColumn("Specialty");
    group.appendColumn("COUNT");
    EXPECT_EQ(exporting::GroupColumnKinds(group),
              exporting::ColumnKinds({CellKind::Text, CellKind::Text, CellKind::Quantity}));
    EXPECT_EQ(exporting::KindOfFileName("a/b.CSV"), exporting::FileKind::Csv);
    EXPECT_EQ(exporting::KindOfFileName("b.xlsx"), exporting::FileKind::Workbook);
    EXPECT_EQ(exporting::KindOfFileName("b.xls"), std::nullopt);
}

// The process's locale is the user's (the application takes it from the environment), and under a
// German one the C library writes 18.65 as "18,65". The file format knows one form of a number
// whatever the locale: a point before the decimals.
TEST(GridFiles, AWorkbookSavedUnderADecimalCommaLocaleHoldsItsNumbersInTheFormatsOwnForm) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-dependencies generates it)";
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{before};
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 18.65);
    ASSERT_STREQ(probe, "18,65") << "the locale does not write a decimal comma";

    QTemporaryDir folder;
    grid::Grid grid;
    grid.appendColumn("Name", 1395);  // 93 pixels: a width of some decimals in the sheet
    grid.appendColumn("TSI/Salary", 1000);
    grid.appendColumn("TSI", 1111);
    grid.appendRow({"Jörg", "18,65", "1.234.567"});
    grid.appendRow({"Jan", "-0,5", "0"});
    const QString path = folder.filePath("players.xlsx");
    const Result<int> written = exporting::WriteWorkbook(
        grid, {CellKind::Text, CellKind::Quantity, CellKind::Quantity}, path, NumberSettings::commaDecimal());
    ASSERT_TRUE(written) << written.error().toStdString();
    // What the user sees of the process goes on in the user's locale after the save.
    std::snprintf(probe, sizeof probe, "%.2f", 18.65);
    EXPECT_STREQ(probe, "18,65");

    const QJsonObject book = readWorkbook(path);
    EXPECT_EQ(json(book["badNumbers"].toArray()), "[]");
    const QJsonArray rows = book["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    auto number = [](double n) { return QJsonObject{{"n", n}}; };
    EXPECT_EQ(json(rows[1].toArray()), json({QJsonObject{{"s", "Jörg"}}, number(18.65), number(1234567)}));
    EXPECT_EQ(json(rows[2].toArray()), json({QJsonObject{{"s", "Jan"}}, number(-0.5), number(0)}));
    const QJsonArray widths = book["widths"].toArray();
    ASSERT_EQ(widths.size(), 3);
    for (const QJsonValue& width : widths) EXPECT_TRUE(width.isDouble()) << json(widths).toStdString();
}

// A column as narrow in the grid as it was dragged would show its numbers as "###" in a
// spreadsheet: each sheet column is at least as wide as its widest text and its caption, up to
// 60 characters, and never narrower than in the grid. The widths read back are the sheet's own
// (characters of the default font, its padding in them).
TEST(GridFiles, SheetColumnsAreAtLeastAsWideAsTheirWidestTextAndCaption) {
    QTemporaryDir folder;
    grid::Grid grid;
    grid.appendColumn("ID", 150);  // 10 pixels
    grid.appendColumn("TSI", 150);
    grid.appendColumn("Salary", 150);
    grid.appendColumn("Name", 150);
    grid.appendColumn("Team", 4500);  // 300 pixels, wider than its texts
    grid.appendColumn("TSI/Salary", 150);
    const QString longName(200, u'W');
    grid.appendRow({"123456789", "1,234,567", "12,345,678", longName, "FC", "0"});
    grid.appendRow({"7", "12", "3", "Two\nlines of a name", "", ""});
    const Result<int> written = exporting::WriteWorkbook(
        grid, exporting::PlayerColumnKinds(), folder.filePath("w.xlsx"), NumberSettings::pointDecimal());
    ASSERT_TRUE(written) << written.error().toStdString();
    const QJsonArray widths = readWorkbook(folder.filePath("w.xlsx"))["widths"].toArray();
    ASSERT_EQ(widths.size(), 6) << json(widths).toStdString();
    EXPECT_GE(widths[0].toDouble(), 10.0);  // "123456789" and a digit to spare
    EXPECT_GE(widths[1].toDouble(), 10.0);  // "1,234,567"
    EXPECT_GE(widths[2].toDouble(), 11.0);  // "12,345,678"
    EXPECT_GE(widths[3].toDouble(), 60.0);  // the name, capped
    EXPECT_LE(widths[3].toDouble(), 62.0);
    EXPECT_NEAR(widths[4].toDouble(), (300 - 5) / 7.0, 1.0);  // the grid's width
    EXPECT_GE(widths[5].toDouble(), 12.0);                    // "TSI/Salary", bold
}

// A grid of some thousand rows, enough to pass a few blocks and a progress call.
void fillLarge(grid::Grid& grid, int rows) {
    grid.appendColumn("Name");
    grid.appendColumn("TSI");
    grid.appendRows(static_cast<std::size_t>(rows), 2, [](std::size_t, int cell) -> QStringView {
        static const QString name = QStringLiteral("A player with a rather long name, to fill the blocks");
        static const QString tsi = QStringLiteral("123,456");
        return cell == 0 ? QStringView(name) : QStringView(tsi);
    });
}

// Each failure leaves the earlier file as it was, tells why, and leaves no temporary file.
class SaveFailures : public ::testing::TestWithParam<exporting::FileKind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        fillLarge(grid, 20000);
        old = folder.filePath(GetParam() == exporting::FileKind::Csv ? "old.csv" : "old.xlsx");
        writeFile(old, "the earlier file");
    }
    Result<int> save(const QString& path, const exporting::KeepGoing& keepGoing = {}) const {
        return exporting::WriteGridFile(GetParam(), grid, {CellKind::Text, CellKind::Quantity}, path,
                                        NumberSettings::pointDecimal(), keepGoing);
    }
    void expectOldFileAlone() const {
        EXPECT_EQ(readAll(old), "the earlier file");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(old).fileName()});
    }
    QTemporaryDir folder;
    grid::Grid grid;
    QString old;
};

TEST_P(SaveFailures, ACancelInTheMiddleLeavesTheOldFileAlone) {
    int calls = 0;
    const Result<int> saved = save(old, [&](int rows) {
        ++calls;
        return rows < 8192;
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains("cancelled")) << saved.error().toStdString();
    EXPECT_EQ(calls, 2);
    expectOldFileAlone();
}

// A full disk, made by a file-size limit on this process: the writes past 64 KiB fail with EFBIG
// (the signal the limit raises is ignored meanwhile), for root as for anyone.
TEST_P(SaveFailures, AFullDiskLeavesTheOldFileAlone) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit limit{}, saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    limit = saved;
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const Result<int> result = save(old);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error().startsWith(QFileInfo(old).fileName() + " could not be written: "))
        << result.error().toStdString();
    expectOldFileAlone();
}

TEST_P(SaveFailures, AFolderThatIsAFileFailsTheSave) {
    const Result<int> result = save(old + "/inside");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error().contains("could not be written")) << result.error().toStdString();
    expectOldFileAlone();
}

// A folder without write access. Root writes anywhere, so as root the save runs in a child
// process that has given up root for the "nobody" user.
TEST_P(SaveFailures, AFolderWithoutWriteAccessFailsTheSave) {
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    const QString target = locked + "/" + QFileInfo(old).fileName();
    ASSERT_TRUE(QFile::rename(old, target));
    old = target;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    bool refused = false;
    if (geteuid() != 0) {
        const Result<int> result = save(old);
        refused = !result && result.error().contains("could not be written");
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
            const Result<int> result = save(old);
            _exit(!result && result.error().contains("could not be written") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        refused = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(readAll(old), "the earlier file");
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(old).fileName()});
    QFile::setPermissions(locked, readOnly | QFile::WriteOwner);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, SaveFailures,
                         ::testing::Values(exporting::FileKind::Csv, exporting::FileKind::Workbook),
                         [](const auto& info) {
                             return std::string(info.param == exporting::FileKind::Csv ? "Csv" : "Workbook");
                         });

// A grid of more rows than a sheet holds is refused before anything is written, with the earlier
// file left and the way out named; a grid of exactly as many is written whole. The limit is given
// smaller here, as a sheet's own would take a grid of a million rows.
TEST(GridFiles, AWorkbookOfMoreRowsThanASheetHoldsIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir folder;
    grid::Grid grid;
    fillLarge(grid, 5);
    const QString path = folder.filePath("big.xlsx");
    writeFile(path, "the earlier file");
    const auto count = [](int) { return true; };
    const Result<int> refused =
        exporting::WriteWorkbook(grid, {}, path, NumberSettings::pointDecimal(), count, 4);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "big.xlsx was not written: a workbook sheet holds 4 rows, the grid has 5; "
              "save it as CSV");
    EXPECT_EQ(readAll(path), "the earlier file");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.xlsx"});

    const Result<int> written =
        exporting::WriteWorkbook(grid, {}, path, NumberSettings::pointDecimal(), count, 5);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, 5);
    EXPECT_EQ(readWorkbook(path)["rows"].toArray().size(), 6);
}

// The limit is the sheet's own: the library takes a cell in the row kMostWorkbookRows below the
// header (row 0), and none in the row after it.
TEST(GridFiles, TheWorkbookRowLimitIsTheSheetsLastRow) {
    QTemporaryDir folder;
    const QByteArray name = QFile::encodeName(folder.filePath("limit.xlsx"));
    lxw_workbook* workbook = workbook_new(name.constData());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    ASSERT_NE(sheet, nullptr);
    const auto last = static_cast<lxw_row_t>(exporting::kMostWorkbookRows);
    EXPECT_EQ(worksheet_write_string(sheet, last, 0, "last", nullptr), LXW_NO_ERROR);
    EXPECT_EQ(worksheet_write_string(sheet, last + 1, 0, "past", nullptr),
              LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

// A save over an earlier file replaces it whole and keeps its permissions.
TEST(GridFiles, ASaveReplacesAnEarlierFile) {
    QTemporaryDir folder;
    grid::Grid grid;
    fillLarge(grid, 3);
    for (const char* name : {"a.csv", "a.xlsx"}) {
        const QString path = folder.filePath(name);
        writeFile(path, QByteArray(200000, 'x'));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const Result<int> saved = exporting::WriteGridFile(*exporting::KindOfFileName(path), grid, {}, path,
                                                           NumberSettings::pointDecimal());
        ASSERT_TRUE(saved) << saved.error().toStdString();
        const QByteArray bytes = readAll(path);
        EXPECT_LT(bytes.size(), 200000);
        EXPECT_FALSE(bytes.contains("xxxx"));
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_EQ(readWorkbook(folder.filePath("a.xlsx"))["rows"].toArray().size(), 4);
}

}  // namespace
}  // namespace brantolo
